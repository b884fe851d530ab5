/*
 * Builds view trees with the fluent builder and checks them in five ways: as an outline, as JSON,
 * compared as values, by the order of their modifiers, and by how stackChildren flattens a stack's
 * children. sampleTree combines stacks, texts, an image, shapes, ForEach, when and many modifiers,
 * so one tree serves both printers and equality. Conditional children are dropped at build time,
 * and ForEach stays one node until stackChildren expands it. Colour JSON is checked on its own for
 * names, components, clamping and scaled opacity.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/views/ViewBuilder.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"
#include "support/CountedKey.h"

namespace olvero {
namespace {

// The id is what ForEach lists under "ids" in the outline; the title becomes the row's text.
struct Item {
  std::string id;
  std::string title;
};

using testing::moreKey;

// Every node kind and every modifier form, in the shapes the widgets use them.
View sampleTree() {
  // The second title holds quotes, so both printers must escape them.
  const std::vector<Item> items = {{"a", "Buy milk"}, {"b", "Call \"Mum\""}};
  return VStack({.alignment = HorizontalAlignment::leading, .spacing = 3},
                {
                    HStack({.alignment = VerticalAlignment::center},
                           {
                               Image("bell.fill")
                                   .font(Font::system(12, Font::Weight::semibold))
                                   .foregroundColor(Color::orange()),
                               Text(LocalizedStringKey("Reminders")).font(Font::system(14, Font::Weight::medium)),
                               Spacer(),
                               Color::green(),
                           }),
                    ForEach(items, &Item::id,
                            [](const Item& item) {
                              // Each element yields a row and, only for "a", a Divider. A when
                              // with a false condition adds nothing, so "b" has no divider in
                              // either printout.
                              return ViewList{
                                  HStack({.alignment = VerticalAlignment::center, .spacing = 6},
                                         {
                                             Circle()
                                                 .fill(Color::gray())
                                                 .frame({.width = 6, .height = 6, .alignment = Alignment::center}),
                                             Text(item.title)
                                                 .font(Font::system(13))
                                                 .lineLimit(2)
                                                 .foregroundColor(Color::srgb(74 / 255.0, 144 / 255.0, 217 / 255.0)),
                                         })
                                      .padding(EdgeSet::vertical, 2),
                                  when(item.id == "a", Divider().opacity(0.3)),
                              };
                            }),
                    Text(moreKey(4)).padding(EdgeSet::top, 2.5),
                    Spacer(0),
                })
      .padding(EdgeSet::all, 4)
      .padding(EdgeSet::horizontal, 6)
      .background(Color::white().opacity(0.1))
      .clipShape({.cornerRadius = 8, .style = RoundedCornerStyle::continuous})
      .frame({.maxWidth = kInfinity, .maxHeight = kInfinity, .alignment = Alignment::center})
      .widgetURL(*URL::fromString("olvero://widget/reminders"))
      .containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                           LinearGradient(Gradient{{Color::srgb(1, 0.5, 0), Color::srgb(0, 0, 0, 0.5)}}, UnitPoint::top,
                                          UnitPoint::bottom));
}

TEST(ViewTree, PrintsAsOutline) {
  // Each node prints its children first, then its modifiers one per line at its children's depth,
  // in the order applied. A Text from a key shows its interpolation, while a Text from a
  // std::string prints as verbatim. ForEach prints its ids and then the views of every element.
  EXPECT_EQ(toOutline(sampleTree()), R"(VStack(alignment: .leading, spacing: 3)
  HStack(alignment: .center)
    Image(systemName: "bell.fill")
      .font(.system(size: 12, weight: .semibold))
      .foregroundColor(.orange)
    Text("Reminders")
      .font(.system(size: 14, weight: .medium))
    Spacer()
    Color.green
  ForEach(ids: ["a", "b"])
    HStack(alignment: .center, spacing: 6)
      Circle().fill(.gray)
        .frame(width: 6, height: 6, alignment: .center)
      Text(verbatim: "Buy milk")
        .font(.system(size: 13))
        .lineLimit(2)
        .foregroundColor(Color(srgb: "#4A90D9FF"))
      .padding(.vertical, 2)
    Divider()
      .opacity(0.3)
    HStack(alignment: .center, spacing: 6)
      Circle().fill(.gray)
        .frame(width: 6, height: 6, alignment: .center)
      Text(verbatim: "Call \"Mum\"")
        .font(.system(size: 13))
        .lineLimit(2)
        .foregroundColor(Color(srgb: "#4A90D9FF"))
      .padding(.vertical, 2)
  Text("+\(4) more")
    .padding(.top, 2.5)
  Spacer(minLength: 0)
  .padding(.all, 4)
  .padding(.horizontal, 6)
  .background(.white.opacity(0.1))
  .clipShape(RoundedRectangle(cornerRadius: 8, style: .continuous))
  .frame(maxWidth: .infinity, maxHeight: .infinity, alignment: .center)
  .widgetURL("olvero://widget/reminders")
  .containerBackground(for: .widget, alignment: .center)
    LinearGradient(gradient: Gradient(colors: [Color(srgb: "#FF8000FF"), Color(srgb: "#00000080")]), startPoint: .top, endPoint: .bottom)
)");
}

TEST(ViewTree, PrintsAsJson) {
  // Parsed and printed again, so that the expectation can be laid out by hand while key order
  // and the form of every number ("6", not "6.0") still count.
  const auto expected = nlohmann::ordered_json::parse(R"(
{"type": "VStack", "alignment": "leading", "spacing": 3, "children": [
  {"type": "HStack", "alignment": "center", "spacing": null, "children": [
    {"type": "Image", "systemName": "bell.fill", "modifiers": [{"font": {"size": 12, "weight": "semibold"}}, {"foregroundColor": {"name": "orange"}}]},
    {"type": "Text", "text": "Reminders", "key": "Reminders", "modifiers": [{"font": {"size": 14, "weight": "medium"}}]},
    {"type": "Spacer", "minLength": null, "modifiers": []},
    {"type": "Color", "name": "green", "modifiers": []}
  ], "modifiers": []},
  {"type": "ForEach", "children": [
    {"type": "HStack", "alignment": "center", "spacing": 6, "children": [
      {"type": "Circle", "fill": {"name": "gray"}, "modifiers": [{"frame": {"width": 6, "height": 6, "alignment": "center"}}]},
      {"type": "Text", "text": "Buy milk", "modifiers": [{"font": {"size": 13}}, {"lineLimit": 2}, {"foregroundColor": {"srgb": "#4A90D9FF"}}]}
    ], "modifiers": [{"padding": {"edges": "vertical", "length": 2}}]},
    {"type": "Divider", "modifiers": [{"opacity": 0.3}]},
    {"type": "HStack", "alignment": "center", "spacing": 6, "children": [
      {"type": "Circle", "fill": {"name": "gray"}, "modifiers": [{"frame": {"width": 6, "height": 6, "alignment": "center"}}]},
      {"type": "Text", "text": "Call \"Mum\"", "modifiers": [{"font": {"size": 13}}, {"lineLimit": 2}, {"foregroundColor": {"srgb": "#4A90D9FF"}}]}
    ], "modifiers": [{"padding": {"edges": "vertical", "length": 2}}]}
  ], "modifiers": []},
  {"type": "Text", "text": "+4 more", "key": "+%lld more", "modifiers": [{"padding": {"edges": "top", "length": 2.5}}]},
  {"type": "Spacer", "minLength": 0, "modifiers": []}
], "modifiers": [
  {"padding": {"edges": "all", "length": 4}},
  {"padding": {"edges": "horizontal", "length": 6}},
  {"background": {"name": "white", "opacity": 0.1}},
  {"clipShape": {"type": "RoundedRectangle", "cornerRadius": 8, "style": "continuous"}},
  {"frame": {"maxWidth": "infinity", "maxHeight": "infinity", "alignment": "center"}},
  {"widgetURL": "olvero://widget/reminders"},
  {"containerBackground": {"placement": "widget", "alignment": "center", "content": {"type": "LinearGradient", "colors": [{"srgb": "#FF8000FF"}, {"srgb": "#00000080"}], "startPoint": "top", "endPoint": "bottom", "modifiers": []}}}
]}
)");
  // Unset values print as null, as the HStack's spacing and the first Spacer's minLength show. A
  // Text from a std::string has no "key" field.
  EXPECT_EQ(toJson(sampleTree()).dump(2), expected.dump(2));

  const LocalizationTable french{{{"+%lld more", "%lld de plus"}}};
  // Given a table, toJson writes the translated, filled-in string into "text".
  EXPECT_EQ(toJson(Text(moreKey(4)), french)["text"], "4 de plus");
}

TEST(ViewTree, ComparesAsAValue) {
  // Two separate builds compare equal, so equality goes by structure and values, not identity.
  EXPECT_EQ(sampleTree(), sampleTree());
  const View base = sampleTree();
  // sampleTree already has a containerBackground. Applying another appends a second modifier
  // rather than replacing the first, as the size check shows.
  const View changed = sampleTree().containerBackground(ContainerBackgroundPlacement::widget, Alignment::center,
                                                        Color::windowBackground());
  EXPECT_NE(base, changed);
  EXPECT_EQ(base.modifiers.size() + 1, changed.modifiers.size());  // a fluent call leaves its source alone
}

TEST(ViewTree, KeepsModifiersInTheOrderApplied) {
  const View paddedThenFilled = Text(std::string("x")).padding(EdgeSet::all, 4).background(Color::white());
  const View filledThenPadded = Text(std::string("x")).background(Color::white()).padding(EdgeSet::all, 4);
  // Modifier order is part of the value: the same two modifiers in the other order make a
  // different view.
  EXPECT_NE(paddedThenFilled, filledThenPadded);
  ASSERT_EQ(filledThenPadded.modifiers.size(), 2u);
  // Index 0 holds the first modifier applied.
  EXPECT_TRUE(std::holds_alternative<modifier::Background>(filledThenPadded.modifiers[0]));
  EXPECT_TRUE(std::holds_alternative<modifier::Padding>(filledThenPadded.modifiers[1]));
  EXPECT_EQ(toOutline(filledThenPadded), R"(Text(verbatim: "x")
  .background(.white)
  .padding(.all, 4)
)");
}

TEST(ViewTree, ConditionalChildIsLeftOutWhileItsConditionFails) {
  // This records whether the lazy builder ever ran.
  bool built = false;
  const View stack = VStack({}, {
                                    when(false, Divider()),
                                    when(false,
                                         [&] {
                                           built = true;
                                           return Divider();
                                         }),
                                    when(true, Spacer()),
                                    true ? Text(std::string("one")) : Text(std::string("other")),
                                });
  EXPECT_FALSE(built);
  // Failed whens leave no child at all, not an empty placeholder, so only two children remain.
  EXPECT_EQ(std::get<node::VStack>(stack.node).children, (std::vector<View>{Spacer(), Text(std::string("one"))}));
}

TEST(ViewTree, StackLaysOutTheViewsOfEachElementAsItsOwnChildren) {
  const std::vector<Item> items = {{"a", "A"}, {"b", "B"}};
  const auto rowAndDivider = [](const Item& item) {
    return ViewList{Text(item.title), when(item.id == "a", Divider())};
  };
  // A ForEach over one item whose builder returns another ForEach, to check that nesting flattens
  // fully.
  const View nested = ForEach(std::vector<Item>{{"c", "C"}}, &Item::id, [&](const Item& item) {
    return ForEach(std::vector<Item>{item}, &Item::id, rowAndDivider);
  });
  const View stack = VStack({}, {
                                    Text(std::string("header")),
                                    ForEach(items, &Item::id, rowAndDivider).opacity(0.5),
                                    nested,
                                });
  const std::vector<View>& described = std::get<node::VStack>(stack.node).children;
  ASSERT_EQ(described.size(), 3u);  // the description keeps each ForEach as one node

  // stackChildren expands each ForEach into its elements' views in order, and leaves out the false
  // whens. It adds the ForEach's own modifiers to every view it yields, so A, its Divider and B
  // each get opacity 0.5. The nested ForEach collapses so that "C" appears directly.
  const std::vector<View> expected = {
      Text(std::string("header")), Text(std::string("A")).opacity(0.5),
      Divider().opacity(0.5),      Text(std::string("B")).opacity(0.5),
      Text(std::string("C")),
  };
  EXPECT_EQ(stackChildren(described), expected);
}

TEST(ColorJson, NamedOrFromComponentsWithScaledOpacity) {
  struct Case {
    const char* name;
    Color color;
    const char* json;
  };
  const Case cases[] = {
      {"named", Color::secondary(), R"({"name":"secondary"})"},
      {"window background", Color::windowBackground(), R"({"name":"windowBackground"})"},
      {"named, scaled", Color::white().opacity(0.1), R"({"name":"white","opacity":0.1})"},
      {"scaled twice", Color::gray().opacity(0.5).opacity(0.5), R"({"name":"gray","opacity":0.25})"},
      {"scaled to nothing", Color::green().opacity(0), R"({"name":"green","opacity":0})"},
      {"components", Color::srgb(74 / 255.0, 144 / 255.0, 217 / 255.0), R"({"srgb":"#4A90D9FF"})"},
      {"components round to nearest", Color::srgb(0.5, 0.502, 0.998, 128 / 255.0), R"({"srgb":"#8080FE80"})"},
      {"components clamp", Color::srgb(-0.2, 1.3, 0), R"({"srgb":"#00FF00FF"})"},
      {"components, scaled", Color::srgb(1, 1, 1, 0.5).opacity(0.7), R"({"srgb":"#FFFFFF80","opacity":0.7})"},
  };
  for (const Case& c : cases) {
    // dump() without an indent gives compact JSON, which is why the expectations have no spaces.
    EXPECT_EQ(toJson(c.color).dump(), c.json) << c.name;
  }
}

}  // namespace
}  // namespace olvero
