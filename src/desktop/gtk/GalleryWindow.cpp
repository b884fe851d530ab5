/*
 * Builds and runs the gallery window, which shows each configured widget in every size it supports
 * and adds the one clicked to the placement file. GalleryContents holds one Preview per widget and
 * size. Its refresh asks each widget for a preview snapshot in the current color scheme, builds
 * the view and queues a redraw. It runs once at construction and again on each scheme change when
 * the scheme follows the system. drawPreview paints the view, or an image drawn while the toolkit
 * started when that still matches. runGallery starts the toolkit, opens the display, builds the
 * window, hands it those images and runs GTK's main loop until the window is closed.
 */
#include "desktop/gtk/GalleryWindow.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/CallbackEdge.h"
#include "desktop/DesktopTexts.h"
#include "desktop/GlibHandles.h"
#include "desktop/PlacementEdits.h"
#include "desktop/gtk/ColorSchemeSource.h"
#include "desktop/gtk/ToolkitStart.h"
#include "platform/layout/WidgetCanvas.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/WidgetDrawing.h"

namespace olvero {

namespace {

// One preview: a widget in one size.
struct Preview {
  // Back pointer to the contents that own this preview, used by the draw and click handlers that
  // only get the Preview.
  GalleryContents* gallery = nullptr;
  const WidgetConfiguration* widget = nullptr;
  WidgetFamily family = WidgetFamily::systemSmall;
  GtkWidget* area = nullptr;
  // Empty until the first refresh; drawPreview then draws nothing.
  std::optional<View> view;
  // Kept so the drawing uses the same environment the view was built with.
  EnvironmentValues environment;
  // The view drawn before the window showed, at one pixel per point: painted as it is while the
  // view is still the one it shows and the window's scale is 1.
  std::optional<CairoSurface> drawnAhead;
};

}  // namespace

// What the window shows: its previews, the scheme they follow and the line that answers a choice.
struct GalleryContents {
  // Points to the caller's options, which must outlive the window.
  const DesktopHostOptions* options = nullptr;
  // In widget order, then in each widget's order of supported families; paintDrawnAhead matches
  // drawn images to previews by this index.
  std::vector<std::unique_ptr<Preview>> previews;
  // Only made when the scheme follows the system; otherwise null, and scheme() resolves the choice
  // without it.
  std::unique_ptr<ColorSchemeSource> schemeSource;
  GtkWidget* message = nullptr;
  // Set by OLVERO_WIDGETS_GALLERY_FIRST_FRAME, for the benchmark that times the window's opening.
  bool reportFirstFrame = false;

  ColorScheme scheme() const { return ColorSchemeSource::chosen(options->scheme, schemeSource.get()); }

