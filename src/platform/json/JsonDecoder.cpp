#include "platform/json/JsonDecoder.h"

#include <simdjson.h>

#include "platform/json/JsonParseFailure.h"
#include "platform/json/JsonValue.h"

namespace olvero {
namespace {

static_assert(kJsonReadSlack >= simdjson::SIMDJSON_PADDING, "the store's slack must cover simdjson's read-ahead");

// The platform's decoder accepts UTF-8 text that starts with a byte order mark.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

DecodeError documentError(std::string message) { return DecodeError{{}, std::move(message)}; }

// One phrase per class of parse failure, worded for the developer of the application that
// wrote the document. simdjson does not promise the same code for the same broken input on
// every CPU, so codes that can stand for one mistake share their phrase.
std::string parseFailureMessage(simdjson::error_code code) {
  using simdjson::error_code;
  switch (code) {
    case error_code::EMPTY: return "empty document";
    case error_code::UTF8_ERROR: return "not valid UTF-8";
    case error_code::DEPTH_ERROR: return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    case error_code::STRING_ERROR: return "not valid JSON (a string holds a bad escape or a lone surrogate)";
    case error_code::UNCLOSED_STRING: return "not valid JSON (a string is not closed)";
    case error_code::UNESCAPED_CHARS: return "not valid JSON (a string holds an unescaped control character)";
    case error_code::NUMBER_ERROR:
    case error_code::NUMBER_OUT_OF_RANGE: return "not valid JSON (a number is malformed or out of range)";
    case error_code::T_ATOM_ERROR:
    case error_code::F_ATOM_ERROR:
    case error_code::N_ATOM_ERROR: return "not valid JSON (a word other than true, false or null)";
    case error_code::TAPE_ERROR:
    case error_code::INCOMPLETE_ARRAY_OR_OBJECT:
    case error_code::TRAILING_CONTENT:
      return "not valid JSON (a bracket, brace, comma, colon or value is missing or out of place)";
    case error_code::MEMALLOC: return "out of memory while parsing";
    default: return std::string("not valid JSON (") + simdjson::error_message(code) + ")";
  }
}

}  // namespace

DecodeError parseFailure(simdjson::error_code code) { return documentError(parseFailureMessage(code)); }

DecodeResult<std::string_view> jsonDocumentText(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
  if (bytes.size() > kMaxJsonDocumentBytes) return documentError("larger than 16 MiB");
  return bytes;
}

std::optional<DecodeError> parseJson(JsonInput input, const std::function<void(const JsonValue&)>& visit) {
  const DecodeResult<std::string_view> text = jsonDocumentText(input.bytes());
  if (!text) return text.error();
  const std::string_view bytes = text.value();
  const std::size_t capacity = input.capacity() - (input.bytes().size() - bytes.size());

  simdjson::dom::parser parser(kMaxJsonDocumentBytes);
  if (simdjson::error_code code = parser.allocate(bytes.size(), kMaxJsonDepth)) {
    return documentError(parseFailureMessage(code));
  }
  const bool mustCopy = capacity - bytes.size() < simdjson::SIMDJSON_PADDING;
  simdjson::dom::element root;
  if (simdjson::error_code code = parser.parse(bytes.data(), bytes.size(), mustCopy).get(root)) {
    return documentError(parseFailureMessage(code));
  }
  visit(JsonValue(root));
  return std::nullopt;
}

}  // namespace olvero
