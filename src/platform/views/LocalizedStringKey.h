#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace olvero {

// The key a localized text is looked up by, with the values its format directives stand for.
// A key made from a literal is that literal; a key made by interpolation is the literal parts
// with each interpolated value replaced by its format specifier, so "+\(n) more" is looked up
// as "+%lld more" and shows n in place of the directive, and "Add \(name)" as "Add %@".
class LocalizedStringKey {
 public:
  // An interpolated value: an integer, or a text shown as it is (already in the language shown).
  using Argument = std::variant<std::int64_t, std::string>;

  // Collects a key piece by piece, as the platform's string interpolation builds one.
  class StringInterpolation {
   public:
    // The capacities only reserve room; the key is whatever is appended.
    StringInterpolation(std::size_t literalCapacity, std::size_t interpolationCount);

    // A literal piece. A "%" in it is doubled, so a translator's format reads it as a percent
    // sign rather than the start of a directive.
    void appendLiteral(std::string_view literal);
    // An integer shown through `specifier`, e.g. "%lld", which becomes part of the key.
    void appendInterpolation(std::int64_t value, std::string_view specifier);
    // A text, which the key holds as "%@".
    void appendInterpolation(std::string_view text);

   private:
    friend class LocalizedStringKey;
    std::string key_;
    std::vector<Argument> arguments_;
  };

  // From a literal: the key is the text as written, with no arguments. Implicit, as a string
  // literal stands for a key wherever one is expected.
  LocalizedStringKey(const char* literal) : key_(literal) {}
  explicit LocalizedStringKey(std::string literal) : key_(std::move(literal)) {}
  explicit LocalizedStringKey(StringInterpolation interpolation)
      : key_(std::move(interpolation.key_)), arguments_(std::move(interpolation.arguments_)) {}

  const std::string& key() const { return key_; }
  // The interpolated values in the order their directives appear in the key.
  const std::vector<Argument>& arguments() const { return arguments_; }
  // The first integer argument: the count that picks a plural form, as gettext's ngettext
  // takes it. Absent for a key that counts nothing.
  std::optional<std::int64_t> count() const;

  bool operator==(const LocalizedStringKey&) const = default;

 private:
  std::string key_;
  std::vector<Argument> arguments_;
};

}  // namespace olvero
