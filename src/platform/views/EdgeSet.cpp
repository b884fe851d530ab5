/*
 * Names each padding edge set with the platform's word, falling back to "all" for a value outside
 * the enum.
 */
#include "platform/views/EdgeSet.h"

namespace olvero {

std::string_view toString(EdgeSet edges) {
  switch (edges) {
    case EdgeSet::all: return "all";
    case EdgeSet::horizontal: return "horizontal";
    case EdgeSet::vertical: return "vertical";
    case EdgeSet::top: return "top";
  }
  return "all";
}

}  // namespace olvero