  // The snapshot each preview shows, asked again when the scheme changes (the content depends
  // on it).
  void refresh() {
    const ColorScheme current = scheme();
    // Set only when it changes: each setting reloads the whole theme, some tens of milliseconds.
    GtkSettings* settings = gtk_settings_get_default();
    // Read first so the setting is written only when dark and light really differ.
    gboolean dark = FALSE;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
    if (static_cast<bool>(dark) != (current == ColorScheme::dark)) {
      g_object_set(settings, "gtk-application-prefer-dark-theme", current == ColorScheme::dark, nullptr);
    }
    for (auto& preview : previews) {
      // A fixed start time, when given, gives every preview the same clock, so repeated openings
      // show the same snapshot.
      const TimelineProviderContext context{.family = preview->family,
                                            .isPreview = true,
                                            .now = options->startAt ? fixedClock(*options->startAt) : systemClock(),
                                            .defaults = options->store};
      const AnyEntry entry = preview->widget->snapshot(context);
      preview->environment = options->environment(current, preview->family);
      preview->view = preview->widget->content(entry, preview->environment);
      // Any image drawn ahead belonged to the old view, so it is dropped and the new view is drawn
      // live.
      preview->drawnAhead.reset();
      gtk_widget_queue_draw(preview->area);
    }
  }
};

namespace {

// A size's name in the gallery's language.
std::string familyLabel(const GalleryContents& gallery, WidgetFamily family) {
  return desktopText(sizeLabel(family), gallery.options->localization);
}

// Returning TRUE stops other draw handlers; with no view yet the area stays blank.
gboolean drawPreview(GtkWidget* area, cairo_t* context, gpointer data) noexcept {
  const auto* preview = static_cast<const Preview*>(data);
  if (!preview->view) return TRUE;
  // The image drawn ahead is at one pixel per point, so it is only used at scale 1; at scale 2 the
  // view is drawn again at full resolution.
  if (preview->drawnAhead && gtk_widget_get_scale_factor(area) == 1) {
    cairo_set_source_surface(context, preview->drawnAhead->get(), 0, 0);
    cairo_paint(context);
    return TRUE;
  }
  // The handler is noexcept and called from GTK, so any exception from drawing is caught and
  // reported instead of escaping.
  try {
    drawWidgetInto(context, *preview->view, preview->environment, gtk_widget_get_scale_factor(area),
                   WidgetEdge::transparent, preview->gallery->options->localization);
  } catch (...) {
    reportCallbackFailure("drawing a preview", std::current_exception());
  }
  return TRUE;
}

// The end of the window's first draw, its previews included, as wall-clock microseconds on
// stderr: what the benchmark compares with a plain GTK window's first frame.
gboolean reportFirstFrame(GtkWidget* window, cairo_t*, gpointer) noexcept {
  std::fprintf(stderr, "olvero-widgets: gallery: first frame at %lld us\n", static_cast<long long>(g_get_real_time()));
  // Disconnected on the first call so the time is printed once; returning FALSE lets any later
  // draw handlers run.
  g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(reportFirstFrame), nullptr);
  return FALSE;
}

// Writes the new placement through editPlacements; the edit itself reports no problem, so a
// problem here comes from editPlacements, and it is shown instead of the success text with the
// placement's name.
void addChosen(const Preview* preview) {
  GalleryContents& gallery = *preview->gallery;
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
  // The outcome goes both to the window's message line and to stdout.
  gtk_label_set_text(GTK_LABEL(gallery.message), said.c_str());
  std::cout << said << std::endl;
}

void onChosen(GtkButton*, gpointer data) noexcept {
  atCallbackEdge("adding a widget", [data] { addChosen(static_cast<const Preview*>(data)); });
}

// The text is escaped into the markup format, so characters such as & or < in a name do not break
// the markup; xalign 0 is left-aligned and 0.5 centered.
GtkWidget* label(const std::string& text, const char* markupFormat, float xalign) {
  GtkWidget* widget = gtk_label_new(nullptr);
  const GText markup(g_markup_printf_escaped(markupFormat, text.c_str()));
  gtk_label_set_markup(GTK_LABEL(widget), markup.get());
  gtk_label_set_xalign(GTK_LABEL(widget), xalign);
  gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
  return widget;
}

// Nesting: window, scrolled area, column, one section per widget (name, description, row), and in
// each row one cell per size holding a flat button around the drawing area and the size's label.
GtkWidget* buildWindow(GalleryContents& gallery) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  const LocalizationTable& table = gallery.options->localization;
  gtk_window_set_title(GTK_WINDOW(window), desktopText(desktop_text::kGalleryTitle, table).c_str());
  gtk_window_set_icon_name(GTK_WINDOW(window), "olvero-widgets");
  gtk_window_set_default_size(GTK_WINDOW(window), 880, 720);
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  // Never scrolling sideways makes the scrolled window ask for the column's full width.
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
      // The size in points is truncated to whole units for the request.
      gtk_widget_set_size_request(preview->area, static_cast<int>(size.width), static_cast<int>(size.height));
      // The Preview lives on the heap, so its address stays the same after the unique_ptr moves
      // into the vector, and this pointer stays valid for the gallery's lifetime.
      g_signal_connect(preview->area, "draw", G_CALLBACK(drawPreview), preview.get());
      GtkWidget* button = gtk_button_new();
      gtk_button_set_relief(GTK_BUTTON(button), GTK_RELIEF_NONE);
      gtk_container_add(GTK_CONTAINER(button), preview->area);
      const std::string action =
          localizedString(addWidgetKey(desktopText(widget.displayName, table), familyLabel(gallery, family)), table);
      gtk_widget_set_tooltip_text(button, action.c_str());
      // The accessible name is the same action text as the tooltip, since the button shows only
      // the drawing.
      atk_object_set_name(gtk_widget_get_accessible(button), action.c_str());
      g_signal_connect(button, "clicked", G_CALLBACK(onChosen), preview.get());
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
  // Connected after the default handler, so it fires once the window and its children have drawn.
  if (gallery.reportFirstFrame) g_signal_connect_after(window, "draw", G_CALLBACK(reportFirstFrame), nullptr);
  return window;
}

}  // namespace

