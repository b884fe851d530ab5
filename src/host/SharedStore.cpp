/*
 * Turns the shared suite's store into command-level operations. Reads and writes open the suite
 * through the defaults layer, and every failure they report, a StoreFailure or a writer error,
 * becomes a CommandError that names the store through storeName. Reads never change the store;
 * writes go through one writer handed to the caller's function.
 */
#include "host/SharedStore.h"

#include "host/CommandError.h"
#include "host/InputFile.h"
#include "payloads/AppGroupSuite.h"

namespace olvero {
namespace {

// Builds one message line per cause: the key appears only for a missing or too large value, and
// the detail appears in parentheses only when it is not empty.
std::string describe(const StoreFailure& failure, const DefaultsLocation& store, std::string_view key) {
  using Cause = StoreFailure::Cause;
  const std::string name = storeName(store);
  const std::string detail = failure.detail.empty() ? "" : " (" + failure.detail + ")";
  switch (failure.cause) {
    case Cause::noStore: return "there is no store at " + name + detail;
    case Cause::cannotOpen: return "cannot open store " + name + ": " + failure.detail;
    case Cause::notADatabase: return "store " + name + " is not a database";
    case Cause::notOurs: return "store " + name + " is not a store of this tool" + detail;
    case Cause::busy: return "store " + name + " is locked by another process" + detail;
    case Cause::missingKey: return "no value under '" + std::string(key) + "' in " + name;
    case Cause::tooLarge:
      return "'" + std::string(key) + "' in " + name + " holds " + std::to_string(failure.size) +
             " bytes, more than the " + kMaxInputText + " the tool reads";
    case Cause::readError: return "cannot read store " + name + detail;
  }
  // Reached only when the cause holds a value outside the listed ones.
  return "cannot read store " + name;
}

}  // namespace

std::string storeName(const DefaultsLocation& store) {
  const auto file = store.databaseFor(kAppGroupSuite);
  return file ? file->string() : std::string(kAppGroupSuite);
}

void changeStore(const DefaultsLocation& store, const std::function<void(DefaultsWriter&)>& change) {
  try {
    DefaultsWriter writer = DefaultsWriter::open(kAppGroupSuite, store);
    change(writer);
  } catch (const DefaultsWriter::Error& error) {
    throw CommandError(error.what());
  }
}

StoredValue readStoredValue(const DefaultsLocation& store, std::string_view key) {
  auto suite = UserDefaults::openExplained(kAppGroupSuite, store);
  if (const auto* failure = std::get_if<StoreFailure>(&suite)) throw CommandError(describe(*failure, store, key));
  // Opening and reading can each fail, so both results are checked. The read is capped at
  // kMaxInputBytes, and a larger value comes back as tooLarge with its size.
  auto value = std::get<UserDefaults>(suite).readValue(key, kMaxInputBytes);
  if (const auto* failure = std::get_if<StoreFailure>(&value)) throw CommandError(describe(*failure, store, key));
  return std::move(std::get<StoredValue>(value));
}

}  // namespace olvero
