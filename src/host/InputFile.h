#pragma once

#include <cstddef>
#include <string>

#include "platform/json/JsonDecoder.h"

namespace olvero {

// The most the tool reads from any one input: a file, standard input, or a value in the store.
// It is the largest input a document can decode from, so that whatever can be stored can be
// checked and read back; past it the tool stops reading and says so.
inline constexpr std::size_t kMaxInputBytes = kMaxJsonInputBytes;
inline constexpr const char* kMaxInputText = "16 MiB";

// The whole content of `path`, or of standard input for "-", up to kMaxInputBytes. Throws
// CommandError naming the file and the cause, or that it holds more than that; memory stays
// within the limit whatever the input (/dev/zero, a pipe without end).
std::string readInputFile(const std::string& path);

// How messages name the input: the path, or "standard input" for "-".
std::string inputName(const std::string& path);

}  // namespace olvero
