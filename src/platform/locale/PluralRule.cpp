/*
 * Reads a gettext `Plural-Forms` header ("nplurals=N; plural=EXPR;") into a rule that picks a form
 * for a count. `PluralRuleParser` descends through C's precedence levels, with one method per
 * level; each method loops over its own operators and appends nodes to a flat vector. Operands are
 * appended before the node that uses them, so the root always comes last. `PluralRule::parse`
 * checks the form count and runs the parser, and `formFor` evaluates the tree recursively from the
 * root. A rule built by default uses "n != 1".
 */
#include "platform/locale/PluralRule.h"

#include <cctype>
#include <limits>
#include <string>

namespace olvero {

// A recursive-descent parser over C's precedence levels, from `?:` down to the operands.
class PluralRuleParser {
 public:
  explicit PluralRuleParser(std::string_view text) : text_(text) {}

  // The expression's nodes, root last, when all of `text` is one expression.
  std::optional<std::vector<PluralRule::Node>> parse() {
    // Starting at depth 0, the depth rises only through `?:`, parentheses and `!`.
    const std::optional<std::uint32_t> root = conditional(0);
    skipSpaces();
    // Text left over after one whole expression, as in "n != 1 )", rejects the rule.
    if (!root || at_ != text_.size()) return std::nullopt;
    return std::move(nodes_);
  }

 private:
  using Operation = PluralRule::Operation;

  // Deeper nesting than any language's rule needs; it bounds the parser's recursion on hostile
  // input.
  static constexpr int kMaximumDepth = 64;
  // Several times the nodes of the longest rule in use (Arabic's six forms take about 30). A
  // chain of operators at one level ("n+n+…+n") nests no parentheses, yet its tree is as deep
  // as it is long and evaluating it recurses that deep: bounding the nodes bounds both.
  static constexpr std::size_t kMaximumNodes = 256;

  void skipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Matches a prefix, so the callers must try longer tokens before shorter ones that begin them.
  bool take(std::string_view token) {
    skipSpaces();
    if (text_.substr(at_).starts_with(token)) {
      at_ += token.size();
      return true;
    }
    return false;
  }
  // `token`, but not when it begins a longer operator ("<" of "<=", "!" of "!=").
  bool takeAlone(std::string_view token, char notFollowedBy) {
    skipSpaces();
    if (text_.substr(at_).starts_with(token) &&
        (at_ + token.size() >= text_.size() || text_[at_ + token.size()] != notFollowedBy)) {
      at_ += token.size();
      return true;
    }
    return false;
  }

  std::optional<std::uint32_t> add(PluralRule::Node node) {
    // A failed add yields no index, and every caller passes that failure up, so the whole parse
    // fails once there are 256 nodes.
    if (nodes_.size() == kMaximumNodes) return std::nullopt;
    nodes_.push_back(node);
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }
  std::optional<std::uint32_t> binary(Operation operation, std::optional<std::uint32_t> left,
                                      std::optional<std::uint32_t> right) {
    // A failed operand, or nothing after the operator, fails the whole expression.
    if (!left || !right) return std::nullopt;
    return add({operation, 0, {*left, *right, 0}});
  }

  std::optional<std::uint32_t> conditional(int depth) {
    if (depth > kMaximumDepth) return std::nullopt;
    const std::optional<std::uint32_t> condition = logicalOr(depth);
    // Without a "?", the condition is the whole expression at this level.
    if (!condition || !take("?")) return condition;
    // Both branches parse a full conditional, so the operator groups to the right: "a ? 0 : b ? 1
    // : 2" reads as "a ? 0 : (b ? 1 : 2)".
    const std::optional<std::uint32_t> then = conditional(depth + 1);
    if (!then || !take(":")) return std::nullopt;
    const std::optional<std::uint32_t> otherwise = conditional(depth + 1);
    if (!otherwise) return std::nullopt;
    return add({Operation::conditional, 0, {*condition, *then, *otherwise}});
  }

