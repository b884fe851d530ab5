#include "desktop/PlacementEdits.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "desktop/PlacementNumber.h"
#include "desktop/PlacementRequest.h"
#include "desktop/PlacementText.h"

namespace olvero {
namespace {

// How long an edit waits for another one to finish: edits take milliseconds, so this much means
// the other one hangs (a command stopped with ^Z), and giving up with a message beats freezing.
constexpr std::chrono::seconds kLockPatience{10};

// A temporary file this old is left by a writer that was killed: any other is being written.
constexpr std::chrono::minutes kStaleAfter{1};

constexpr char kNoWidgets[] = "# No widgets: `olvero-widgets desktop add` places one.";

void writeDefaultsInto(PlacementDocument& document) {
  for (const PlacementRequest& widget : defaultPlacements()) {
    document.set(widget.name, "kind", widget.kind);
    document.set(widget.name, "family", shortFamilyName(widget.family));
  }
}

// The file a chain of symbolic links ends at, which is the one to replace: replacing the link
// would cut a dotfiles set-up off from its file.
std::filesystem::path linkTarget(std::filesystem::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// The exclusive lock on the side file, released when it goes.
class EditLock {
 public:
  explicit EditLock(const std::filesystem::path& path)
      : file_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600)) {}
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;
  ~EditLock() {
    if (file_ >= 0) close(file_);
  }

  // Whether it is held, waiting at most kLockPatience; errno says why not.
  bool take() const {
    if (file_ < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    auto pause = std::chrono::microseconds(500);
    while (flock(file_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(20000));
    }
    return true;
  }

 private:
  int file_;
};

// ".desktop.ini.", built by appending: GCC 12 mistakes the concatenation for an overlap.
std::string hiddenPrefix(const std::filesystem::path& file) {
  std::string prefix = ".";
  prefix += file.filename().string();
  prefix += '.';
  return prefix;
}

// Removes what writers killed between writing their temporary file and renaming it left behind.
void removeStaleTemporaries(const std::filesystem::path& file) {
  const std::string prefix = hiddenPrefix(file);
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 6) continue;
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
    const auto written = entry.last_write_time(entryError);
    if (!entryError && now - written > kStaleAfter) std::filesystem::remove(entry.path(), entryError);
  }
}

// Writes `text` beside `file` and renames it over it, with `mode`.
std::optional<std::string> replaceFile(const std::filesystem::path& file, const std::string& text, mode_t mode) {
  std::string temporary = (file.parent_path() / (hiddenPrefix(file) + "XXXXXX")).string();
  const int out = mkstemp(temporary.data());
  if (out < 0) return "cannot write beside " + file.string() + ": " + std::strerror(errno);
  bool written = fchmod(out, mode) == 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t count = write(out, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<std::size_t>(count);
  }
  written = written && fsync(out) == 0;
  const int savedErrno = errno;
  written = close(out) == 0 && written;
  if (!written || std::rename(temporary.c_str(), file.c_str()) != 0) {
    const std::string reason = std::strerror(written ? errno : savedErrno);
    unlink(temporary.c_str());
    return "cannot write " + file.string() + ": " + reason + " (the file is left as it was)";
  }
  return std::nullopt;
}

}  // namespace

std::string shortFamilyName(WidgetFamily family) {
  std::string name(toString(family).substr(6));
  name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
  return name;
}

std::string addPlacement(PlacementDocument& document, const std::string& kind, WidgetFamily family,
                         const std::optional<std::string>& monitor,
                         const std::optional<std::pair<double, double>>& position) {
  std::string base = kind.ends_with("Widget") ? kind.substr(0, kind.size() - 6) : kind;
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::vector<std::string> groups = document.groups();
  const std::unordered_set<std::string_view> taken(groups.begin(), groups.end());
  std::string name = base;
  for (int number = 2; taken.contains(name); ++number) {
    name = base;
    name += '-';
    name += std::to_string(number);
  }
  document.set(name, "kind", kind);
  document.set(name, "family", shortFamilyName(family));
  if (monitor) document.set(name, "monitor", *monitor);
  if (position) movePlacement(document, name, *position, std::nullopt);
  return name;
}

void movePlacement(PlacementDocument& document, const std::string& name, std::pair<double, double> position,
                   const std::optional<std::string>& monitor) {
  document.set(name, "x", textFromPoints(position.first));
  document.set(name, "y", textFromPoints(position.second));
  if (monitor) document.set(name, "monitor", *monitor);
}

void removePlacement(PlacementDocument& document, const std::string& name) {
  document.removeGroup(name);
  if (document.groups().empty() && document.text().find(kNoWidgets) == std::string::npos) {
    document = std::get<PlacementDocument>(PlacementDocument::parse(document.text() + kNoWidgets + "\n"));
  }
}

std::optional<std::string> editPlacements(const std::filesystem::path& path, const PlacementEdit& edit) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) return "cannot make " + path.parent_path().string() + ": " + error.message();
  const std::filesystem::path lockPath = path.parent_path() / (hiddenPrefix(path) + "lock");
  const EditLock lock(lockPath);
  if (!lock.take()) {
    if (errno == EWOULDBLOCK || errno == EINTR) {
      return path.string() + " is being edited by another program (it holds " + lockPath.string() +
             "): nothing was changed, try again";
    }
    return "cannot lock " + lockPath.string() + ": " + std::strerror(errno) + " (nothing was changed)";
  }

  const std::filesystem::path file = linkTarget(path);
  const PlacementText read = readPlacementText(file);
  if (read.problem) return path.string() + ": " + *read.problem + " (the file is left as it is)";
  PlacementDocument document;
  mode_t mode = 0644;
  if (read.text) {
    auto parsed = PlacementDocument::parse(*read.text);
    if (const auto* problem = std::get_if<PlacementSyntaxError>(&parsed)) {
      return path.string() + ": line " + std::to_string(problem->line) + ": " + problem->message +
             " (the file is left as it is)";
    }
    document = std::get<PlacementDocument>(std::move(parsed));
    struct stat status {};
    if (stat(file.c_str(), &status) == 0) mode = status.st_mode & 07777;
    // Checked by hand, as renaming over a file needs only the folder to be writable.
    if ((mode & S_IWUSR) == 0 || access(file.c_str(), W_OK) != 0) {
      return path.string() + " is read-only: it is left as it is (make it writable to arrange widgets)";
    }
    // What removing the last widget once wrote instead of an empty file.
    if (document.hasGroup("none") && document.value("none", "kind") == "") document.removeGroup("none");
  } else {
    writeDefaultsInto(document);
  }

  if (auto refused = edit(document)) return refused;

  const std::string text = document.text();
  if (text.size() > kPlacementFileLimit) {
    return "the change would make " + path.string() + " larger than 1 MiB: it is left as it is";
  }
  const auto readBack = PlacementDocument::parse(text);
  if (const auto* problem = std::get_if<PlacementSyntaxError>(&readBack)) {
    return "the change would write a line " + path.string() + " cannot read back (line " +
           std::to_string(problem->line) + ": " + problem->message + "): it is left as it is";
  }
  removeStaleTemporaries(file);
  return replaceFile(file, text, mode);
}

}  // namespace olvero
