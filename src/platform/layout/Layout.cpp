#include "platform/layout/Layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/layout/FrameLayout.h"
#include "platform/layout/LayoutMirroring.h"
#include "platform/layout/StackLayout.h"
#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

// What a subtree inherits from the views around it.
struct Inherited {
  Font font = Font::system(kDefaultFontSize);
  Color color = Color::primary();
  std::optional<int> lineLimit;
  std::optional<Axis> stackAxis;  // the axis of the stack the view is a child of
};

// The rule of each kind of element, without its children.
struct StackRule {
  Axis axis = Axis::vertical;
  Alignment alignment;  // only the part across `axis` counts
  std::vector<StackChildKind> kinds;
  std::vector<double> gaps;
};
struct TextRule {
  std::string text;
  Font font;
  Color color;
  std::optional<int> lineLimit;
};
struct SymbolRule {
  item::Symbol symbol;
  Size size;
};
struct SpacerRule {
  double minLength = 0;
  std::optional<Axis> axis;
};
struct DividerRule {
  Axis axis = Axis::horizontal;
  double thickness = 1;
};
// Colours, gradients and circles: they take what they are offered.
struct ShapeRule {
  LayoutItem item;
};
struct PaddingRule {
  EdgeInsets insets;
};
struct FixedFrameRule {
  modifier::Frame frame;
};
struct FlexibleFrameRule {
  modifier::FlexibleFrame frame;
};
// Background, clip and opacity: the child's size and frame.
struct WrapperRule {
  LayoutItem item;
};

using Rule = std::variant<StackRule, TextRule, SymbolRule, SpacerRule, DividerRule, ShapeRule, PaddingRule,
                          FixedFrameRule, FlexibleFrameRule, WrapperRule>;

// A view or modifier prepared for one layout pass, with the answers it has given so far.
struct Element {
  explicit Element(Rule kind) : rule(std::move(kind)) {}

  Rule rule;
  std::vector<Element> children;
  std::vector<std::pair<ProposedSize, Size>> answers;
};

// ---- Building the elements from a view tree ----

// The lines shown at most; a limit below one still shows one line.
std::optional<int> effectiveLineLimit(std::optional<int> lines) {
  if (!lines) return std::nullopt;
  return std::max(1, *lines);
}

class Builder {
 public:
  explicit Builder(const LayoutEnvironment& environment) : environment_(environment) {}

  Element build(const View& view, Inherited inherited) const {
    // The innermost setting wins: apply the outermost first.
    for (auto modifier = view.modifiers.rbegin(); modifier != view.modifiers.rend(); ++modifier) {
      if (const auto* font = std::get_if<modifier::Font>(&*modifier)) inherited.font = font->font;
      if (const auto* color = std::get_if<modifier::ForegroundColor>(&*modifier)) inherited.color = color->color;
      if (const auto* limit = std::get_if<modifier::LineLimit>(&*modifier)) inherited.lineLimit = limit->lines;
    }
    Element element = buildNode(view.node, inherited);
    for (const Modifier& modifier : view.modifiers) element = wrap(std::move(element), modifier);
    return element;
  }

