#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/json/DecodeError.h"
#include "platform/json/DecodeResult.h"
#include "platform/json/JsonPath.h"

namespace olvero {

class JsonValue;

// The platform's JSON decoder reads at most 512 nested arrays and objects: 512 levels
// decode, 513 fail.
inline constexpr std::size_t kMaxJsonDepth = 512;
// Larger documents fail before parsing, which bounds the parser's memory (its indexes take
// several times the document's size) far below what any real payload needs.
inline constexpr std::size_t kMaxJsonDocumentBytes = std::size_t{16} * 1024 * 1024;
// The most bytes that can hold a document that decodes: the largest document and a UTF-8 byte
// order mark before it. Readers of files and of the store stop there, whatever the source holds.
inline constexpr std::size_t kMaxJsonInputBytes = kMaxJsonDocumentBytes + 3;
// Spare bytes after the text that let the parser read it in place, in whole SIMD blocks,
// instead of copying it first. Ask the store for this much slack.
inline constexpr std::size_t kJsonReadSlack = 64;

// The bytes of one document: UTF-8, with or without a byte order mark, which is what the
// companion writes; text in any other encoding fails.
// Given a std::string with kJsonReadSlack spare capacity, the decoder reads the bytes where
// they are; any other bytes are copied once into a padded buffer. An input only refers to
// the bytes: they must outlive the decode.
class JsonInput {
 public:
  JsonInput(std::string_view bytes) : bytes_(bytes), capacity_(bytes.size()) {}
  JsonInput(const char* text) : JsonInput(std::string_view(text)) {}
  JsonInput(const std::string& bytes) : bytes_(bytes), capacity_(bytes.capacity()) {}

  std::string_view bytes() const { return bytes_; }
  // How many bytes from bytes().data() on may be read.
  std::size_t capacity() const { return capacity_; }

 private:
  std::string_view bytes_;
  std::size_t capacity_;
};

// The JSON text among a document's bytes: without the byte order mark, and no larger than
// kMaxJsonDocumentBytes, or the failure that says it is larger. Every parse, whole or in pieces,
// takes its text from here, so one limit holds on every read path.
DecodeResult<std::string_view> jsonDocumentText(std::string_view bytes);

// Parses one document and, when it is well-formed JSON, hands its root to `visit`; the
// value lives only during that call. Returns the parse failure otherwise: the text is
// empty, too large, not UTF-8, nested too deep or not JSON. Duplicate keys are kept as
// written; the readers let the last one win. A number beyond a double's range, or an integer
// literal beyond unsigned 64 bits, fails the whole document even under a key no record
// reads: the parser refuses it, and no field could take it anyway.
std::optional<DecodeError> parseJson(JsonInput input, const std::function<void(const JsonValue&)>& visit);

// Decodes a document with `decodeRoot(const JsonValue&, const JsonPath&) -> DecodeResult<T>`.
// A new parser serves each call, as the platform makes a new decoder per read, so calls
// may run on any threads at once.
template <class Decode>
auto decodeJson(JsonInput input, Decode&& decodeRoot)
    -> std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&> {
  using Result = std::invoke_result_t<Decode&, const JsonValue&, const JsonPath&>;
  std::optional<Result> result;
  const JsonPath root;
  std::optional<DecodeError> failure =
      parseJson(input, [&](const JsonValue& value) { result.emplace(decodeRoot(value, root)); });
  if (failure) {
    return Result(std::move(*failure));
  }
  return std::move(*result);
}

}  // namespace olvero
