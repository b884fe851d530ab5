#include "host/DocumentCommands.h"

namespace olvero {

void addDocumentCommands(CLI::App&, const DefaultsLocation&) {}

}  // namespace olvero
