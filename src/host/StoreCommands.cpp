/*
 * Registers `store get`, `store put` and `store delete`, each taking a key and working on the
 * location passed in. Reads go through readStoredValue and writes through changeStore, so every
 * store failure reaches the user as a CommandError.
 */
#include "host/StoreCommands.h"

#include <iostream>
#include <memory>

#include "host/CommandError.h"
#include "host/InputFile.h"
#include "host/SharedStore.h"
#include "host/TerminalText.h"
#include "payloads/AppGroupSuite.h"
#include "platform/defaults/UserDefaults.h"

namespace olvero {

void addStoreCommands(CLI::App& app, const DefaultsLocation& store) {
  CLI::App* group = app.add_subcommand("store", "Read and change the shared suite's values directly");
  group->require_subcommand(1);

  // The option values live in shared pointers captured by the callbacks, because CLI11 fills them
  // and runs the callbacks during parsing, after this function has returned.
  auto key = std::make_shared<std::string>();
  CLI::App* get = group->add_subcommand("get", "Print a value: data raw on stdout; a text's kind goes to stderr");
  get->add_option("KEY", *key, "The key")->required();
  get->callback([&store, key] {
    const StoredValue value = readStoredValue(store, *key);
    // Only data is printed without a note; for any other kind the kind goes to stderr, so stdout
    // carries the value's bytes alone, with no newline added.
    if (value.kind != ValueKind::data) std::cerr << escapedForTerminal(*key) << ": " << toString(value.kind) << '\n';
    std::cout << value.bytes;
  });

  auto putKey = std::make_shared<std::string>();
  auto dataFile = std::make_shared<std::string>();
  auto text = std::make_shared<std::string>();
  CLI::App* put = group->add_subcommand("put", "Store a value: the bytes of a file as data, or a text");
  put->add_option("KEY", *putKey, "The key")->required();
  CLI::Option_group* source = put->add_option_group("value", "The value to store");
  CLI::Option* fromFile = source->add_option(
      "--data-file", *dataFile, std::string("Store this file's bytes as data ('-': stdin), at most ") + kMaxInputText);
  source->add_option("--string", *text, "Store this text as a string");
  // Exactly one of --data-file and --string must be given, and the callback tells which by whether
  // --data-file was set.
  source->require_option(1);
  put->callback([&store, putKey, dataFile, text, fromFile] {
    if (*fromFile) {
      // The input is read in full before the store is opened for writing.
      const std::string bytes = readInputFile(*dataFile);
      changeStore(store, [&](DefaultsWriter& writer) { writer.setData(*putKey, bytes); });
    } else {
      changeStore(store, [&](DefaultsWriter& writer) { writer.setString(*putKey, *text); });
    }
  });

  auto deleteKey = std::make_shared<std::string>();
  CLI::App* remove = group->add_subcommand("delete", "Remove a value");
  remove->add_option("KEY", *deleteKey, "The key")->required();
  remove->callback([&store, deleteKey] {
    bool removed = false;
    changeStore(store, [&](DefaultsWriter& writer) { removed = writer.removeObject(*deleteKey); });
    // removeObject reports whether the key held a value; an absent key fails the command once the
    // writer is closed.
    if (!removed) {
      throw CommandError("no value under '" + *deleteKey + "' in " + storeName(store));
    }
  });
}

}  // namespace olvero
