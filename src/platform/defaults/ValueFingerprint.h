#pragma once

#include <cstdint>
#include <string_view>

#include "platform/defaults/UserDefaults.h"

namespace olvero {

// What tells one stored value from another without keeping it: its kind, its size and a hash of
// its bytes. A reader that watches a store compares these instead of whole documents, which may
// be megabytes each; the hash is computed while the value streams through a small buffer.
struct ValueFingerprint {
  ValueKind kind = ValueKind::data;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;

  bool operator==(const ValueFingerprint&) const = default;
};

// A 64-bit hash of bytes that arrive in pieces: the same bytes give the same hash however they
// are cut, as long as every piece but the last is a multiple of 8 bytes long. Not cryptographic:
// it tells a rewritten document from the one before, where an accidental collision is
// astronomically unlikely.
class StreamHash {
 public:
  void add(std::string_view bytes);
  std::uint64_t value() const;

 private:
  std::uint64_t state_ = 0x9e3779b97f4a7c15;
  std::uint64_t length_ = 0;
};

}  // namespace olvero
