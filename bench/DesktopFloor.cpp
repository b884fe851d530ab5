// The desktop host's floor: the least a GTK 3 program does to show one widget-sized window
// drawing a rounded rectangle with Cairo. Started the same way as the host; on its first frame
// it prints the wall-clock time in microseconds, then idles until it is ended.
//
// With --text it also draws a line in each of the widgets' three weights with Pango, which
// loads what drawing any text costs (fontconfig, the faces, HarfBuzz): the floor of a program
// that shows words rather than a plain shape.
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 364;
constexpr int kHeight = 170;
constexpr double kRadius = 22;

struct Floor {
  bool text = false;
  bool reported = false;
};

void drawText(cairo_t* context) {
  PangoLayout* layout = pango_cairo_create_layout(context);
  const char* const weights[] = {"Inter 13", "Inter Medium 13", "Inter Semi-Bold 13"};
  double y = 16;
  for (const char* weight : weights) {
    PangoFontDescription* font = pango_font_description_from_string(weight);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, "Reminders 09:30", -1);
    cairo_move_to(context, 16, y);
    cairo_set_source_rgb(context, 0.1, 0.1, 0.1);
    pango_cairo_show_layout(context, layout);
    y += 24;
  }
  g_object_unref(layout);
}

gboolean onDraw(GtkWidget*, cairo_t* context, gpointer data) {
  cairo_new_sub_path(context);
  cairo_arc(context, kWidth - kRadius, kRadius, kRadius, -M_PI / 2, 0);
  cairo_arc(context, kWidth - kRadius, kHeight - kRadius, kRadius, 0, M_PI / 2);
  cairo_arc(context, kRadius, kHeight - kRadius, kRadius, M_PI / 2, M_PI);
  cairo_arc(context, kRadius, kRadius, kRadius, M_PI, 3 * M_PI / 2);
  cairo_close_path(context);
  cairo_set_source_rgb(context, 0.925, 0.925, 0.925);
  cairo_fill(context);
  auto* floor = static_cast<Floor*>(data);
  if (floor->text) drawText(context);
  if (!floor->reported) {
    floor->reported = true;
    std::printf("%lld\n", static_cast<long long>(g_get_real_time()));
    std::fflush(stdout);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  Floor floor;
  floor.text = argc > 1 && g_strcmp0(argv[1], "--text") == 0;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_widget_set_size_request(window, kWidth, kHeight);
  g_signal_connect(window, "draw", G_CALLBACK(onDraw), &floor);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
