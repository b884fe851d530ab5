// The gallery window's floor: the least a GTK 3 program does to open one normal window showing
// six images the size of the gallery's previews (each widget small, medium and large), each a
// Cairo image surface filled with a rounded rectangle. Started the same way as the gallery; at
// the end of the window's first draw (its children, the images, drawn) it prints the wall-clock
// time in microseconds, then idles until it is ended.
#include <gtk/gtk.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

struct ImageSize {
  int width;
  int height;
};

// The widgets' sizes in points: small, medium, large.
constexpr std::array<ImageSize, 3> kSizes{{{170, 170}, {364, 170}, {364, 382}}};
constexpr int kWidgets = 2;
constexpr double kRadius = 22;

cairo_surface_t* roundedRectangle(ImageSize size, double grey) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  cairo_t* context = cairo_create(surface);
  const double right = size.width - kRadius;
  const double bottom = size.height - kRadius;
  cairo_new_sub_path(context);
  cairo_arc(context, right, kRadius, kRadius, -M_PI / 2, 0);
  cairo_arc(context, right, bottom, kRadius, 0, M_PI / 2);
  cairo_arc(context, kRadius, bottom, kRadius, M_PI / 2, M_PI);
  cairo_arc(context, kRadius, kRadius, kRadius, M_PI, 3 * M_PI / 2);
  cairo_close_path(context);
  cairo_set_source_rgb(context, grey, grey, grey);
  cairo_fill(context);
  cairo_destroy(context);
  return surface;
}

gboolean onDrawn(GtkWidget*, cairo_t*, gpointer reported) {
  auto* done = static_cast<bool*>(reported);
  if (!*done) {
    *done = true;
    std::printf("%lld\n", static_cast<long long>(g_get_real_time()));
    std::fflush(stdout);
  }
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Six images");
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 20);
  g_object_set(column, "margin", 24, nullptr);
  for (int widget = 0; widget < kWidgets; ++widget) {
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 20);
    for (const ImageSize size : kSizes) {
      cairo_surface_t* surface = roundedRectangle(size, widget == 0 ? 0.925 : 0.196);
      GtkWidget* image = gtk_image_new_from_surface(surface);
      cairo_surface_destroy(surface);
      gtk_widget_set_valign(image, GTK_ALIGN_START);
      gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
    }
    gtk_box_pack_start(GTK_BOX(column), row, FALSE, FALSE, 0);
  }
  gtk_container_add(GTK_CONTAINER(window), column);
  bool reported = false;
  g_signal_connect_after(window, "draw", G_CALLBACK(onDrawn), &reported);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
