#pragma once

#include <functional>

#include "platform/dates/Date.h"
#include "tasks/SourceConfig.h"
#include "tasks/SourceRead.h"
#include "tasks/UserZone.h"

namespace olvero {

// Evolution Data Server's client library brings some fifty shared libraries (Camel, NSS,
// Kerberos, libsoup...): a module of its own, which the sync module loads only for an eds
// source, so that syncing files costs none of them. It sits beside the sync module.

inline constexpr int kEdsModuleVersion = 1;
inline constexpr char kEdsModuleSymbol[] = "olvero_eds_module";

struct EdsModuleApi {
  int version = kEdsModuleVersion;
  SourceRead (*readOnce)(const SourceConfig& source, const UserZone& zone, Date now) = nullptr;
  // Live views of the source's lists; `onChange` runs on the main loop after each change.
  void* (*openViews)(const SourceConfig& source, std::function<void()> onChange) = nullptr;
  SourceRead (*readViews)(const void* views, const UserZone& zone, Date now) = nullptr;
  void (*closeViews)(void* views) = nullptr;
};

// The module beside this one, loaded on first use; none (with the loader's reason in `error`)
// when it cannot be.
const EdsModuleApi* edsModule(std::string& error);

}  // namespace olvero
