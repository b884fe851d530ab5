#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>

#include "platform/layout/Geometry.h"

namespace olvero {

// The first place in `area` (a monitor's work area, in points from the monitor's top-left corner)
// where a widget of `size` overlaps none of `occupied`, keeping `margin` from the area's edges and
// `gap` from every other widget. Places are tried from the top-right corner down, then column
// by column to the left, so that widgets fill the corner stack first: the rightmost place there
// is, and the highest one in that column. Such a place always lines up with something: its
// column is the corner's or just left of another widget, its row the margin or just below
// another widget. Nothing when none fits.
std::optional<Point> firstFreePlace(Size size, const Rect& area, std::span<const Rect> occupied, double margin,
                                    double gap);

// firstFreePlace for one monitor as its widgets take their places one after another, without
// trying every column against every widget each time. Two facts make it quick: a column is
// searched through only the widgets near it (kept by their left edge), and as widgets only ever
// take space, a place that was not free for a size never becomes free again, so each size's
// search resumes at the column of its last answer, and a size that found none finds none after.
class FreePlaces {
 public:
  FreePlaces(const Rect& area, double margin, double gap) : area_(area), margin_(margin), gap_(gap) {}

  // The place firstFreePlace gives for the widgets occupied so far.
  std::optional<Point> find(Size size);
  void occupy(const Rect& taken);

 private:
  // The highest row of the column at `x` where a widget of `size` fits, if any.
  std::optional<double> firstFreeRow(double x, Size size) const;

  Rect area_;
  double margin_;
  double gap_;
  std::multimap<double, Rect> byLeftEdge_;
  // The same frame twice (widgets that all fell back to the corner) blocks no more than once.
  std::set<std::tuple<double, double, double, double>> taken_;
  double widest_ = 0;
  // For each size searched, the column of its last answer (nothing right of it is free any
  // more), or nothing once it found no place.
  std::map<std::pair<double, double>, std::optional<double>> resumeAt_;
};

}  // namespace olvero