 private:
  Element buildNode(const ViewNode& node, const Inherited& inherited) const {
    return std::visit(
        Overloaded{
            [&](const node::VStack& stack) {
              return buildStack(Axis::vertical, {stack.alignment, VerticalAlignment::center}, stack.spacing,
                                stack.children, inherited);
            },
            [&](const node::HStack& stack) {
              return buildStack(Axis::horizontal, {HorizontalAlignment::center, stack.alignment}, stack.spacing,
                                stack.children, inherited);
            },
            // Views listed outside any stack are stacked vertically, as the platform does.
            [&](const node::ForEach& forEach) {
              return buildStack(Axis::vertical, Alignment::center, std::nullopt, {View(forEach)}, inherited);
            },
            [&](const node::Text& text) {
              std::string shown = std::visit(Overloaded{[](const std::string& verbatim) { return verbatim; },
                                                        [&](const LocalizedStringKey& key) {
                                                          return localizedString(key, environment_.localization);
                                                        }},
                                             text.content);
              return Element{
                  TextRule{std::move(shown), inherited.font, inherited.color, effectiveLineLimit(inherited.lineLimit)}};
            },
            [&](const node::Image& image) {
              const std::optional<SystemSymbol> symbol = systemSymbolNamed(image.systemName);
              return Element{SymbolRule{{image.systemName, symbol, inherited.font, inherited.color},
                                        symbol ? symbolSize(inherited.font) : Size{}}};
            },
            [&](const node::Spacer& spacer) {
              return Element{SpacerRule{spacer.minLength.value_or(kDefaultSpacerMinLength), inherited.stackAxis}};
            },
            [&](const node::Divider&) {
              // A divider runs across its stack: upright in a row, level anywhere else.
              const Axis axis = inherited.stackAxis == Axis::horizontal ? Axis::vertical : Axis::horizontal;
              return Element{DividerRule{axis, 1 / environment_.displayScale}};
            },
            [&](const node::Circle& circle) { return Element{ShapeRule{item::Circle{circle.fill}}}; },
            [&](const node::LinearGradient& gradient) {
              return Element{
                  ShapeRule{item::LinearGradient{gradient.gradient, gradient.startPoint, gradient.endPoint}}};
            },
            [&](const node::Color& color) { return Element{ShapeRule{item::Fill{color.color}}}; },
        },
        node);
  }

  Element buildStack(Axis axis, Alignment alignment, std::optional<double> spacing, const std::vector<View>& listed,
                     Inherited inherited) const {
    inherited.stackAxis = axis;
    StackRule rule{axis, alignment, {}, {}};
    std::vector<Element> children;
    for (const View& child : stackChildren(listed)) {
      rule.kinds.push_back(std::holds_alternative<node::Spacer>(child.node) ? StackChildKind::spacer
                                                                            : StackChildKind::view);
      children.push_back(build(child, inherited));
    }
    rule.gaps = stackGaps(rule.kinds, spacing);
    Element element{std::move(rule)};
    element.children = std::move(children);
    return element;
  }

  // `element` inside `modifier`; modifiers that set inherited values, and those the host
  // alone acts on (the tap link, the container background), keep no frame of their own.
  static Element wrap(Element element, const Modifier& modifier) {
    std::optional<Rule> rule = std::visit(
        Overloaded{
            [](const modifier::Padding& padding) -> std::optional<Rule> {
              return PaddingRule{paddingInsets(padding.edges, padding.length)};
            },
            [](const modifier::Frame& frame) -> std::optional<Rule> { return FixedFrameRule{frame}; },
            [](const modifier::FlexibleFrame& frame) -> std::optional<Rule> { return FlexibleFrameRule{frame}; },
            [](const modifier::Background& background) -> std::optional<Rule> {
              return WrapperRule{item::Background{background.color}};
            },
            [](const modifier::ClipShape& clip) -> std::optional<Rule> { return WrapperRule{item::Clip{clip.shape}}; },
            [](const modifier::Opacity& opacity) -> std::optional<Rule> {
              return WrapperRule{item::Opacity{opacity.opacity}};
            },
            [](const auto&) -> std::optional<Rule> { return std::nullopt; },
        },
        modifier);
    if (!rule) return element;
    Element wrapper{std::move(*rule)};
    wrapper.children.push_back(std::move(element));
    return wrapper;
  }

  const LayoutEnvironment& environment_;
};

// ---- Steps 1 and 2: sizing and placing ----

class Engine {
 public:
  // `reach`: the longest length any view of the layout can be offered and seen in.
  Engine(TextMeasurer& measurer, double reach) : measurer_(measurer), reach_(reach) {}

