/*
 * Defines the standard sets as a bit mask of utf8proc general categories plus a short list of
 * scalars named outright. Membership checks both. Inversion only flips the final answer, so an
 * inverted set keeps the same mask and list. Trimming scans the text forward once and keeps the
 * span from the first to the last scalar outside the set.
 */
#include "platform/text/CharacterSet.h"

#include <utf8proc.h>

#include <initializer_list>

#include "platform/text/UnicodeScalar.h"

namespace olvero {
namespace {

// Each category number becomes one bit, which holds only while every utf8proc category number is
// below 32.
constexpr std::uint32_t categoryBits(std::initializer_list<utf8proc_category_t> categories) {
  std::uint32_t bits = 0;
  for (const utf8proc_category_t category : categories) bits |= std::uint32_t{1} << category;
  return bits;
}

constexpr std::uint32_t kLettersMarksNumbers =
    categoryBits({UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LL, UTF8PROC_CATEGORY_LT, UTF8PROC_CATEGORY_LM,
                  UTF8PROC_CATEGORY_LO, UTF8PROC_CATEGORY_MN, UTF8PROC_CATEGORY_MC, UTF8PROC_CATEGORY_ME,
                  UTF8PROC_CATEGORY_ND, UTF8PROC_CATEGORY_NL, UTF8PROC_CATEGORY_NO});
constexpr std::uint32_t kSeparators = categoryBits({UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZL, UTF8PROC_CATEGORY_ZP});
// The controls that act as white space or line ends, though their category is Cc.
constexpr std::u32string_view kWhitespaceControls = U"\t\n\v\f\r\u0085";

}  // namespace

CharacterSet CharacterSet::alphanumerics() { return {kLettersMarksNumbers, {}}; }

CharacterSet CharacterSet::whitespacesAndNewlines() { return {kSeparators, kWhitespaceControls}; }

CharacterSet CharacterSet::inverted() const {
  CharacterSet result = *this;
  result.inverted_ = !inverted_;
  return result;
}

bool CharacterSet::contains(char32_t scalar) const {
  const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(scalar));
  // Tab and the other listed controls have category Cc, which has no bit in the separators mask,
  // so they are found through the scalar list.
  const bool member = ((categories_ >> category) & 1U) != 0 || scalars_.find(scalar) != std::u32string_view::npos;
  // Comparing with inverted_ acts as exclusive or: an inverted set answers the opposite for every
  // scalar.
  return member != inverted_;
}

std::string_view trimmingCharacters(std::string_view text, const CharacterSet& set) {
  // One forward pass: a backward read could not find where an ill-formed run splits into
  // replacement characters the way a forward read does.
  std::size_t keptBegin = text.size();
  // keptBegin stays at text.size() until the first scalar outside the set. keptEnd always ends
  // just past the latest such scalar.
  std::size_t keptEnd = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const UnicodeScalar scalar = scalarAt(text, offset);
    if (!set.contains(scalar.value)) {
      if (keptBegin == text.size()) keptBegin = offset;
      keptEnd = offset + scalar.length;
    }
    offset += scalar.length;
  }
  // Zero means no scalar fell outside the set, or the text is empty. The result is then an empty
  // view at the start of the text. Example: "#4A90D9;" trimmed of non-alphanumerics gives
  // keptBegin 1 and keptEnd 7.
  if (keptEnd == 0) return text.substr(0, 0);
  return text.substr(keptBegin, keptEnd - keptBegin);
}

}  // namespace olvero
