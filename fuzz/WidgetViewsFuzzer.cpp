// Arbitrary bytes as each widget's stored document, and as an entry read back from JSON (the
// host's `view --entry`), to the whole view tree of every widget in every size and scheme, and
// on to both printed forms of the tree. Nothing may crash, and every tree must print.

#include <cstdint>
#include <string_view>

#include "DocumentEntries.h"
#include "platform/views/ViewJson.h"
#include "platform/views/ViewOutline.h"

namespace {

void buildAndPrint(const olvero::WidgetConfiguration& widget, const olvero::AnyEntry& entry,
                   olvero::WidgetFamily family) {
  for (const olvero::ColorScheme scheme : olvero::kAllColorSchemes) {
    const olvero::View view = widget.content(entry, {.colorScheme = scheme, .widgetFamily = family});
    (void)olvero::toJson(view).dump();
    (void)olvero::toOutline(view);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto& widgets = olvero::bundleWidgets();
  for (std::size_t index = 0; index < widgets.size(); ++index) {
    const auto entry = widgets[index].decodeEntry(olvero::JsonInput(bytes));
    for (const olvero::WidgetFamily family : olvero::kAllWidgetFamilies) {
      buildAndPrint(widgets[index], olvero::storedDocumentEntry(index, bytes, family), family);
      if (entry) buildAndPrint(widgets[index], entry.value(), family);
    }
  }
  return 0;
}
