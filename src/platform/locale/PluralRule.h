#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace olvero {

// Which of a language's plural forms a count takes, as a gettext catalog's Plural-Forms header
// says: "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 ||
// n%100>=20) ? 1 : 2);". The expression is C's, over the unsigned count `n`: `?:`, `||`, `&&`,
// `==`, `!=`, `<`, `>`, `<=`, `>=`, `+`, `-`, `*`, `/`, `%`, `!`, parentheses and decimal numbers.
// It is parsed once into a small tree of plain nodes, so a rule is a value that compares and
// copies like any other. An expression of more than 256 nodes, or nested more than 64 levels,
// is not taken as a rule: no language needs a tenth of that, and a catalog may be hostile.
class PluralRule {
 public:
  // English's rule, and gettext's when a catalog gives none: "nplurals=2; plural=(n != 1);".
  PluralRule();

  // The rule of a Plural-Forms value, or none when it is not one.
  static std::optional<PluralRule> parse(std::string_view pluralForms);

  // The form for `count`: the expression's value, or the first form when that is not below
  // the number of forms, as gettext does. A negative count takes the form of its magnitude.
  std::size_t formFor(std::int64_t count) const;
  std::size_t formCount() const { return formCount_; }

  bool operator==(const PluralRule&) const = default;

 private:
  friend class PluralRuleParser;

  enum class Operation : std::uint8_t {
    number,
    count,
    negation,
    multiply,
    divide,
    remainder,
    add,
    subtract,
    less,
    greater,
    lessOrEqual,
    greaterOrEqual,
    equal,
    notEqual,
    logicalAnd,
    logicalOr,
    conditional
  };
  struct Node {
    Operation operation = Operation::number;
    std::uint64_t value = 0;         // the number of a `number` node
    std::uint32_t operands[3] = {};  // indexes of the operand nodes, as many as the operation takes
    bool operator==(const Node&) const = default;
  };

  std::uint64_t evaluate(std::uint32_t index, std::uint64_t n) const;

  std::size_t formCount_ = 2;
  std::vector<Node> nodes_;  // the root last
};

}  // namespace olvero
