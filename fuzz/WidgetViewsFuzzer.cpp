// Arbitrary bytes as a widget's stored document, or as an entry read back from JSON (the
// host's `view --entry`), to the widget's view tree, and on to both printed forms of the tree.
// Nothing may crash, and every tree must print. The first byte picks the widget, size, scheme
// and which of the two the rest is: one tree per input, as a request makes one, and the
// fuzzer's mutations of that byte reach all twenty-four.

#include <cstdint>
#include <string_view>

#include "DocumentEntries.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"

namespace {

void print(const olvero::View& view) {
  (void)olvero::toJson(view).dump();
  (void)olvero::toOutline(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto& widgets = olvero::bundleWidgets();
  const std::size_t index = choice % widgets.size();
  const olvero::WidgetFamily family = olvero::kAllWidgetFamilies[(choice >> 1) % 3];
  const olvero::EnvironmentValues environment{.colorScheme = olvero::kAllColorSchemes[(choice >> 3) & 1],
                                              .widgetFamily = family};
  const olvero::WidgetConfiguration& widget = widgets[index];
  if (((choice >> 4) & 1) != 0) {
    const auto entry = widget.decodeEntry(olvero::JsonInput(bytes));
    if (entry) print(widget.content(entry.value(), environment));
  } else {
    print(widget.content(olvero::storedDocumentEntry(index, bytes, family), environment));
  }
  return 0;
}
