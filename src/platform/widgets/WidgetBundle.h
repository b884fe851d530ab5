#pragma once

#include <vector>

#include "platform/widgets/WidgetConfiguration.h"

namespace olvero {

// The host's side of the process: it serves the widgets until it is done and returns the
// process's exit status. Provided by the host, not by the extension.
int runWidgetHost(const std::vector<WidgetConfiguration>& widgets, int argc, char** argv);

// An extension's widgets. `Bundle::body()` gives them in the order the gallery lists them;
// `main` hands the process to the host and does not come back until the host is done.
template <class Bundle>
struct WidgetBundle {
  static int main(int argc, char** argv) { return runWidgetHost(Bundle{}.body(), argc, argv); }
};

}  // namespace olvero
