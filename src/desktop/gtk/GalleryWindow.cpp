#include "desktop/gtk/GalleryWindow.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop/DesktopTexts.h"
#include "desktop/PlacementEdits.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "desktop/gtk/ToolkitDirection.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {
namespace {

struct Gallery;

// One preview: a widget in one size.
struct Preview {
  Gallery* gallery = nullptr;
  const WidgetConfiguration* widget = nullptr;
  WidgetFamily family = WidgetFamily::systemSmall;
  GtkWidget* area = nullptr;
  std::optional<View> view;
  EnvironmentValues environment;
  // The view drawn before the window showed, at one pixel per point: painted as it is while the
  // view is still the one it shows and the window's scale is 1.
  std::optional<CairoSurface> drawnAhead;
};

// A preview drawn off screen while the toolkit starts: the view, what it was evaluated in, and
// the picture.
struct DrawnAhead {
  View view;
  EnvironmentValues environment;
  CairoSurface image;
};

struct Gallery {
  const DesktopHostOptions* options = nullptr;
  std::vector<std::unique_ptr<Preview>> previews;
  std::unique_ptr<ColorSchemeSource> schemeSource;
  GtkWidget* message = nullptr;
  // Set by OLVERO_WIDGETS_GALLERY_FIRST_FRAME, for the benchmark that times the window's opening.
  bool reportFirstFrame = false;

  ColorScheme scheme() const {
    switch (options->scheme) {
      case SchemeChoice::light: return ColorScheme::light;
      case SchemeChoice::dark: return ColorScheme::dark;
      case SchemeChoice::system: break;
    }
    return schemeSource ? schemeSource->scheme() : ColorScheme::light;
  }

  // The snapshot each preview shows, asked again when the scheme changes (the content depends
  // on it).
  void refresh() {
    const ColorScheme current = scheme();
    // Set only when it changes: each setting reloads the whole theme, some tens of milliseconds.
    GtkSettings* settings = gtk_settings_get_default();
    gboolean dark = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
    if (static_cast<bool>(dark) != (current == ColorScheme::dark)) {
      g_object_set(settings, "gtk-application-prefer-dark-theme", current == ColorScheme::dark, nullptr);
    }
    for (auto& preview : previews) {
      const TimelineProviderContext context{.family = preview->family,
                                            .isPreview = true,
                                            .now = options->startAt ? fixedClock(*options->startAt) : systemClock(),
                                            .defaults = options->store};
      const AnyEntry entry = preview->widget->snapshot(context);
      preview->environment = options->environment(current, preview->family);
      preview->view = preview->widget->content(entry, preview->environment);
      preview->drawnAhead.reset();
      gtk_widget_queue_draw(preview->area);
    }
  }
};

// A size's name in the gallery's language.
std::string familyLabel(const Gallery& gallery, WidgetFamily family) {
  return desktopText(sizeLabel(family), gallery.options->localization);
}

gboolean drawPreview(GtkWidget* area, cairo_t* context, gpointer data) {
  const auto* preview = static_cast<const Preview*>(data);
  if (!preview->view) return TRUE;
  if (preview->drawnAhead && gtk_widget_get_scale_factor(area) == 1) {
    cairo_set_source_surface(context, preview->drawnAhead->get(), 0, 0);
    cairo_paint(context);
    return TRUE;
  }
  try {
    drawWidgetInto(context, *preview->view, preview->environment, gtk_widget_get_scale_factor(area),
                   WidgetEdge::transparent, preview->gallery->options->localization);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: drawing a preview: " << error.what() << '\n';
  }
  return TRUE;
}

// The end of the window's first draw, its previews included, as wall-clock microseconds on
// stderr: what the benchmark compares with a plain GTK window's first frame.
gboolean reportFirstFrame(GtkWidget* window, cairo_t*, gpointer) {
  std::cerr << "olvero-widgets: gallery: first frame at " << g_get_real_time() << " us" << std::endl;
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(reportFirstFrame), nullptr);
  return FALSE;
}

