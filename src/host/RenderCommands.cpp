#include "host/RenderCommands.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "host/CommandError.h"
#include "host/GalleryTexts.h"
#include "host/RendererModule.h"
#include "host/ViewCommands.h"

namespace olvero {
namespace {

constexpr int kDefaultScale = 2;

void addScaleOption(CLI::App& command, int& scale) {
  command.add_option("--scale", scale, "Device pixels per point of a PNG: 1, 2 or 3")
      ->default_val(kDefaultScale)
      ->check(CLI::Validator(
          [](const std::string& text) {
            return text == "1" || text == "2" || text == "3" ? std::string() : "'" + text + "' is not 1, 2 or 3";
          },
          "SCALE"));
}

// "small", "medium", "large": the family's name after "system", in lower case.
std::string familyName(WidgetFamily family) {
  constexpr std::string_view kPrefix = "system";
  std::string name(toString(family).substr(kPrefix.size()));
  name.front() = static_cast<char>(name.front() - 'A' + 'a');
  return name;
}

// "Small", "Medium", "Large": the family's label on the gallery page, a localization key.
const char* familyLabel(WidgetFamily family) {
  switch (family) {
    case WidgetFamily::systemSmall: return gallery_text::kSmall;
    case WidgetFamily::systemMedium: return gallery_text::kMedium;
    case WidgetFamily::systemLarge: return gallery_text::kLarge;
  }
  return gallery_text::kSmall;
}

const char* schemeLabel(ColorScheme scheme) {
  return scheme == ColorScheme::dark ? gallery_text::kDark : gallery_text::kLight;
}

std::string escapedHtml(const std::string& text) {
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

constexpr ColorScheme kSchemes[] = {ColorScheme::light, ColorScheme::dark};

// "RemindersWidget-small-light.png".
std::string imageFileName(const WidgetConfiguration& widget, WidgetFamily family, ColorScheme scheme) {
  return widget.kind + "-" + familyName(family) + "-" + std::string(toString(scheme)) + ".png";
}

struct PointSize {
  long width = 0;
  long height = 0;
};

// The size in points of a PNG drawn at `scale`, read from its header (the width and height
// open the IHDR chunk, big-endian, at bytes 16 and 20), so that the page shows it at that
// size rather than one CSS pixel per device pixel.
std::optional<PointSize> pngPointSize(const std::string& png, int scale) {
  constexpr std::size_t kWidthAt = 16;
  constexpr std::size_t kHeightAt = 20;
  if (png.size() < kHeightAt + 4) return std::nullopt;
  const auto word = [&](std::size_t at) {
    long value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(png[at + i]);
    return value;
  };
  return PointSize{word(kWidthAt) / scale, word(kHeightAt) / scale};
}

// The gallery page: a section per widget with its name and description, and for each scheme
// a row of its sizes, each image shown at its size in points and labelled.
std::string galleryPage(const std::vector<WidgetConfiguration>& widgets, const std::map<std::string, PointSize>& sizes,
                        bool placeholder, const Localization& localization) {
  const auto text = [&](const std::string& key) {
    return escapedHtml(localizedString(LocalizedStringKey(key), localization.table));
  };
  const bool rightToLeft = localization.layoutDirection == LayoutDirection::rightToLeft;
  std::string page = "<!DOCTYPE html>\n<html lang=\"" + escapedHtml(localization.language) + "\"" +
                     (rightToLeft ? " dir=\"rtl\"" : "") + R"(>
<head>
<meta charset="utf-8">
<title>Olvero widgets</title>
<style>
  body { margin: 0; font-family: Inter, "DejaVu Sans", sans-serif; background: #f2f2f7; color: #1c1c1e; }
  header { padding: 24px 32px 0; }
  h1 { margin: 0 0 4px; font-size: 24px; }
  section { padding: 8px 32px 24px; }
  h2 { margin: 16px 0 2px; font-size: 20px; }
  p.description { margin: 0 0 12px; color: #6c6c70; }
  .scheme { display: flex; flex-wrap: wrap; gap: 24px; align-items: flex-end; padding: 20px; border-radius: 16px; margin-bottom: 12px; }
  .scheme.light { background: #ffffff; }
  .scheme.dark { background: #1c1c1e; color: #f2f2f7; }
  figure { margin: 0; text-align: center; }
  figcaption { margin-top: 8px; font-size: 13px; }
  img { display: block; }
</style>
</head>
<body>
<header><h1>)";
  page += text(gallery_text::kHeading) + "</h1><p class=\"description\">";
  page += text(placeholder ? gallery_text::kPlaceholderEntries : gallery_text::kStoredEntries);
  page += "</p></header>\n";
  for (const WidgetConfiguration& widget : widgets) {
    page += "<section>\n<h2>" + text(widget.displayName) + "</h2>\n<p class=\"description\">" +
            text(widget.description) + "</p>\n";
    for (const ColorScheme scheme : kSchemes) {
      const std::string schemeName(toString(scheme));
      page += "<div class=\"scheme " + schemeName + "\">\n";
      for (const WidgetFamily family : widget.supportedFamilies) {
        const std::string file = imageFileName(widget, family, scheme);
        const auto size = sizes.find(file);
        page += "  <figure><img src=\"" + escapedHtml(file) + "\"";
        if (size != sizes.end()) {
          page += " width=\"" + std::to_string(size->second.width) + "\" height=\"" +
                  std::to_string(size->second.height) + "\"";
        }
        page += " alt=\"" + text(widget.displayName) + ", " + text(familyLabel(family)) + ", " +
                text(schemeLabel(scheme)) + "\"><figcaption>" + text(familyLabel(family)) + " · " +
                text(schemeLabel(scheme)) + "</figcaption></figure>\n";
      }
      page += "</div>\n";
    }
    page += "</section>\n";
  }
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace

void addRenderCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                       const LocaleChoice& locale) {
  struct RenderArguments {
    ViewOptions view;
    int scale = kDefaultScale;
    std::string output;
  };
  auto render = std::make_shared<RenderArguments>();
  CLI::App* renderCommand = app.add_subcommand("render", "Draw the widget for an entry as a PNG or SVG file");
  addViewOptions(*renderCommand, render->view, widgets);
  addScaleOption(*renderCommand, render->scale);
  renderCommand->add_option("-o,--output", render->output, "The image file to write: FILE.png or FILE.svg")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& path) {
            return imageFormatForPath(path) ? std::string() : "'" + path + "' must end in .png or .svg";
          },
          "FILE"));
  renderCommand->callback([&widgets, &store, &locale, render] {
    const Localization localization = locale.load(catalogFolders());
    const View tree = widgetView(render->view, widgets, store, localization);
    const EnvironmentValues environment = localization.environment(render->view.scheme, render->view.request.family);
    const RenderOptions options{.scale = static_cast<double>(render->scale),
                                .format = *imageFormatForPath(render->output),
                                .localization = localization.table};
    const RendererModule& renderer = RendererModule::get();
    renderer.writeFile(render->output, renderer.renderWidget(tree, environment, options));
  });

  struct GalleryArguments {
    std::string folder;
    bool placeholder = false;
    int scale = kDefaultScale;
  };
  auto gallery = std::make_shared<GalleryArguments>();
  CLI::App* galleryCommand =
      app.add_subcommand("gallery", "Draw every widget in every size and both schemes, with an index.html");
  galleryCommand->add_option("-o,--output", gallery->folder, "The folder to write into (made if missing)")->required();
  galleryCommand->add_flag("--placeholder", gallery->placeholder,
                           "Show the placeholder entries instead of the store's");
  addScaleOption(*galleryCommand, gallery->scale);
  galleryCommand->callback([&widgets, &store, &locale, gallery] {
    const Localization localization = locale.load(catalogFolders());
    const std::filesystem::path folder = gallery->folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw CommandError(folder.string() + ": cannot make the folder: " + error.message());
    const RendererModule& renderer = RendererModule::get();
    std::map<std::string, PointSize> sizes;
    for (const WidgetConfiguration& widget : widgets) {
      for (const WidgetFamily family : widget.supportedFamilies) {
        for (const ColorScheme scheme : kSchemes) {
          ViewOptions options;
          options.request.kind = widget.kind;
          options.request.family = family;
          options.scheme = scheme;
          options.placeholder = gallery->placeholder;
          const View tree = widgetView(options, widgets, store, localization);
          const std::string file = imageFileName(widget, family, scheme);
          const std::string image = renderer.renderWidget(tree, localization.environment(scheme, family),
                                                          {.scale = static_cast<double>(gallery->scale),
                                                           .format = ImageFormat::png,
                                                           .localization = localization.table});
          if (const auto size = pngPointSize(image, gallery->scale)) sizes[file] = *size;
          renderer.writeFile(folder / file, image);
        }
      }
    }
    renderer.writeFile(folder / "index.html", galleryPage(widgets, sizes, gallery->placeholder, localization));
  });
}

}  // namespace olvero