GalleryWindow::GalleryWindow(const DesktopHostOptions& options, std::function<void()> onClosed)
    : gallery_(std::make_unique<GalleryContents>()), onClosed_(std::move(onClosed)) {
  gallery_->options = &options;
  // Set to any value, even an empty one, the variable turns the report on.
  gallery_->reportFirstFrame = g_getenv("OLVERO_WIDGETS_GALLERY_FIRST_FRAME") != nullptr;
  // Built before the scheme is asked: by then the bus's handshake is done.
  window_.reset(GTK_WIDGET(g_object_ref_sink(buildWindow(*gallery_))));
  closed_ = SignalConnection(
      window_.get(), g_signal_connect(window_.get(), "delete-event", G_CALLBACK(&GalleryWindow::onDelete), this));
  if (options.scheme == SchemeChoice::system) {
    GalleryContents* gallery = gallery_.get();
    // The callback captures the raw contents pointer; the source is owned by those contents, so it
    // cannot outlive them.
    gallery_->schemeSource = std::make_unique<ColorSchemeSource>([gallery](ColorScheme) { gallery->refresh(); });
  }
  gallery_->refresh();
  gtk_widget_show_all(window_.get());
}

// The delete-event handler is disconnected before the window is destroyed, so it cannot reach this
// object during destruction.
GalleryWindow::~GalleryWindow() {
  closed_.disconnect();
  gtk_widget_destroy(window_.get());
}

void GalleryWindow::present() { gtk_window_present(GTK_WINDOW(window_.get())); }

// An image is taken only when both the view and the environment equal the preview's current ones;
// if the scheme changed after drawing ahead, the environment differs and the preview is drawn
// live. Images beyond the number of previews are ignored.
void GalleryWindow::paintDrawnAhead(std::vector<std::optional<DrawnAhead>> drawn) {
  for (std::size_t index = 0; index < gallery_->previews.size() && index < drawn.size(); ++index) {
    Preview& preview = *gallery_->previews[index];
    std::optional<DrawnAhead>& ahead = drawn[index];
    if (ahead && preview.view == ahead->view && preview.environment == ahead->environment) {
      preview.drawnAhead = std::move(ahead->image);
    }
  }
}

// Returning TRUE keeps GTK from destroying the window itself; it is destroyed only by the
// destructor.
gboolean GalleryWindow::onDelete(GtkWidget*, GdkEvent*, gpointer self) noexcept {
  // The owner ends the window, here or later; nothing here touches `self` after telling it.
  auto* gallery = static_cast<GalleryWindow*>(self);
  atCallbackEdge("closing the gallery", [gallery] { gallery->onClosed_(); });
  return TRUE;
}

DesktopAnswer runGallery(const DesktopHostOptions& options) {
  ToolkitStart toolkit(options, DrawAhead::previews);
  // The scheme is asked on the session bus: its handshake, on GIO's worker thread, overlaps the
  // toolkit's start too.
  if (options.scheme == SchemeChoice::system) g_bus_get(G_BUS_TYPE_SESSION, nullptr, nullptr, nullptr);
  if (auto problem = toolkit.openDisplay("desktop gallery"))
    return {.status = 1, .out = {}, .err = std::move(*problem)};
  // Closing the window quits the main loop; the window itself is destroyed when this function
  // returns.
  GalleryWindow window(options, [] { gtk_main_quit(); });
  // Handed over before the main loop runs, so the first frame can paint the images already drawn.
  window.paintDrawnAhead(toolkit.finishDrawingAhead());
  gtk_main();
  return {};
}

}  // namespace olvero
