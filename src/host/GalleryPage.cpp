/*
 * Builds the gallery's HTML page by cutting named fragments out of the built-in template and
 * filling their {{name}} holes. Figures go into scheme rows, scheme rows into widget sections, and
 * sections into the page. Text from widgets and localization is HTML-escaped before it fills a
 * hole, while fragments already built are inserted as they are. The page's fixed labels are looked
 * up through the localization's table.
 */
#include "host/GalleryPage.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "host/GalleryPageTemplate.h"
#include "host/GalleryTexts.h"

namespace olvero {
namespace {

// This order fixes the order of scheme rows in every section: light, then dark.
constexpr ColorScheme kSchemes[] = {ColorScheme::light, ColorScheme::dark};

// Each character is handled once, so nothing is escaped twice: `a<b & "c"` becomes `a&lt;b &amp;
// &quot;c&quot;`.
std::string escapedHtml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// The template's fragment `name`: the text after its marker line up to the next marker or the end.
std::string_view fragment(std::string_view name) {
  constexpr std::string_view kMarker = "<!-- fragment: ";
  // The marker includes the closing " -->" and the newline, so a name only matches a marker with
  // exactly that name.
  const std::string marker = std::string(kMarker) + std::string(name) + " -->\n";
  const std::size_t start = kGalleryPageTemplate.find(marker);
  // The template is part of the build: a missing fragment is a fault of the tool itself.
  if (start == std::string_view::npos)
    throw std::logic_error("GalleryPage.html has no fragment '" + std::string(name) + "'");
  const std::string_view rest = kGalleryPageTemplate.substr(start + marker.size());
  // If no later marker exists, find returns npos and the fragment runs to the end of the template.
  return rest.substr(0, rest.find(kMarker));
}

// `pattern` with each "{{name}}" hole replaced by its value, which is inserted as it is.
std::string filledIn(std::string_view pattern,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  std::string out;
  while (true) {
    const std::size_t open = pattern.find("{{");
    if (open == std::string_view::npos) break;
    const std::size_t close = pattern.find("}}", open);
    // The hole's name is the text between the braces, with no trimming.
    const std::string_view name = pattern.substr(open + 2, close - open - 2);
    out.append(pattern.substr(0, open));
    bool filled = false;
    for (const auto& [hole, value] : values) {
      if (hole == name) {
        out.append(value);
        filled = true;
      }
    }
    // A hole with no value throws; values that no hole names are ignored.
    if (!filled) throw std::logic_error("GalleryPage.html: nothing fills {{" + std::string(name) + "}}");
    // Scanning resumes after the hole, so an inserted value is never searched for holes itself.
    pattern.remove_prefix(close + 2);
  }
  // The text after the last hole is appended as it is.
  out.append(pattern);
  return out;
}

const char* schemeLabel(ColorScheme scheme) {
  // Every scheme other than dark is labelled as light.
  return scheme == ColorScheme::dark ? gallery_text::kDark : gallery_text::kLight;
}

std::string label(std::string_view key, const Localization& localization) {
  return localizedString(LocalizedStringKey(std::string(key)), localization.table);
}

std::string figureHtml(const GalleryWidget& widget, const GalleryPicture& picture, const Localization& localization) {
  const std::string family = label(sizeLabel(picture.family), localization);
  const std::string scheme = label(schemeLabel(picture.scheme), localization);
  // Sizes are rounded to whole points with lround, which rounds halves away from zero, so 169.5
  // becomes 170.
  return filledIn(fragment("figure"), {{"file", escapedHtml(picture.file)},
                                       {"width", std::to_string(std::lround(picture.size.width))},
                                       {"height", std::to_string(std::lround(picture.size.height))},
                                       {"alt", escapedHtml(widget.displayName + ", " + family + ", " + scheme)},
                                       {"caption", escapedHtml(family + " · " + scheme)}});
}

std::string sectionHtml(const GalleryWidget& widget, const Localization& localization) {
  std::string schemes;
  for (const ColorScheme scheme : kSchemes) {
    std::string figures;
    // Pictures keep their given order within a row. A scheme with no pictures still gets its
    // scheme fragment, with no figures in it.
    for (const GalleryPicture& picture : widget.pictures) {
      if (picture.scheme == scheme) figures += figureHtml(widget, picture, localization);
    }
    schemes += filledIn(fragment("scheme"), {{"scheme", toString(scheme)}, {"figures", figures}});
  }
  return filledIn(fragment("section"), {{"displayName", escapedHtml(widget.displayName)},
                                        {"description", escapedHtml(widget.description)},
                                        {"schemes", schemes}});
}

}  // namespace

std::string galleryPictureFile(const std::string& kind, WidgetFamily family, ColorScheme scheme) {
  // Kind, short family name and scheme name joined by hyphens, with ".png" appended.
  return kind + "-" + std::string(shortName(family)) + "-" + std::string(toString(scheme)) + ".png";
}

std::string galleryPage(const std::vector<GalleryWidget>& widgets, bool placeholder, const Localization& localization) {
  std::string sections;
  for (const GalleryWidget& widget : widgets) sections += sectionHtml(widget, localization);
  // placeholder chooses which description key the page shows.
  const std::string description =
      label(placeholder ? gallery_text::kPlaceholderEntries : gallery_text::kStoredEntries, localization);
  const bool rightToLeft = localization.layoutDirection == LayoutDirection::rightToLeft;
  // The dir attribute is written only for right-to-left layouts; otherwise the hole is left empty.
  return filledIn(fragment("page"), {{"language", escapedHtml(localization.language)},
                                     {"direction", rightToLeft ? " dir=\"rtl\"" : ""},
                                     {"heading", escapedHtml(label(gallery_text::kHeading, localization))},
                                     {"description", escapedHtml(description)},
                                     {"sections", sections}});
}

}  // namespace olvero
