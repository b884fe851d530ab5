#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/widgets/Timeline.h"

namespace olvero {

// A provider's entry as the host holds it: opaque, handed back to the configuration that
// made it, which alone knows its type.
class AnyEntry {
 public:
  template <TimelineEntry Entry>
  explicit AnyEntry(Entry entry)
      : date(entry.date), type_(&typeid(Entry)), value_(std::make_shared<const Entry>(std::move(entry))) {}

  Date date;

  // The entry, or nullptr when it is of another type.
  template <TimelineEntry Entry>
  const Entry* as() const {
    return *type_ == typeid(Entry) ? static_cast<const Entry*>(value_.get()) : nullptr;
  }

 private:
  const std::type_info* type_;
  std::shared_ptr<const void> value_;
};

}  // namespace olvero
