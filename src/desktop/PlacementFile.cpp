#include "desktop/PlacementFile.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <variant>

namespace olvero {
namespace {

struct KeyFileDeleter {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
struct ErrorDeleter {
  void operator()(GError* error) const { g_error_free(error); }
};
struct TextDeleter {
  void operator()(gchar* text) const { g_free(text); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;
using Text = std::unique_ptr<gchar, TextDeleter>;

std::optional<std::string> stringValue(GKeyFile* file, const char* group, const char* key) {
  if (!g_key_file_has_key(file, group, key, nullptr)) return std::nullopt;
  Text value(g_key_file_get_string(file, group, key, nullptr));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

std::optional<double> pointValue(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The request of one group, or why there is none.
std::variant<PlacementRequest, std::string> readGroup(GKeyFile* file, const char* group,
                                                      std::span<const std::string> kinds) {
  const std::string where = std::string("[") + group + "] ";
  PlacementRequest request;
  request.name = group;
  const auto kind = stringValue(file, group, "kind");
  if (!kind) return where + "kind: missing (RemindersWidget or SuggestionsWidget)";
  if (std::find(kinds.begin(), kinds.end(), *kind) == kinds.end()) return where + "kind: no widget '" + *kind + "'";
  request.kind = *kind;
  if (const auto family = stringValue(file, group, "family")) {
    const auto named = widgetFamilyNamed(*family);
    if (!named) return where + "family: '" + *family + "' is not small, medium or large";
    request.family = *named;
  }
  if (auto monitor = stringValue(file, group, "monitor"); monitor && !monitor->empty()) request.monitor = monitor;
  const auto x = stringValue(file, group, "x");
  const auto y = stringValue(file, group, "y");
  if (x.has_value() != y.has_value()) return where + (x ? "y" : "x") + ": missing (give x and y, or neither)";
  if (x) {
    const auto px = pointValue(*x);
    if (!px) return where + "x: '" + *x + "' is not a number of points";
    const auto py = pointValue(*y);
    if (!py) return where + "y: '" + *y + "' is not a number of points";
    request.position = Point{*px, *py};
  }
  return request;
}

}  // namespace

PlacementFile readPlacementFile(std::string_view text, std::span<const std::string> kinds) {
  PlacementFile result;
  KeyFile file(g_key_file_new());
  GError* rawError = nullptr;
  if (!g_key_file_load_from_data(file.get(), text.data(), text.size(), G_KEY_FILE_NONE, &rawError)) {
    const std::unique_ptr<GError, ErrorDeleter> error(rawError);
    result.problems.push_back(std::string("not a key file: ") + error->message);
    return result;
  }
  gsize count = 0;
  gchar** groups = g_key_file_get_groups(file.get(), &count);
  for (gsize i = 0; i < count; ++i) {
    auto group = readGroup(file.get(), groups[i], kinds);
    if (auto* request = std::get_if<PlacementRequest>(&group)) {
      result.placements.push_back(std::move(*request));
    } else {
      result.problems.push_back(std::get<std::string>(std::move(group)));
    }
  }
  g_strfreev(groups);
  return result;
}

std::vector<PlacementRequest> placementsToShow(const std::optional<PlacementFile>& file) {
  if (!file || (file->placements.empty() && file->problems.empty())) return defaultPlacements();
  return file->placements;
}

}  // namespace olvero
