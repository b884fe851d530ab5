/*
 * Registers the render and gallery subcommands. Each command keeps its parsed options in a
 * RenderArguments or GalleryArguments that its callback shares. When the command runs, it loads
 * the catalog, builds the view tree with widgetView, draws it through the renderer module (loaded
 * on first use), and writes each result with writeOutputFile. Both commands use the same --scale
 * option and its 1-to-3 check.
 */
#include "host/RenderCommands.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "host/CommandError.h"
#include "host/GalleryPage.h"
#include "host/OutputFile.h"
#include "host/RendererModule.h"
#include "host/ViewCommands.h"

namespace olvero {
namespace {

// Used by both commands when --scale is not given.
constexpr double kDefaultScale = 2;
// A fractional scale is a monitor's (1.25, 1.5), and the desktop host draws at it where the
// compositor shows a buffer pixel for pixel: the same picture, to compare.
constexpr double kSmallestScale = 1;
constexpr double kLargestScale = 3;
// The gallery draws each family once per scheme, light first: a widget with three families gives
// six pictures.
constexpr ColorScheme kGallerySchemes[] = {ColorScheme::light, ColorScheme::dark};

struct RenderArguments {
  ViewOptions view;
  double scale = kDefaultScale;
  std::string output;
};

struct GalleryArguments {
  std::string folder;
  bool placeholder = false;
  double scale = kDefaultScale;
};

void addScaleOption(CLI::App& command, double& scale) {
  command.add_option("--scale", scale, "Device pixels per point of a PNG: from 1 to 3, such as 1.5")
      ->default_val(kDefaultScale)
      ->check(CLI::Validator(
          [](const std::string& text) {
            double value = 0;
            // from_chars must consume the whole text: "1.5" passes, while "1.5x" and " 1.5" fail
            // the end check. "nan" parses but fails both bounds, and "inf" fails the upper one.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            const bool number = error == std::errc() && end == text.data() + text.size();
            return number && value >= kSmallestScale && value <= kLargestScale
                       ? std::string()
                       : "'" + text + "' is not a scale from 1 to 3";
          },
          "SCALE"));
}

void render(const RenderArguments& arguments, const std::vector<WidgetConfiguration>& widgets,
            const DefaultsLocation& store, const LocaleChoice& locale) {
  // Loaded in the callback, after parsing, so a --locale option has already replaced the
  // environment's choice.
  const Localization localization = locale.load(catalogFolders());
  const View tree = widgetView(arguments.view, widgets, store, localization);
  const EnvironmentValues environment = localization.environment(arguments.view.scheme, arguments.view.request.family);
  // The -o validator only accepts paths ending in .png or .svg, so the format is always known
  // here.
  const RenderOptions options{
      .scale = arguments.scale, .format = *imageFormatForPath(arguments.output), .localization = localization.table};
  // The first draw loads the renderer module, which throws CommandError when none is usable. The
  // output file is only touched once the picture exists.
  writeOutputFile(arguments.output, RendererModule::get().renderWidget(tree, environment, options).bytes);
}

// Every picture is written before the page that shows them, so a page never names a picture
// that failed; each file replaces its earlier version only once it is whole.
void drawGallery(const GalleryArguments& arguments, const std::vector<WidgetConfiguration>& widgets,
                 const DefaultsLocation& store, const LocaleChoice& locale) {
  const Localization localization = locale.load(catalogFolders());
  const std::filesystem::path folder = arguments.folder;
  std::error_code error;
  // An existing folder is not an error; only a failure to make one is.
  std::filesystem::create_directories(folder, error);
  if (error) throw CommandError(folder.string() + ": cannot make the folder: " + error.message());
  const RendererModule& renderer = RendererModule::get();
  // Gallery pictures are always PNG, whatever the scale.
  const RenderOptions options{.scale = arguments.scale, .format = ImageFormat::png, .localization = localization.table};
  const auto shown = [&](const std::string& key) {
    return localizedString(LocalizedStringKey(key), localization.table);
  };
  std::vector<GalleryWidget> page;
  for (const WidgetConfiguration& widget : widgets) {
    // The page shows the name and description through the catalog, in the same language as the
    // pictures.
    GalleryWidget& entries = page.emplace_back(GalleryWidget{shown(widget.displayName), shown(widget.description), {}});
    for (const WidgetFamily family : widget.supportedFamilies) {
      for (const ColorScheme scheme : kGallerySchemes) {
        // Asked as the platform's gallery asks: a preview, which a provider may answer differently.
        ViewOptions view;
        view.request.kind = widget.kind;
        view.request.family = family;
        view.request.isPreview = true;
        view.scheme = scheme;
        view.placeholder = arguments.placeholder;
        // A failing draw throws CommandError and stops the gallery: pictures already written stay,
        // and index.html is not rewritten.
        const WidgetPicture picture = renderer.renderWidget(widgetView(view, widgets, store, localization),
                                                            localization.environment(scheme, family), options);
        GalleryPicture& entry = entries.pictures.emplace_back(
            GalleryPicture{family, scheme, galleryPictureFile(widget.kind, family, scheme), picture.size});
        writeOutputFile(folder / entry.file, picture.bytes);
      }
    }
  }
  // Written last, after every picture, so the page it replaces stays until all the pictures are
  // whole.
  writeOutputFile(folder / "index.html", galleryPage(page, arguments.placeholder, localization));
}

void addRenderCommand(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                      const LocaleChoice& locale) {
  // Shared with the callback so the parsed values outlive this function. widgets, store and locale
  // are captured by reference, so they must outlive the app's parse.
  auto arguments = std::make_shared<RenderArguments>();
  CLI::App* command = app.add_subcommand("render", "Draw the widget for an entry as a PNG or SVG file");
  addViewOptions(*command, arguments->view, widgets);
  addScaleOption(*command, arguments->scale);
  command->add_option("-o,--output", arguments->output, "The image file to write: FILE.png or FILE.svg")
      ->required()
      ->check(CLI::Validator(
          [](const std::string& path) {
            return imageFormatForPath(path) ? std::string() : "'" + path + "' must end in .png or .svg";
          },
          "FILE"));
  command->callback([&widgets, &store, &locale, arguments] { render(*arguments, widgets, store, locale); });
}

void addGalleryCommand(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                       const LocaleChoice& locale) {
  auto arguments = std::make_shared<GalleryArguments>();
  CLI::App* command =
      app.add_subcommand("gallery", "Draw every widget in every size and both schemes, with an index.html");
  command->add_option("-o,--output", arguments->folder, "The folder to write into (made if missing)")->required();
  // When set, each view asks for placeholder entries, and the page is told so too.
  command->add_flag("--placeholder", arguments->placeholder, "Show the placeholder entries instead of the store's");
  addScaleOption(*command, arguments->scale);
  command->callback([&widgets, &store, &locale, arguments] { drawGallery(*arguments, widgets, store, locale); });
}

}  // namespace

// render is added before gallery, which also sets their order in the help output.
void addRenderCommands(CLI::App& app, const std::vector<WidgetConfiguration>& widgets, const DefaultsLocation& store,
                       const LocaleChoice& locale) {
  addRenderCommand(app, widgets, store, locale);
  addGalleryCommand(app, widgets, store, locale);
}

}  // namespace olvero
