#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>
#include <utility>

#include "platform/widgets/Timeline.h"

namespace olvero {

// A provider's entry as the host holds it: opaque, handed back to the configuration that
// made it, which alone knows its type.
class AnyEntry {
 public:
  // Never AnyEntry itself, checked first: asking whether AnyEntry is copyable considers this
  // constructor, and a TimelineEntry<AnyEntry> check here would ask the same question again
  // (clang reports the loop; GCC happens to cut it short).
  template <class Entry>
  requires(!std::same_as<Entry, AnyEntry> && TimelineEntry<Entry>) explicit AnyEntry(Entry entry)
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
