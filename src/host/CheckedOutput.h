#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace olvero {

// Standard output with a memory of its first failure: a stream buffer over file descriptor 1
// that keeps the error of the write that failed, since errno is long gone by the time the
// command ends and its output is checked. Installed under std::cout for the life of the object.
class CheckedOutput : public std::streambuf {
 public:
  explicit CheckedOutput(std::ostream& stream);
  CheckedOutput(const CheckedOutput&) = delete;
  CheckedOutput& operator=(const CheckedOutput&) = delete;
  ~CheckedOutput() override;

  // Writes out what is buffered. 0 when everything written so far reached the destination;
  // otherwise the error number of the first write that failed.
  int finish();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool drain();

  std::ostream& stream_;
  std::streambuf* previous_;
  std::array<char, std::size_t{64} * 1024> buffer_{};
  int error_ = 0;
};

}  // namespace olvero
