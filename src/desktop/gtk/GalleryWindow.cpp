#include "desktop/gtk/GalleryWindow.h"

#include <gtk/gtk.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopTexts.h"
#include "desktop/PlacementEdits.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "platform/layout/WidgetCanvas.h"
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
};

struct Gallery {
  const DesktopHostOptions* options = nullptr;
  std::vector<std::unique_ptr<Preview>> previews;
  std::unique_ptr<ColorSchemeSource> schemeSource;
  GtkWidget* message = nullptr;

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
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", current == ColorScheme::dark,
                 nullptr);
    for (auto& preview : previews) {
      const TimelineProviderContext context{.family = preview->family,
                                            .isPreview = true,
                                            .now = options->startAt ? fixedClock(*options->startAt) : systemClock(),
                                            .defaults = options->store};
      const AnyEntry entry = preview->widget->snapshot(context);
      preview->environment = EnvironmentValues{.colorScheme = current, .widgetFamily = preview->family};
      preview->view = preview->widget->content(entry, preview->environment);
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
  try {
    drawWidgetInto(context, *preview->view, preview->environment, gtk_widget_get_scale_factor(area),
                   WidgetEdge::transparent, preview->gallery->options->localization);
  } catch (const std::exception& error) {
    std::cerr << "olvero-widgets: drawing a preview: " << error.what() << '\n';
  }
  return TRUE;
}

void addChosen(GtkButton*, gpointer data) {
  const auto* preview = static_cast<const Preview*>(data);
  Gallery& gallery = *preview->gallery;
  std::string said;
  if (!gallery.options->placementFile) {
    said = "Nowhere to keep the placements: set XDG_CONFIG_HOME or HOME.";
  } else {
    LoadedPlacements loaded = loadPlacements(*gallery.options->placementFile);
    if (!loaded.document) {
      said = loaded.problem;
    } else {
      const std::string name =
          addPlacement(*loaded.document, preview->widget->kind, preview->family, std::nullopt, std::nullopt);
      const auto problem = storePlacements(*gallery.options->placementFile, *loaded.document);
      const LocalizationTable& table = gallery.options->localization;
      said = problem ? *problem
                     : localizedString(widgetAddedKey(desktopText(preview->widget->displayName, table),
                                                      familyLabel(gallery, preview->family), name),
                                       table);
    }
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
  return window;
}

}  // namespace

DesktopAnswer runGallery(const DesktopHostOptions& options) {
  if (!gtk_init_check(nullptr, nullptr)) {
    return {.status = 1,
            .out = {},
            .err =
                "desktop gallery: cannot open the display (neither WAYLAND_DISPLAY nor DISPLAY reaches a display "
                "server)"};
  }
  prepareTextDrawing();
  Gallery gallery;
  gallery.options = &options;
  if (options.scheme == SchemeChoice::system) {
    gallery.schemeSource = std::make_unique<ColorSchemeSource>([&gallery](ColorScheme) { gallery.refresh(); });
  }
  GtkWidget* window = buildWindow(gallery);
  gallery.refresh();
  gtk_widget_show_all(window);
  gtk_main();
  return {};
}

}  // namespace olvero
