/*
 * Reads the placement file with POSIX calls, so that its kind and size are checked on the open
 * descriptor before any byte is read. Each outcome becomes a PlacementText: the text, a sentence
 * saying why it was refused, or neither when there is no file. Every return after a successful
 * open closes the descriptor first.
 */
#include "desktop/PlacementText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace olvero {
namespace {

const char* kindOfFile(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

PlacementText refused(const std::string& why) { return {.text = std::nullopt, .problem = why}; }

}  // namespace

PlacementText readPlacementText(const std::filesystem::path& path) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) {
    // Only a missing file yields neither text nor problem; any other failure to open is reported.
    if (errno == ENOENT) return {};
    return refused(std::string("cannot read it: ") + std::strerror(errno));
  }
  struct stat status {};
  if (fstat(file, &status) != 0) {
    // errno is saved first because close may overwrite it.
    const int error = errno;
    close(file);
    return refused(std::string("cannot read it: ") + std::strerror(error));
  }
  if (!S_ISREG(status.st_mode)) {
    close(file);
    return refused(std::string("is ") + kindOfFile(status.st_mode) + ", not a regular file: it is not read");
  }
  const std::string tooLarge = "is larger than 1 MiB, which no placement file needs: it is not read";
  if (static_cast<std::size_t>(status.st_size) > kPlacementFileLimit) {
    close(file);
    return refused(tooLarge);
  }
  // It may grow while read: one byte past the limit tells.
  std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t count = read(file, text.data() + done, text.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      close(file);
      return refused(std::string("cannot read it: ") + std::strerror(error));
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
    // Once the buffer has filled to the fstat size, it grows to kPlacementFileLimit + 1 bytes, so
    // a file that grew keeps being read until it ends or fills that last byte.
    if (done == text.size() && text.size() <= kPlacementFileLimit) text.resize(kPlacementFileLimit + 1);
  }
  close(file);
  // Filling the byte past the limit means the file is now over it.
  if (done > kPlacementFileLimit) return refused(tooLarge);
  text.resize(done);
  return {.text = std::move(text), .problem = std::nullopt};
}

}  // namespace olvero
