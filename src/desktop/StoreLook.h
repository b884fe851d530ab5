#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <variant>

#include "platform/dates/Date.h"
#include "platform/defaults/ValueFingerprint.h"

namespace olvero {

// Another process holds the store locked, so nothing could be read without waiting for it.
struct StoreBusy {
  bool operator==(const StoreBusy&) const = default;
};

// What the host found when it looked at a widget's document without waiting for a writer: the
// fingerprint of what is stored; nothing (no store, no such key, a file that is no store); or a
// busy store.
using StoreLook = std::variant<std::optional<ValueFingerprint>, StoreBusy>;

// Whether `look` shows a document other than `known`, the one last seen. A busy store was not
// read and shows no change: the widgets keep what they show, and the host looks again later.
bool documentChanged(const std::optional<ValueFingerprint>& known, const StoreLook& look);

// When a document that may have changed is worth reading: once one of the widgets it feeds may be
// asked again (`lastRequests`: when each was last asked; absent for one not asked yet), and at
// `now` when no widget shows it. Read sooner, it would show a change that no widget may act on
// yet, and a document rewritten ten times a second would be read ten times for one request.
Date documentReadAt(std::span<const std::optional<Date>> lastRequests, Date now);

// How one look at the store went, as the host saw it.
struct StoreLookResult {
  bool busy = false;  // a document could not be read: the store is held locked
  // A document may have changed, but none of its widgets may be asked yet (the one-request-a-
  // second limit): it is read when they may, this much later.
  std::optional<std::chrono::milliseconds> deferredBy;

  bool operator==(const StoreLookResult&) const = default;
};

// When to look at the store again after the `attempt`-th look in a row (0: the look that a
// change of its files asked for), or never until its files change again.
//
// `writerActive`: another connection held the log's write lock just before the look. A writer
// writes its frames to the log (which the host is told of at once) before it publishes the
// commit (which it is not), so the commit may land after the look: look again after 1, 2, 4 ...
// ms, close behind a short commit and a few looks for a long one, for about two seconds. A busy
// store is looked at again, less and less often, for as long as it stays busy: releasing a lock
// changes no file. A deferred look comes when it was deferred to. The soonest of these wins.
std::optional<std::chrono::milliseconds> nextStoreLook(bool writerActive, const StoreLookResult& result,
                                                       std::size_t attempt);

}  // namespace olvero
