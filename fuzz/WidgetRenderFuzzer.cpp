// Arbitrary bytes as a widget's stored document, to a drawn picture: the first byte picks the
// widget, size and scheme, the rest is the document. Drawing a whole picture is costly, so one
// input draws one of the twelve; the fuzzer's mutations of that byte reach all of them.

#include <cstdint>
#include <string_view>

#include "DocumentEntries.h"
#include "platform/render/WidgetRenderer.h"

// fontconfig keeps the configuration it reads on first use until the process ends; it is
// freed only by FcFini, which nothing may call while Pango can still reach fonts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto& widgets = olvero::bundleWidgets();
  const std::size_t index = choice % widgets.size();
  const olvero::WidgetFamily family = olvero::kAllWidgetFamilies[(choice >> 1) % 3];
  const olvero::ColorScheme scheme = olvero::kAllColorSchemes[(choice >> 3) & 1];
  const olvero::AnyEntry entry = olvero::storedDocumentEntry(index, bytes, family);
  const olvero::View view = widgets[index].content(entry, {.colorScheme = scheme, .widgetFamily = family});
  // Scale 1 keeps each picture small; a Cairo, Pango or libpng failure throws and ends the run.
  (void)olvero::renderWidget(view, {.colorScheme = scheme, .widgetFamily = family},
                             {.scale = 1, .format = olvero::ImageFormat::png, .localization = {}});
  return 0;
}
