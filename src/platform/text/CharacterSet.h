#pragma once

#include <cstdint>
#include <string_view>

namespace olvero {

// A set of Unicode scalars, defined as the platform defines its standard sets: by general
// category (from utf8proc's character database) plus a few scalars named outright.
class CharacterSet {
 public:
  // Letters, marks and numbers: the general categories L*, M* and N*. Marks belong, so a
  // combining accent stays with its letter; so do Ⅻ (Nl), ½ (No) and full-width digits (Nd).
  static CharacterSet alphanumerics();
  // Separators (Z*: spaces, U+2028, U+2029) and the controls tab, line feed, vertical tab,
  // form feed, carriage return and next line (U+0085).
  static CharacterSet whitespacesAndNewlines();

  // Every scalar this set does not hold.
  CharacterSet inverted() const;
  bool contains(char32_t scalar) const;

 private:
  CharacterSet(std::uint32_t categories, std::u32string_view scalars) : categories_(categories), scalars_(scalars) {}

  std::uint32_t categories_;  // bit c: utf8proc general category c
  std::u32string_view scalars_;
  bool inverted_ = false;
};

// `text` without the scalars of `set` at its start and at its end, as a view into `text`.
// The platform trims one Unicode scalar at a time, not by user-perceived character, so a
// trim can cut a cluster apart: trimming "A" + U+200D (a joiner, category Cf) to alphanumerics
// leaves "A". Ill-formed bytes read as U+FFFD (see `scalarAt`), which is not alphanumeric.
std::string_view trimmingCharacters(std::string_view text, const CharacterSet& set);

// `text` without whatever is not a letter, mark or number at either end: "#4A90D9;" → "4A90D9".
inline std::string_view trimmingNonAlphanumerics(std::string_view text) {
  return trimmingCharacters(text, CharacterSet::alphanumerics().inverted());
}

}  // namespace olvero