  std::optional<std::uint32_t> logicalOr(int depth) {
    std::optional<std::uint32_t> left = logicalAnd(depth);
    while (left && take("||")) left = binary(Operation::logicalOr, left, logicalAnd(depth));
    return left;
  }
  std::optional<std::uint32_t> logicalAnd(int depth) {
    std::optional<std::uint32_t> left = equality(depth);
    while (left && take("&&")) left = binary(Operation::logicalAnd, left, equality(depth));
    return left;
  }
  std::optional<std::uint32_t> equality(int depth) {
    std::optional<std::uint32_t> left = relation(depth);
    while (left) {
      if (take("==")) {
        left = binary(Operation::equal, left, relation(depth));
      } else if (take("!=")) {
        left = binary(Operation::notEqual, left, relation(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> relation(int depth) {
    std::optional<std::uint32_t> left = sum(depth);
    while (left) {
      // "<=" and ">=" are tried before "<" and ">", which would otherwise take their first
      // character and leave a stray "=".
      if (take("<=")) {
        left = binary(Operation::lessOrEqual, left, sum(depth));
      } else if (take(">=")) {
        left = binary(Operation::greaterOrEqual, left, sum(depth));
      } else if (take("<")) {
        left = binary(Operation::less, left, sum(depth));
      } else if (take(">")) {
        left = binary(Operation::greater, left, sum(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> sum(int depth) {
    std::optional<std::uint32_t> left = product(depth);
    while (left) {
      if (take("+")) {
        left = binary(Operation::add, left, product(depth));
      } else if (take("-")) {
        left = binary(Operation::subtract, left, product(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> product(int depth) {
    std::optional<std::uint32_t> left = unary(depth);
    while (left) {
      if (take("*")) {
        left = binary(Operation::multiply, left, unary(depth));
      } else if (take("/")) {
        left = binary(Operation::divide, left, unary(depth));
      } else if (take("%")) {
        left = binary(Operation::remainder, left, unary(depth));
      } else {
        break;
      }
    }
    return left;
  }
  std::optional<std::uint32_t> unary(int depth) {
    // Keeps the "!" of "!=" from being read as a negation.
    if (takeAlone("!", '=')) {
      if (depth > kMaximumDepth) return std::nullopt;
      const std::optional<std::uint32_t> operand = unary(depth + 1);
      if (!operand) return std::nullopt;
      return add({Operation::negation, 0, {*operand, 0, 0}});
    }
    return operand(depth);
  }
  std::optional<std::uint32_t> operand(int depth) {
    skipSpaces();
    // Parentheses add depth but no node, and the inner expression's index stands for them.
    if (take("(")) {
      const std::optional<std::uint32_t> inner = conditional(depth + 1);
      if (!inner || !take(")")) return std::nullopt;
      return inner;
    }
    if (take("n")) return add({Operation::count, 0, {}});
    if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      std::uint64_t value = 0;
      while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
        const auto digit = static_cast<std::uint64_t>(text_[at_++] - '0');
        // Rejects a digit that would push the value past the largest 64-bit unsigned number,
        // before the multiplication can overflow.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
      }
      return add({Operation::number, value, {}});
    }
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<PluralRule::Node> nodes_;
};

namespace {

// The value of `name=` in a header line of `key=value;` pairs ("nplurals=2; plural=...;").
std::optional<std::string_view> field(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == ';')) ++at;
    std::size_t equals = text.find('=', at);
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = text.substr(at, equals - at);
    while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.remove_suffix(1);
    // The expression itself holds no ';', so the value runs to the next one.
    std::size_t end = text.find(';', equals + 1);
    if (end == std::string_view::npos) end = text.size();
    // Compares the whole trimmed key, so asking for "plural" never matches "nplurals". The value
    // is passed on untrimmed, and the parser skips its spaces.
    if (key == name) return text.substr(equals + 1, end - equals - 1);
    at = end;
  }
  return std::nullopt;
}

}  // namespace

PluralRule::PluralRule() : nodes_(*PluralRuleParser("n != 1").parse()) {}

std::optional<PluralRule> PluralRule::parse(std::string_view pluralForms) {
  const std::optional<std::string_view> count = field(pluralForms, "nplurals");
  const std::optional<std::string_view> expression = field(pluralForms, "plural");
  if (!count || !expression) return std::nullopt;
  std::size_t forms = 0;
  std::string_view digits = *count;
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
  while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
  // At most three digits, so the count lies between 1 and 999 once zero is turned away below.
  if (digits.empty() || digits.size() > 3) return std::nullopt;
  for (const char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    forms = forms * 10 + static_cast<std::size_t>(c - '0');
  }
  if (forms == 0) return std::nullopt;
  std::optional<std::vector<Node>> nodes = PluralRuleParser(*expression).parse();
  if (!nodes) return std::nullopt;
  PluralRule rule;
  rule.formCount_ = forms;
  rule.nodes_ = std::move(*nodes);
  return rule;
}

std::size_t PluralRule::formFor(std::int64_t count) const {
  // Uses the count's magnitude: −3 is treated as 3. Negating after conversion to unsigned also
  // covers the most negative 64-bit value.
  const std::uint64_t n = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  // The root is the last node, because each node was appended after its operands.
  const std::uint64_t form = evaluate(static_cast<std::uint32_t>(nodes_.size() - 1), n);
  // A result past the last form falls back to form 0: with two forms, a result of 5 gives 0.
  return form < formCount_ ? static_cast<std::size_t>(form) : 0;
}

// The recursion goes as deep as the tree, which the parser's limit of 256 nodes bounds.
std::uint64_t PluralRule::evaluate(std::uint32_t index, std::uint64_t n) const {
  const Node& node = nodes_[index];
  const auto at = [&](int operand) { return evaluate(node.operands[operand], n); };
  switch (node.operation) {
    case Operation::number: return node.value;
    case Operation::count: return n;
    case Operation::negation: return at(0) == 0 ? 1 : 0;
    // All arithmetic is on unsigned 64-bit values and wraps modulo 2^64, so 0 − 1 gives 2^64 − 1.
    case Operation::multiply: return at(0) * at(1);
    // Division by zero has no value in C; it takes the first form here rather than stopping.
    case Operation::divide: {
      const std::uint64_t divisor = at(1);
      return divisor == 0 ? 0 : at(0) / divisor;
    }
    case Operation::remainder: {
      const std::uint64_t divisor = at(1);
      return divisor == 0 ? 0 : at(0) % divisor;
    }
    case Operation::add: return at(0) + at(1);
    case Operation::subtract: return at(0) - at(1);
    case Operation::less: return at(0) < at(1) ? 1 : 0;
    case Operation::greater: return at(0) > at(1) ? 1 : 0;
    case Operation::lessOrEqual: return at(0) <= at(1) ? 1 : 0;
    case Operation::greaterOrEqual: return at(0) >= at(1) ? 1 : 0;
    case Operation::equal: return at(0) == at(1) ? 1 : 0;
    case Operation::notEqual: return at(0) != at(1) ? 1 : 0;
    case Operation::logicalAnd: return at(0) != 0 && at(1) != 0 ? 1 : 0;
    case Operation::logicalOr: return at(0) != 0 || at(1) != 0 ? 1 : 0;
    // Evaluates only the branch chosen by the condition.
    case Operation::conditional: return at(0) != 0 ? at(1) : at(2);
  }
  return 0;
}

}  // namespace olvero