  // Step 1: the size `element` takes when offered `proposal`.
  Size sizeThatFits(Element& element, ProposedSize proposal) {
    for (const auto& [asked, answer] : element.answers) {
      if (asked == proposal) return answer;
    }
    const Size answer = std::visit([&](auto& rule) { return sizeOf(rule, element, proposal); }, element.rule);
    element.answers.emplace_back(proposal, answer);
    return answer;
  }

  // Step 2: `element` in `frame`, the size it answered for `proposal`, with its children
  // placed inside.
  LayoutNode place(Element& element, ProposedSize proposal, const Rect& frame) {
    return std::visit([&](auto& rule) { return placed(rule, element, proposal, frame); }, element.rule);
  }

 private:
  struct FittedText {
    TextMeasurement measurement;
    std::optional<int> lineLimit;
  };

  // An infinite height offered to a text stands for the layout's reach: no more lines than
  // that can ever be seen, and a text is then measured for the lines that can be seen, however
  // long it is. Only how flexible a text looks changes, and only for texts taller than the
  // whole layout. An infinite width stays infinite: a text then takes one line a paragraph,
  // which the measurer keeps to a bounded length itself.
  double seen(double length) const { return std::isinf(length) ? reach_ : length; }

  // A text within the offered width, in as many lines as its limit allows and the offered
  // height holds (never fewer than one). The lines are counted before the text is measured:
  // measuring all of a long text to give most of it up again would cost its whole length.
  FittedText fitText(const TextRule& rule, ProposedSize proposal) {
    // An empty text takes no room at all, as on the platform.
    if (rule.text.empty()) return {{{0, 0}, 0}, rule.lineLimit};
    const double width = proposal.width;
    const TextMeasurement firstLine = measurer_.measure(rule.text, rule.font, width, 1);
    const int limit = rule.lineLimit.value_or(std::numeric_limits<int>::max());
    const double height = seen(proposal.height);
    // A hair of slack so that a height of exactly two lines holds two lines.
    const auto fits = [&](const TextMeasurement& text) { return text.size.height <= height + 1e-9; };
    int lines = limit;
    if (firstLine.size.height > 0) {
      const double held = std::floor(height / firstLine.size.height + 1e-9);
      lines = std::min(lines, static_cast<int>(std::clamp(held, 1.0, 1e6)));
    }
    TextMeasurement measured = lines == 1 ? firstLine : measurer_.measure(rule.text, rule.font, width, lines);
    // Lines differ in height when their scripts take different fonts (Latin, then Thai or
    // Chinese), so the count from the first line may hold a line more or fewer than the height
    // does: it is corrected by the lines' own heights. Lines all as high as the first leave
    // less than a line of that height, and the next is taken to be as high: a text in one
    // font costs no more measuring than before. Beyond the layout's reach nothing is seen, and
    // an infinite offer keeps the count.
    const auto alike = [&](const TextMeasurement& text) {
      return std::abs(text.size.height - text.lineCount * firstLine.size.height) <= 1e-6 * text.lineCount;
    };
    if (std::isfinite(proposal.height) && firstLine.size.height > 0 && !alike(measured)) {
      while (lines > 1 && !fits(measured)) {
        // The count the measured lines' mean height gives, one line fewer at the least.
        const double mean = measured.size.height / std::max(1, measured.lineCount);
        lines = std::clamp(static_cast<int>(std::floor(height / mean + 1e-9)), 1, lines - 1);
        measured = measurer_.measure(rule.text, rule.font, width, lines);
      }
      while (measured.truncated && measured.lineCount == lines && lines < limit) {
        const TextMeasurement more = measurer_.measure(rule.text, rule.font, width, lines + 1);
        if (!fits(more)) break;
        ++lines;
        measured = more;
      }
    }
    const bool heightCut = measured.truncated && (!rule.lineLimit || lines < *rule.lineLimit);
    return {measured, heightCut ? std::optional(lines) : rule.lineLimit};
  }

