// PluralRule::parse on arbitrary Plural-Forms values, and every rule it accepts evaluated for
// counts at the edges of the unsigned arithmetic. Besides crashes (a stack exhausted by a long
// or deep expression), a finding is a form at or past the rule's count of forms.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/locale/PluralRule.h"

namespace {

constexpr std::int64_t kCounts[] = {0,  1,   2,   3,   4,         5,  11,        12,       21,
                                    22, 100, 101, 111, 1'000'000, -1, INT64_MIN, INT64_MAX};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<olvero::PluralRule> rule =
      olvero::PluralRule::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!rule) return 0;
  for (const std::int64_t count : kCounts) {
    if (rule->formFor(count) >= rule->formCount()) {
      std::fprintf(stderr, "form %zu of %zu for %lld\n", rule->formFor(count), rule->formCount(),
                   static_cast<long long>(count));
      std::abort();
    }
  }
  return 0;
}
