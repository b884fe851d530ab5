#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "support/PeerReport.h"

namespace olvero::testing {

// What one read of a document that a writer keeps replacing saw.
namespace reading {
struct NothingStored {};  // no document: right before the first write, wrong after it
struct WholeDocument {
  std::uint64_t index;  // which write it was
};
struct Torn {
  std::string description;  // something no single write produced
};
struct Failed {
  std::string description;  // the read itself went wrong, whatever the store held
};
}  // namespace reading

using ReadOutcome = std::variant<reading::NothingStored, reading::WholeDocument, reading::Torn, reading::Failed>;

// The reader side of the stress and load tests: calls `read` until `stopFlag` exists, and
// reports "reads", "documents", "emptyBeforeFirstWrite", "failed", "torn", "stale" (a document
// older than one seen before) and "slowestReadMs", with the first problem seen. Whether the
// first write had landed is looked at before each read: a write that had landed by then must
// be seen. A reader left alone by a broken test stops by itself after a minute.
PeerReport readUntilStopped(const std::filesystem::path& landedFlag, const std::filesystem::path& stopFlag,
                            const std::function<ReadOutcome()>& read);

}  // namespace olvero::testing
