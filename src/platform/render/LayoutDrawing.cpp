#include "platform/render/LayoutDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/render/CairoHandles.h"
#include "platform/render/ColorTable.h"
#include "platform/render/PathTracing.h"
#include "platform/render/SymbolDrawing.h"
#include "platform/views/Overloaded.h"

namespace olvero {
namespace {

// Whether the node itself puts paint on the canvas (its children aside).
bool marks(const LayoutNode& node) {
  return std::visit(Overloaded{
                        [](const item::Text& text) { return !text.text.empty(); },
                        [](const item::Symbol& symbol) { return symbol.symbol.has_value(); },
                        [](const item::Divider&) { return true; },
                        [](const item::Circle&) { return true; },
                        [](const item::Fill&) { return true; },
                        [](const item::LinearGradient&) { return true; },
                        [](const item::Background&) { return true; },
                        [](const auto&) { return false; },
                    },
                    node.item);
}

// How far a text's ink may stray outside its line boxes, in ems: accents stacked above the
// ascent, tails and overhanging glyphs beside the advance.
constexpr double kTextInkOverhang = 0.2;

// Where the node's paint may reach.
Rect inkBounds(const LayoutNode& node) {
  const auto* text = std::get_if<item::Text>(&node.item);
  if (!text) return node.frame;
  const double overhang = kTextInkOverhang * text->font.size;
  return {{node.frame.minX() - overhang, node.frame.minY() - overhang},
          {node.frame.size.width + 2 * overhang, node.frame.size.height + 2 * overhang}};
}

// Whether a fill of the whole `clipFrame` or marks inside `shape` are all the subtree draws, so
// that the clip can be left out: whole fills are then drawn as the shape itself.
bool fitsInside(const LayoutNode& node, const Rect& clipFrame, const RoundedRectangle& shape) {
  const bool fillsFrame = std::holds_alternative<item::Background>(node.item) ||
                          std::holds_alternative<item::Fill>(node.item) ||
                          std::holds_alternative<item::LinearGradient>(node.item);
  if (marks(node) && !(fillsFrame && node.frame == clipFrame) &&
      !roundedRectangleContains(clipFrame, shape, inkBounds(node))) {
    return false;
  }
  for (const LayoutNode& child : node.children) {
    if (!fitsInside(child, clipFrame, shape)) return false;
  }
  return true;
}

// The number of marks in the subtree, counting no further than two.
int markCount(const LayoutNode& node) {
  int count = marks(node) ? 1 : 0;
  for (const LayoutNode& child : node.children) {
    if (count >= 2) break;
    count += markCount(child);
  }
  return count;
}

class Painter {
 public:
  Painter(cairo_t* context, ColorScheme scheme, double displayScale, PangoTextMeasurer& measurer)
      : cr_(context), scheme_(scheme), displayScale_(displayScale), measurer_(measurer) {}

  void draw(const LayoutNode& node) {
    std::visit([&](const auto& item) { drawItem(item, node); }, node.item);
  }

 private:
  void drawChildren(const LayoutNode& node) {
    for (const LayoutNode& child : node.children) draw(child);
  }

  void setColor(const Color& color) { setColor(resolvedColor(color, scheme_)); }
  void setColor(const SRGBColor& color) {
    cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.opacity * alpha_);
  }

  // A fill of the clip frame being left out is the clip's shape.
  void fillRect(const Rect& rect) {
    if (unclipped_ && unclipped_->frame == rect) {
      tracePath(cr_, roundedRectanglePath(rect, unclipped_->shape));
    } else {
      cairo_rectangle(cr_, rect.minX(), rect.minY(), rect.size.width, rect.size.height);
    }
    cairo_fill(cr_);
  }

  // A length on the device pixel grid.
  double snapped(double length) const { return std::round(length * displayScale_) / displayScale_; }

  void drawItem(const item::Stack&, const LayoutNode& node) { drawChildren(node); }
  void drawItem(const item::Spacer&, const LayoutNode&) {}
  void drawItem(const item::Padding&, const LayoutNode& node) { drawChildren(node); }
  void drawItem(const item::Frame&, const LayoutNode& node) { drawChildren(node); }

  void drawItem(const item::Text& text, const LayoutNode& node) {
    if (text.text.empty()) return;
    const std::vector<PangoLayout*> paragraphs = measurer_.paragraphs(
        text.text, text.font, text.wrapWidth.value_or(std::numeric_limits<double>::infinity()), text.lineLimit);
    // The paragraphs one under the other, lined up as Pango lines up the lines of one layout:
    // the leftmost line at the frame's left edge, or, set flush right, every line at its right.
    double left = std::numeric_limits<double>::infinity();
    for (PangoLayout* paragraph : paragraphs) left = std::min(left, layoutOrigin(paragraph).x);
    setColor(text.color);
    double top = node.frame.minY();
    for (PangoLayout* paragraph : paragraphs) {
      PangoRectangle logical;
      pango_layout_get_extents(paragraph, nullptr, &logical);
      const double right = static_cast<double>(logical.x + logical.width) / PANGO_SCALE;
      const double x = pango_layout_get_alignment(paragraph) == PANGO_ALIGN_RIGHT ? node.frame.maxX() - right
                                                                                  : node.frame.minX() - left;
      cairo_move_to(cr_, x, top - static_cast<double>(logical.y) / PANGO_SCALE);
      pango_cairo_show_layout(cr_, paragraph);
      top += static_cast<double>(logical.height) / PANGO_SCALE;
    }
  }

