#pragma once

#include <vector>

#include "platform/views/LocalizedStringKey.h"
#include "platform/views/View.h"

namespace olvero {

// The keys of every text of `view` that is looked up in the localization table, in the order
// they are drawn (children in order, a container background after the view it is behind),
// with their arguments. Texts shown verbatim are not keys.
std::vector<LocalizedStringKey> localizedKeys(const View& view);

}  // namespace olvero
