#pragma once

#include <nlohmann/json.hpp>

#include "platform/views/Color.h"
#include "platform/views/LocalizationTable.h"
#include "platform/views/View.h"

namespace olvero {

// A view tree as JSON, for tools and tests. Every node is an object: "type" (the kind's name),
// its arguments under their argument names, "children" for containers (a ForEach lists the
// views of all its elements in order), and "modifiers", a list in the order applied, each an
// object with one key, the modifier's name. A text has "text", what it shows, and, when it
// comes from a localization key, "key"; keys are looked up in `table`. Whole numbers print
// as integers.
nlohmann::ordered_json toJson(const View& view, const LocalizationTable& table = {});

// {"name": "secondary"} for a named colour, {"srgb": "#RRGGBBAA"} for one from components, with
// "opacity" added when the colour's opacity was scaled.
nlohmann::ordered_json toJson(const Color& color);

}  // namespace olvero