void addChosen(GtkButton*, gpointer data) {
  const auto* preview = static_cast<const Preview*>(data);
  Gallery& gallery = *preview->gallery;
  std::string said;
  if (!gallery.options->placementFile) {
    said = "Nowhere to keep the placements: set XDG_CONFIG_HOME or HOME.";
  } else {
    std::string name;
    const auto problem =
        editPlacements(*gallery.options->placementFile, [&](PlacementDocument& document) -> std::optional<std::string> {
          name = addPlacement(document, preview->widget->kind, preview->family, std::nullopt, std::nullopt);
          return std::nullopt;
        });
    const LocalizationTable& table = gallery.options->localization;
    said = problem ? *problem
                   : localizedString(widgetAddedKey(desktopText(preview->widget->displayName, table),
                                                    familyLabel(gallery, preview->family), name),
                                     table);
  }
  gtk_label_set_text(GTK_LABEL(gallery.message), said.c_str());
  std::cout << said << std::endl;
}

GtkWidget* label(const std::string& text, const char* markupFormat, float xalign) {
  GtkWidget* widget = gtk_label_new(nullptr);
  char* markup = g_markup_printf_escaped(markupFormat, text.c_str());
  gtk_label_set_markup(GTK_LABEL(widget), markup);
  g_free(markup);
  gtk_label_set_xalign(GTK_LABEL(widget), xalign);
  gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
  return widget;
}

GtkWidget* buildWindow(Gallery& gallery) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  const LocalizationTable& table = gallery.options->localization;
  gtk_window_set_title(GTK_WINDOW(window), desktopText(desktop_text::kGalleryTitle, table).c_str());
  gtk_window_set_icon_name(GTK_WINDOW(window), "olvero-widgets");
  gtk_window_set_default_size(GTK_WINDOW(window), 880, 720);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scrolled), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 28);
  g_object_set(column, "margin", 24, nullptr);
  for (const WidgetConfiguration& widget : *gallery.options->widgets) {
    GtkWidget* section = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_box_pack_start(GTK_BOX(section),
                       label(desktopText(widget.displayName, table), "<span size='large' weight='bold'>%s</span>", 0),
                       FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(section),
                       label(desktopText(widget.description, table), "<span alpha='70%%'>%s</span>", 0), FALSE, FALSE,
                       0);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 20);
    gtk_widget_set_margin_top(row, 10);
    for (const WidgetFamily family : widget.supportedFamilies) {
      auto preview = std::make_unique<Preview>();
      preview->gallery = &gallery;
      preview->widget = &widget;
      preview->family = family;
      const Size size = widgetSize(family);
      preview->area = gtk_drawing_area_new();
      gtk_widget_set_size_request(preview->area, static_cast<int>(size.width), static_cast<int>(size.height));
      g_signal_connect(preview->area, "draw", G_CALLBACK(drawPreview), preview.get());
      GtkWidget* button = gtk_button_new();
      gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
      gtk_container_add(GTK_CONTAINER(button), preview->area);
      const std::string action =
          localizedString(addWidgetKey(desktopText(widget.displayName, table), familyLabel(gallery, family)), table);
      gtk_widget_set_tooltip_text(button, action.c_str());
      atk_object_set_name(gtk_widget_get_accessible(button), action.c_str());
      g_signal_connect(button, "clicked", G_CALLBACK(addChosen), preview.get());
      GtkWidget* cell = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
      gtk_widget_set_valign(cell, GTK_ALIGN_START);
      gtk_box_pack_start(GTK_BOX(cell), button, FALSE, FALSE, 0);
      gtk_box_pack_start(GTK_BOX(cell), label(familyLabel(gallery, family), "%s", 0.5F), FALSE, FALSE, 0);
      gtk_box_pack_start(GTK_BOX(row), cell, FALSE, FALSE, 0);
      gallery.previews.push_back(std::move(preview));
    }
    gtk_box_pack_start(GTK_BOX(section), row, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(column), section, FALSE, FALSE, 0);
  }
  gallery.message = label(desktopText(desktop_text::kChoosePreview, table), "%s", 0);
  gtk_box_pack_start(GTK_BOX(column), gallery.message, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(scrolled), column);
  gtk_container_add(GTK_CONTAINER(window), scrolled);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (gallery.reportFirstFrame) g_signal_connect_after(window, "draw", G_CALLBACK(reportFirstFrame), nullptr);
  return window;
}

