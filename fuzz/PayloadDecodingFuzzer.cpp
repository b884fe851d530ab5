// Arbitrary bytes as either stored document. Decoding must never crash, hang or leak, and a
// document that decodes must survive the companion's writing rules: encoding the payload and
// decoding the result gives the same payload back. Read the widget's way, in windows of its
// list a few bytes long, the document must decode exactly when it decodes whole, to the same
// items.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "payloads/WidgetRemindersPayloadJson.h"
#include "payloads/WidgetSuggestionsPayloadJson.h"

namespace {

template <class Decode, class Encode>
void decodeAndRoundTrip(std::string_view bytes, Decode decode, Encode encode, const char* document) {
  const auto payload = decode(olvero::JsonInput(bytes));
  if (!payload) return;
  const std::string written = encode(payload.value());
  const auto reread = decode(olvero::JsonInput(written));
  if (!reread || !(reread.value() == payload.value())) {
    std::fprintf(stderr, "a %s document changed when written and read back:\n%s\n", document, written.c_str());
    std::abort();
  }
}

// The widget's way of reading, with windows of 0 to 7 bytes chosen by the input's length.
template <class Decode, class Stream, class Items>
void streamAndCompare(std::string_view bytes, Decode decode, Stream stream, Items items, const char* document) {
  const auto whole = decode(olvero::JsonInput(bytes));
  using Item = typename decltype(items(whole.value()))::value_type;
  std::vector<Item> seen;
  const olvero::JsonListWindowing windowing{.wholeDocumentBytes = 0, .windowBytes = bytes.size() % 8};
  const auto streamed = stream(
      olvero::JsonInput(bytes), [&](const Item& item) { seen.push_back(item); }, windowing);
  if (whole.ok() != streamed.ok()) {
    std::fprintf(stderr, "a %s document %s whole but not in windows\n", document, whole.ok() ? "decodes" : "fails");
    std::abort();
  }
  if (whole.ok() && seen != items(whole.value())) {
    std::fprintf(stderr, "a %s document read in windows gave other items\n", document);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decodeAndRoundTrip(bytes, olvero::decodeRemindersPayload, olvero::encodeRemindersPayload, "reminders");
  decodeAndRoundTrip(bytes, olvero::decodeSuggestionsPayload, olvero::encodeSuggestionsPayload, "suggestions");
  streamAndCompare(
      bytes, olvero::decodeRemindersPayload, olvero::streamRemindersPayload,
      [](const olvero::WidgetRemindersPayload& payload) { return payload.reminders; }, "reminders");
  streamAndCompare(
      bytes, olvero::decodeSuggestionsPayload, olvero::streamSuggestionsPayload,
      [](const olvero::WidgetSuggestionsPayload& payload) { return payload.suggestions; }, "suggestions");
  return 0;
}
