#pragma once

#include <string_view>

namespace olvero {

// The edges that padding is added on.
enum class EdgeSet { all, horizontal, vertical, top };
std::string_view toString(EdgeSet edges);

}  // namespace olvero