// Each preview drawn off screen, in the light scheme at one pixel per point, in the order of the
// window's previews (nothing where drawing fails: the window's own drawing reports it). Drawing
// them here loads the fonts and renders the glyphs while the toolkit starts, and in the light
// scheme at scale 1 the window paints these pictures instead of drawing again.
std::vector<std::optional<DrawnAhead>> drawPreviewsAhead(const DesktopHostOptions& options) {
  std::vector<std::optional<DrawnAhead>> drawn;
  for (const WidgetConfiguration& widget : *options.widgets) {
    for (const WidgetFamily family : widget.supportedFamilies) {
      const TimelineProviderContext context{.family = family,
                                            .isPreview = true,
                                            .now = options.startAt ? fixedClock(*options.startAt) : systemClock(),
                                            .defaults = options.store};
      const EnvironmentValues environment = options.environment(ColorScheme::light, family);
      try {
        if (drawn.empty()) prepareTextDrawing();
        View view = widget.content(widget.snapshot(context), environment);
        CairoSurface image = drawWidgetImage(view, environment, 1, WidgetEdge::transparent, options.localization);
        drawn.emplace_back(DrawnAhead{std::move(view), environment, std::move(image)});
      } catch (const std::exception&) {
        drawn.emplace_back(std::nullopt);
      }
    }
  }
  return drawn;
}

}  // namespace

DesktopAnswer runGallery(const DesktopHostOptions& options) {
  // As in the host: drawing is Cairo alone, so the toolkit need not probe OpenGL first.
  setenv("GDK_GL", "disable", 0);
  // The fonts and the previews' glyphs load while the toolkit connects to the display, loads its
  // theme and builds the window, and while GIO's worker thread joins the session bus that the
  // scheme is asked on: the first frame waits for the slower of the two, not for both in turn.
  // Nothing else draws with the renderer until the thread is joined.
  std::vector<std::optional<DrawnAhead>> drawn;
  std::jthread warm([&options, &drawn] { drawn = drawPreviewsAhead(options); });
  if (options.scheme == SchemeChoice::system) g_bus_get(G_BUS_TYPE_SESSION, nullptr, nullptr, nullptr);
  if (!gtk_init_check(nullptr, nullptr)) {
    return {.status = 1,
            .out = {},
            .err =
                "desktop gallery: cannot open the display (neither WAYLAND_DISPLAY nor DISPLAY reaches a display "
                "server)"};
  }
  followLayoutDirection(options);
  Gallery gallery;
  gallery.options = &options;
  gallery.reportFirstFrame = g_getenv("OLVERO_WIDGETS_GALLERY_FIRST_FRAME") != nullptr;
  // Built before the scheme is asked: by then the bus's handshake is done.
  GtkWidget* window = buildWindow(gallery);
  if (options.scheme == SchemeChoice::system) {
    gallery.schemeSource = std::make_unique<ColorSchemeSource>([&gallery](ColorScheme) { gallery.refresh(); });
  }
  gallery.refresh();
  gtk_widget_show_all(window);
  warm.join();
  for (std::size_t index = 0; index < gallery.previews.size() && index < drawn.size(); ++index) {
    Preview& preview = *gallery.previews[index];
    std::optional<DrawnAhead>& ahead = drawn[index];
    if (ahead && preview.view == ahead->view && preview.environment == ahead->environment) {
      preview.drawnAhead = std::move(ahead->image);
    }
  }
  gtk_main();
  return {};
}

}  // namespace olvero