  void drawItem(const item::Symbol& symbol, const LayoutNode& node) {
    if (!symbol.symbol) return;
    setColor(symbol.color);
    drawSymbol(cr_, *symbol.symbol, node.frame, symbol.font);
  }

  // A hairline on whole device pixels, so it stays one crisp pixel wide.
  void drawItem(const item::Divider& divider, const LayoutNode& node) {
    const double pixel = 1 / displayScale_;
    setColor(separatorColor(scheme_));
    const Rect& frame = node.frame;
    if (divider.axis == Axis::horizontal) {
      fillRect({{frame.minX(), snapped(frame.minY())}, {frame.size.width, pixel}});
    } else {
      fillRect({{snapped(frame.minX()), frame.minY()}, {pixel, frame.size.height}});
    }
  }

  void drawItem(const item::Circle& circle, const LayoutNode& node) {
    const Rect square = circleRect(node.frame);
    setColor(circle.fill);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, square.minX() + square.size.width / 2, square.minY() + square.size.height / 2, square.size.width / 2,
              0, 2 * std::numbers::pi);
    cairo_fill(cr_);
  }

  void drawItem(const item::Fill& fill, const LayoutNode& node) {
    setColor(fill.color);
    fillRect(node.frame);
  }

  void drawItem(const item::LinearGradient& gradient, const LayoutNode& node) {
    const Rect& frame = node.frame;
    const auto at = [&](UnitPoint point) {
      return Point{frame.minX() + point.x * frame.size.width, frame.minY() + point.y * frame.size.height};
    };
    const Point start = at(gradient.startPoint);
    const Point end = at(gradient.endPoint);
    const CairoPattern pattern(cairo_pattern_create_linear(start.x, start.y, end.x, end.y), "creating a gradient");
    const std::vector<Color>& colors = gradient.gradient.colors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
      // Stops spread evenly from the start (the first colour) to the end (the last).
      const double offset = colors.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
      const SRGBColor color = resolvedColor(colors[i], scheme_);
      cairo_pattern_add_color_stop_rgba(pattern.get(), offset, color.red, color.green, color.blue,
                                        color.opacity * alpha_);
    }
    if (colors.empty()) return;
    cairo_set_source(cr_, pattern.get());
    fillRect(frame);
  }

  void drawItem(const item::Background& background, const LayoutNode& node) {
    setColor(background.color);
    fillRect(node.frame);
    drawChildren(node);
  }

  void drawItem(const item::Clip& clip, const LayoutNode& node) {
    std::vector<const LayoutNode*> children;
    for (const LayoutNode& child : node.children) children.push_back(&child);
    drawClipped(node.frame, clip.shape, children);
  }

 public:
  // `trees`, one over the other, inside `shape` set in `frame`. A clip costs a mask for
  // everything drawn inside it; a widget, card or badge whose contents keep clear of its
  // corners needs none: its background is filled in the clip's shape instead.
  void drawClipped(const Rect& frame, const RoundedRectangle& shape, const std::vector<const LayoutNode*>& trees) {
    const bool fits = std::all_of(trees.begin(), trees.end(),
                                  [&](const LayoutNode* tree) { return fitsInside(*tree, frame, shape); });
    if (fits) {
      const std::optional<UnclippedShape> outer = unclipped_;
      unclipped_ = UnclippedShape{frame, shape};
      for (const LayoutNode* tree : trees) draw(*tree);
      unclipped_ = outer;
      return;
    }
    CairoSavedState saved(cr_);
    tracePath(cr_, roundedRectanglePath(frame, shape));
    cairo_clip(cr_);
    for (const LayoutNode* tree : trees) draw(*tree);
  }

 private:
  void drawItem(const item::Opacity& opacity, const LayoutNode& node) {
    if (opacity.opacity <= 0) return;
    if (opacity.opacity >= 1) {
      drawChildren(node);
      return;
    }
    const double outer = alpha_;
    if (markCount(node) < 2) {
      alpha_ *= opacity.opacity;
      drawChildren(node);
      alpha_ = outer;
      return;
    }
    // The subtree as one layer, so that its overlapping parts do not blend with each other.
    alpha_ = 1;
    cairo_push_group(cr_);
    drawChildren(node);
    {
      const CairoPattern layer(cairo_pop_group(cr_), "drawing a layer");
      cairo_set_source(cr_, layer.get());
      cairo_paint_with_alpha(cr_, opacity.opacity * outer);
      // Let go of the layer at once, while the surface it was drawn for is still open.
      cairo_set_source_rgb(cr_, 0, 0, 0);
    }
    alpha_ = outer;
  }

  cairo_t* cr_;
  ColorScheme scheme_;
  double displayScale_;
  PangoTextMeasurer& measurer_;
  double alpha_ = 1;  // the opacity of the layer being drawn into, for single marks
  struct UnclippedShape {
    Rect frame;
    RoundedRectangle shape;
  };
  std::optional<UnclippedShape> unclipped_;  // a clip left out, for the fills of its frame
};

}  // namespace

void drawLayout(cairo_t* context, const LayoutNode& root, ColorScheme scheme, double displayScale,
                PangoTextMeasurer& measurer) {
  Painter(context, scheme, displayScale, measurer).draw(root);
}

void drawClippedLayouts(cairo_t* context, const Rect& frame, const RoundedRectangle& shape,
                        const std::vector<const LayoutNode*>& trees, ColorScheme scheme, double displayScale,
                        PangoTextMeasurer& measurer) {
  Painter(context, scheme, displayScale, measurer).drawClipped(frame, shape, trees);
}

}  // namespace olvero
