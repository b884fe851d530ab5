/*
 * Gives the view-code name of a container-background placement; `widget` is its only case.
 */
#include "platform/views/ViewModifier.h"

namespace olvero {

std::string_view toString(ContainerBackgroundPlacement placement) {
  switch (placement) {
    case ContainerBackgroundPlacement::widget: return "widget";
  }
  return "widget";
}

}  // namespace olvero
