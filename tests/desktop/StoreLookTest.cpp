/*
 * Checks three rules for watching the store. The first is whether a document changed, judged by a
 * fingerprint of kind, size and hash, with a busy store counting as no change. The second is how
 * long to wait before looking again. The third is when a changed document should be read, given
 * when each widget showing it last asked for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/StoreLook.h"

namespace olvero {
namespace {

using std::chrono::milliseconds;

// A data value of size 120 with a given hash; changing any one of the three fields counts as a
// change.
const ValueFingerprint kFirst{ValueKind::data, 120, 0x1234};

struct ChangeCase {
  const char* name;
  std::optional<ValueFingerprint> known;
  StoreLook look;
  bool changed;
};

// Having none both before and after is no change, but a value appearing or disappearing is one.
const ChangeCase kChangeCases[] = {
    {"the same document", kFirst, kFirst, false},
    {"another hash", kFirst, ValueFingerprint{ValueKind::data, 120, 0x4321}, true},
    {"another size", kFirst, ValueFingerprint{ValueKind::data, 121, 0x1234}, true},
    {"a text in place of the blob", kFirst, ValueFingerprint{ValueKind::string, 120, 0x1234}, true},
    {"removed", kFirst, std::optional<ValueFingerprint>{}, true},
    {"written first", std::nullopt, kFirst, true},
    {"still none", std::nullopt, std::optional<ValueFingerprint>{}, false},
    {"busy: not read, so no change", kFirst, StoreBusy{}, false},
    {"busy with none known", std::nullopt, StoreBusy{}, false},
};

TEST(StoreLookTest, ABusyStoreIsNoChangeAndAnythingElseIsComparedByFingerprint) {
  for (const ChangeCase& row : kChangeCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(documentChanged(row.known, row.look), row.changed);
  }
}

struct NextLookCase {
  const char* name;
  bool writerActive;
  StoreLookResult result;
  std::size_t attempt;
  std::optional<milliseconds> next;
};

// Behind an active writer the wait doubles from 1 ms per attempt: 2^3 = 8 at attempt 3 and 1024 at
// attempt 10. Those waits sum to 2047 ms, so attempt 11 gives up after about two seconds. A busy
// store is looked at again after 50 ms, capped at 2000 ms, and when several reasons apply the
// shortest wait is taken.
const NextLookCase kNextLookCases[] = {
    {"settled: nothing until the files change", false, {}, 0, std::nullopt},
    {"a writer's commit may follow the look", true, {}, 0, milliseconds{1}},
    {"then further apart", true, {}, 3, milliseconds{8}},
    {"the last look behind a writer", true, {}, 10, milliseconds{1024}},
    {"a writer that never commits is left after two seconds", true, {}, 11, std::nullopt},
    {"busy: soon", false, {.busy = true, .deferredBy = std::nullopt}, 0, milliseconds{50}},
    {"busy for long: every two seconds", false, {.busy = true, .deferredBy = std::nullopt}, 40, milliseconds{2000}},
    {"deferred by the request limit", false, {.busy = false, .deferredBy = milliseconds{700}}, 0, milliseconds{700}},
    {"the soonest wins", true, {.busy = true, .deferredBy = milliseconds{30}}, 5, milliseconds{30}},
};

TEST(StoreLookTest, LooksAgainBehindAWriterWhileBusyAndWhenDeferredElseNot) {
  for (const NextLookCase& row : kNextLookCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(nextStoreLook(row.writerActive, row.result, row.attempt), row.next);
  }
}

TEST(StoreLookTest, AChangedDocumentIsReadWhenOneOfItsWidgetsMayBeAskedAgain) {
  const Date now = Date{} + std::chrono::seconds(1'800'000'000);
  const auto ago = [&](int ms) { return std::optional<Date>(now - milliseconds(ms)); };
  struct Row {
    const char* name;
    std::vector<std::optional<Date>> last;
    Date readAt;
  };
  // Each widget allows a read one second after its last request, and the soonest of these is
  // taken. A moment already past, a widget never asked, or no widget at all gives now. So 300 ms
  // ago gives now + 700 ms, and of 100 and 600 ms ago the second gives now + 400 ms.
  const Row rows[] = {
      {"no widget shows it", {}, now},
      {"one asked long ago", {ago(5000)}, now},
      {"one asked 300 ms ago", {ago(300)}, now + milliseconds(700)},
      {"one never asked", {std::nullopt, ago(300)}, now},
      {"the soonest of two", {ago(100), ago(600)}, now + milliseconds(400)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(documentReadAt(row.last, now), row.readAt);
  }
}

}  // namespace
}  // namespace olvero
