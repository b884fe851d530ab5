#include "host/CheckedOutput.h"

#include <unistd.h>

#include <cerrno>

namespace olvero {

CheckedOutput::CheckedOutput(std::ostream& stream) : stream_(stream), previous_(stream.rdbuf(this)) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutput::~CheckedOutput() {
  drain();
  stream_.rdbuf(previous_);
}

bool CheckedOutput::drain() {
  const char* next = pbase();
  const char* const end = pptr();
  // After a failure nothing more is written: the output is broken already, and a later write
  // that succeeded would leave a hole in it.
  while (next < end && error_ == 0) {
    const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(end - next));
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
    } else {
      next += written;
    }
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (!drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int CheckedOutput::sync() { return drain() ? 0 : -1; }

int CheckedOutput::finish() {
  stream_.flush();
  drain();
  return error_;
}

}  // namespace olvero
