#include "platform/text/TextEquality.h"

#include <utf8proc.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/WellFormedText.h"

namespace olvero {
namespace {

constexpr utf8proc_option_t kCanonicalDecomposition =
    static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_DECOMPOSE);

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The canonical decomposition (NFD) as scalars, combining marks in canonical order.
std::vector<utf8proc_int32_t> canonicalDecomposition(std::string_view text, bool isRepaired = false) {
  // A scalar can decompose into more scalars than it has bytes (U+0390 takes two bytes and
  // decomposes into three), so the first size is a guess that utf8proc corrects.
  std::vector<utf8proc_int32_t> scalars(text.size() + 4);
  for (;;) {
    const utf8proc_ssize_t length = utf8proc_decompose(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
        scalars.data(), static_cast<utf8proc_ssize_t>(scalars.size()), kCanonicalDecomposition);
    if (length == UTF8PROC_ERROR_INVALIDUTF8 && !isRepaired) return canonicalDecomposition(wellFormedText(text), true);
    if (length < 0) {
      throw std::runtime_error(std::string("Canonical decomposition failed: ") + utf8proc_errmsg(length));
    }
    const auto needed = static_cast<std::size_t>(length);
    if (needed <= scalars.size()) {
      scalars.resize(needed);
      return scalars;
    }
    scalars.resize(needed);
  }
}

}  // namespace

bool textsEqual(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Texts of ASCII alone are their own canonical form. Only when both are: a non-ASCII scalar
  // can decompose to ASCII (U+212A KELVIN SIGN to "K", U+037E to ";").
  if (isAscii(a) && isAscii(b)) return false;
  // Equal canonical decompositions and equal NFC forms are the same test: composition is a
  // function of the decomposition, and decomposing an NFC form gives back the decomposition.
  return canonicalDecomposition(a) == canonicalDecomposition(b);
}

}  // namespace olvero
