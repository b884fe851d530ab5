// Arbitrary bytes as either stored document. Decoding must never crash, hang or leak, and a
// document that decodes must survive the companion's writing rules: encoding the payload and
// decoding the result gives the same payload back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  decodeAndRoundTrip(bytes, olvero::decodeRemindersPayload, olvero::encodeRemindersPayload, "reminders");
  decodeAndRoundTrip(bytes, olvero::decodeSuggestionsPayload, olvero::encodeSuggestionsPayload, "suggestions");
  return 0;
}
