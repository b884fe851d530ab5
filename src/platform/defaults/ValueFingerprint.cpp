#include "platform/defaults/ValueFingerprint.h"

#include <cstring>

namespace olvero {
namespace {

constexpr std::uint64_t kMultiplier = 0xff51afd7ed558ccd;

constexpr std::uint64_t mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= kMultiplier;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53;
  value ^= value >> 33;
  return value;
}

}  // namespace

void StreamHash::add(std::string_view bytes) {
  const char* at = bytes.data();
  const char* end = at + bytes.size();
  // A word at a time: a multiply and a rotation per 8 bytes keeps this well above the speed of
  // the SQLite reads that feed it.
  for (; end - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    state_ = ((state_ ^ word) * kMultiplier);
    state_ = (state_ << 29) | (state_ >> 35);
  }
  if (at != end) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, static_cast<std::size_t>(end - at));
    state_ = ((state_ ^ word ^ 0x80) * kMultiplier);
  }
  length_ += bytes.size();
}

std::uint64_t StreamHash::value() const { return mix(state_ ^ length_); }

}  // namespace olvero
