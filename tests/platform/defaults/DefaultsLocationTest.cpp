/*
 * Checks where the defaults store is looked for: the data home read from XDG_DATA_HOME or HOME,
 * and the database file picked for a suite beneath it or given outright. Each case sets its
 * variables through a guard that puts them back, so cases do not leak into one another or into
 * later tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/defaults/DefaultsLocation.h"

namespace olvero {
namespace {

// Sets an environment variable, or unsets it for nothing, and puts the old value back after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is read before anything is set so the destructor can restore it. A variable
    // that was unset leaves old_ empty, and the destructor then unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() { set(old_); }

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Points at the caller's string, which must outlive the guard; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultsLocationTest, DataHomeComesFromTheEnvironment) {
  struct Case {
    const char* name;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::filesystem::path dataHome;
  };
  // XDG_DATA_HOME counts only when it is non-empty and absolute. Otherwise HOME plus .local/share
  // is used, and HOME too must be absolute, or the data home is an empty path.
  const Case cases[] = {
      {"xdgDataHomeWins", "/xdg/data", "/home/ann", "/xdg/data"},
      {"homeWithoutXdgDataHome", std::nullopt, "/home/ann", "/home/ann/.local/share"},
      {"emptyXdgDataHomeFallsBack", "", "/home/ann", "/home/ann/.local/share"},
      {"relativeXdgDataHomeIsIgnored", "data/here", "/home/ann", "/home/ann/.local/share"},
      {"relativeXdgDataHomeWithoutHome", "data/here", std::nullopt, ""},
      {"relativeHome", std::nullopt, "home/ann", ""},
      {"neither", std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroyed in reverse order at the end of each pass, so HOME is restored before
    // XDG_DATA_HOME.
    ScopedVariable xdgDataHome("XDG_DATA_HOME", c.xdgDataHome);
    ScopedVariable home("HOME", c.home);
    const DefaultsLocation location = DefaultsLocation::fromEnvironment();
    // A location read from the environment names no file of its own in any of these cases.
    EXPECT_EQ(location.file, std::nullopt);
    EXPECT_EQ(location.dataHome, c.dataHome);
  }
}

TEST(DefaultsLocationTest, DatabaseForASuite) {
  const DefaultsLocation home{std::nullopt, "/home/ann/.local/share"};
  const DefaultsLocation nowhere{};
  const DefaultsLocation hostFile = DefaultsLocation::atFile("/run/host/store.sqlite");
  struct Case {
    const char* name;
    const DefaultsLocation& location;
    std::string suite;
    std::optional<std::filesystem::path> database;
  };
  // A suite must be one plain folder name: empty, dot, dot-dot, slashes, absolute paths and an
  // embedded NUL are refused. The length 9 keeps the NUL and the b after it in that suite. A host
  // file serves every valid suite, but a bad suite is refused even then.
  const Case cases[] = {
      {"suiteUnderDataHome", home, "group.app.olvero.shared",
       "/home/ann/.local/share/group.app.olvero.shared/defaults.sqlite"},
      {"noDataHome", nowhere, "group.app.olvero.shared", std::nullopt},
      {"hostFileForEverySuite", hostFile, "group.other", "/run/host/store.sqlite"},
      {"hostFileStillRefusesBadSuite", hostFile, "..", std::nullopt},
      {"empty", home, "", std::nullopt},
      {"dot", home, ".", std::nullopt},
      {"dotDot", home, "..", std::nullopt},
      {"twoComponents", home, "group.a/b", std::nullopt},
      {"absolute", home, "/etc", std::nullopt},
      {"climbsOut", home, "../group.a", std::nullopt},
      {"trailingSlash", home, "group.a/", std::nullopt},
      {"embeddedNul", home, std::string("group.a\0b", 9), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.location.databaseFor(c.suite), c.database);
  }
}

}  // namespace
}  // namespace olvero