  std::vector<StackSlot> shareStack(const StackRule& rule, Element& element, ProposedSize proposal) {
    const double across = lengthAlong(crossAxis(rule.axis), proposal);
    return shareStackLength(
        lengthAlong(rule.axis, proposal), rule.kinds, rule.gaps, [&](std::size_t child, double offer) {
          return lengthAlong(rule.axis, sizeThatFits(element.children[child], proposalAlong(rule.axis, offer, across)));
        });
  }

  Size sizeOf(const StackRule& rule, Element& element, ProposedSize proposal) {
    const std::vector<StackSlot> slots = shareStack(rule, element, proposal);
    const double across = lengthAlong(crossAxis(rule.axis), proposal);
    double along = 0;
    double thickest = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      along += slots[i].length + (i > 0 ? rule.gaps[i - 1] : 0);
      const Size child = sizeThatFits(element.children[i], proposalAlong(rule.axis, slots[i].offer, across));
      thickest = std::max(thickest, lengthAlong(crossAxis(rule.axis), child));
    }
    return sizeAlong(rule.axis, along, thickest);
  }
  Size sizeOf(const TextRule& rule, Element&, ProposedSize proposal) {
    return fitText(rule, proposal).measurement.size;
  }
  Size sizeOf(const SymbolRule& rule, Element&, ProposedSize) { return rule.size; }
  Size sizeOf(const SpacerRule& rule, Element&, ProposedSize proposal) {
    const double width = std::max(rule.minLength, proposal.width);
    const double height = std::max(rule.minLength, proposal.height);
    if (!rule.axis) return {width, height};
    return *rule.axis == Axis::horizontal ? Size{width, 0} : Size{0, height};
  }
  Size sizeOf(const DividerRule& rule, Element&, ProposedSize proposal) {
    return rule.axis == Axis::horizontal ? Size{proposal.width, rule.thickness} : Size{rule.thickness, proposal.height};
  }
  Size sizeOf(const ShapeRule&, Element&, ProposedSize proposal) { return {proposal.width, proposal.height}; }
  Size sizeOf(const PaddingRule& rule, Element& element, ProposedSize proposal) {
    return outsetSize(sizeThatFits(element.children.front(), insetProposal(proposal, rule.insets)), rule.insets);
  }
  Size sizeOf(const FixedFrameRule& rule, Element& element, ProposedSize proposal) {
    const Size child =
        sizeThatFits(element.children.front(), fixedFrameProposal(proposal, rule.frame.width, rule.frame.height));
    return fixedFrameSize(child, rule.frame.width, rule.frame.height);
  }
  Size sizeOf(const FlexibleFrameRule& rule, Element& element, ProposedSize proposal) {
    const Size child = sizeThatFits(element.children.front(), flexibleChildProposal(rule, proposal));
    return {flexibleFrameLength(proposal.width, child.width, rule.frame.maxWidth),
            flexibleFrameLength(proposal.height, child.height, rule.frame.maxHeight)};
  }
  Size sizeOf(const WrapperRule&, Element& element, ProposedSize proposal) {
    return sizeThatFits(element.children.front(), proposal);
  }

  static ProposedSize flexibleChildProposal(const FlexibleFrameRule& rule, ProposedSize proposal) {
    return {flexibleFrameProposal(proposal.width, rule.frame.maxWidth),
            flexibleFrameProposal(proposal.height, rule.frame.maxHeight)};
  }

  LayoutNode placed(const StackRule& rule, Element& element, ProposedSize proposal, const Rect& frame) {
    const std::vector<StackSlot> slots = shareStack(rule, element, proposal);
    const Axis across = crossAxis(rule.axis);
    const double acrossOffer = lengthAlong(across, proposal);
    LayoutNode node{item::Stack{rule.axis}, frame, {}};
    double along = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (i > 0) along += rule.gaps[i - 1];
      const ProposedSize childProposal = proposalAlong(rule.axis, slots[i].offer, acrossOffer);
      const Size child = sizeThatFits(element.children[i], childProposal);
      const double offset = rule.axis == Axis::vertical
                                ? alignedOffset(frame.size.width, child.width, rule.alignment.horizontal)
                                : alignedOffset(frame.size.height, child.height, rule.alignment.vertical);
      const Point origin = rule.axis == Axis::vertical ? Point{frame.minX() + offset, frame.minY() + along}
                                                       : Point{frame.minX() + along, frame.minY() + offset};
      node.children.push_back(place(element.children[i], childProposal, {origin, child}));
      along += slots[i].length;
    }
    return node;
  }
  LayoutNode placed(const TextRule& rule, Element&, ProposedSize proposal, const Rect& frame) {
    const FittedText fitted = fitText(rule, proposal);
    std::optional<double> wrapWidth;
    if (std::isfinite(proposal.width)) wrapWidth = proposal.width;
    return {item::Text{rule.text, rule.font, rule.color, fitted.lineLimit, wrapWidth}, frame, {}};
  }
  LayoutNode placed(const SymbolRule& rule, Element&, ProposedSize, const Rect& frame) {
    return {rule.symbol, frame, {}};
  }
  LayoutNode placed(const SpacerRule&, Element&, ProposedSize, const Rect& frame) {
    return {item::Spacer{}, frame, {}};
  }
  LayoutNode placed(const DividerRule& rule, Element&, ProposedSize, const Rect& frame) {
    return {item::Divider{rule.axis}, frame, {}};
  }
  LayoutNode placed(const ShapeRule& rule, Element&, ProposedSize, const Rect& frame) { return {rule.item, frame, {}}; }
  LayoutNode placed(const PaddingRule& rule, Element& element, ProposedSize proposal, const Rect& frame) {
    const ProposedSize childProposal = insetProposal(proposal, rule.insets);
    const Size child = sizeThatFits(element.children.front(), childProposal);
    const Rect childFrame{{frame.minX() + rule.insets.leading, frame.minY() + rule.insets.top}, child};
    return {item::Padding{rule.insets}, frame, {place(element.children.front(), childProposal, childFrame)}};
  }
  LayoutNode placed(const FixedFrameRule& rule, Element& element, ProposedSize proposal, const Rect& frame) {
    return placedInFrame(element, fixedFrameProposal(proposal, rule.frame.width, rule.frame.height),
                         rule.frame.alignment, frame);
  }
  LayoutNode placed(const FlexibleFrameRule& rule, Element& element, ProposedSize proposal, const Rect& frame) {
    return placedInFrame(element, flexibleChildProposal(rule, proposal), rule.frame.alignment, frame);
  }
  LayoutNode placed(const WrapperRule& rule, Element& element, ProposedSize proposal, const Rect& frame) {
    return {rule.item, frame, {place(element.children.front(), proposal, frame)}};
  }

  LayoutNode placedInFrame(Element& element, ProposedSize childProposal, Alignment alignment, const Rect& frame) {
    const Size child = sizeThatFits(element.children.front(), childProposal);
    const Rect childFrame{alignedOrigin(frame, child, alignment), child};
    return {item::Frame{alignment}, frame, {place(element.children.front(), childProposal, childFrame)}};
  }

  TextMeasurer& measurer_;
  double reach_;
};

}  // namespace

LayoutNode layout(const View& view, const Rect& bounds, const LayoutEnvironment& environment, TextMeasurer& measurer) {
  Element root = Builder(environment).build(view, Inherited{});
  // Offers only shrink on their way down, but for fixed frames, which the tree's own sizes
  // bound; the bounds' longer side is as far as anything can be seen.
  Engine engine(measurer, std::max(bounds.size.width, bounds.size.height));
  const ProposedSize proposal{bounds.size.width, bounds.size.height};
  const Size size = engine.sizeThatFits(root, proposal);
  LayoutNode placed = engine.place(root, proposal, {alignedOrigin(bounds, size, Alignment::center), size});
  if (environment.values.layoutDirection == LayoutDirection::rightToLeft) mirrorHorizontally(placed, bounds);
  return placed;
}

}  // namespace olvero
