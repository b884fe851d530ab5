// The desktop host's floor: the least a GTK 3 program does to show one widget-sized window
// drawing a rounded rectangle with Cairo. Started the same way as the host; on its first frame
// it prints the wall-clock time in microseconds, then idles until it is ended.
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kWidth = 364;
constexpr int kHeight = 170;
constexpr double kRadius = 22;

gboolean onDraw(GtkWidget*, cairo_t* context, gpointer reported) {
  cairo_new_sub_path(context);
  cairo_arc(context, kWidth - kRadius, kRadius, kRadius, -M_PI / 2, 0);
  cairo_arc(context, kWidth - kRadius, kHeight - kRadius, kRadius, 0, M_PI / 2);
  cairo_arc(context, kRadius, kHeight - kRadius, kRadius, M_PI / 2, M_PI);
  cairo_arc(context, kRadius, kRadius, kRadius, M_PI, 3 * M_PI / 2);
  cairo_close_path(context);
  cairo_set_source_rgb(context, 0.925, 0.925, 0.925);
  cairo_fill(context);
  auto* done = static_cast<bool*>(reported);
  if (!*done) {
    *done = true;
    std::printf("%lld\n", static_cast<long long>(g_get_real_time()));
    std::fflush(stdout);
  }
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_widget_set_size_request(window, kWidth, kHeight);
  bool reported = false;
  g_signal_connect(window, "draw", G_CALLBACK(onDraw), &reported);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
