#include "host/LoadableModule.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

#include "host/ExecutableFolder.h"

// The build defines this (see src/host/CMakeLists.txt); the default serves a build that does not.
#ifndef OLVERO_MODULE_INSTALL_DIR
#define OLVERO_MODULE_INSTALL_DIR "lib/olvero-widgets"
#endif

namespace olvero {
namespace {

constexpr unsigned char kElfClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// `count` records of type T at `offset` in `file`; none when the file ends before them.
template <class T>
std::vector<T> readRecords(std::ifstream& file, std::uint64_t offset, std::size_t count) {
  std::vector<T> records(count);
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(reinterpret_cast<char*>(records.data()), static_cast<std::streamsize>(count * sizeof(T)));
  if (!file) records.clear();
  return records;
}

// The loader maps a module's segments from the file as its headers describe them, and a page
// of a mapping past the file's end raises SIGBUS when touched: a module cut short (a copy or a
// download that stopped) would end the process instead of being refused. The file must hold
// every byte its ELF headers point at. A file that is not an ELF object of this machine's
// class is left to the loader, which refuses it with a reason.
std::optional<std::string> truncation(const std::filesystem::path& path) {
  std::error_code error;
  const std::uint64_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  const std::vector<ElfW(Ehdr)> header = readRecords<ElfW(Ehdr)>(file, 0, 1);
  if (header.empty()) return std::nullopt;
  const ElfW(Ehdr)& elf = header.front();
  if (!std::equal(elf.e_ident, elf.e_ident + SELFMAG, ELFMAG) || elf.e_ident[EI_CLASS] != kElfClass ||
      (elf.e_phnum > 0 && elf.e_phentsize != sizeof(ElfW(Phdr))) ||
      (elf.e_shnum > 0 && elf.e_shentsize != sizeof(ElfW(Shdr)))) {
    return std::nullopt;
  }
  std::uint64_t needed = 0;
  const auto extent = [&](std::uint64_t offset, std::uint64_t length) {
    // Offsets near 2^64 are damage too: they wrap around instead of passing the end.
    needed = std::max(needed, offset + length < offset ? UINT64_MAX : offset + length);
  };
  extent(elf.e_phoff, std::uint64_t{elf.e_phnum} * sizeof(ElfW(Phdr)));
  extent(elf.e_shoff, std::uint64_t{elf.e_shnum} * sizeof(ElfW(Shdr)));
  if (needed <= size) {
    for (const ElfW(Phdr) & segment : readRecords<ElfW(Phdr)>(file, elf.e_phoff, elf.e_phnum)) {
      extent(segment.p_offset, segment.p_filesz);
    }
    for (const ElfW(Shdr) & section : readRecords<ElfW(Shdr)>(file, elf.e_shoff, elf.e_shnum)) {
      if (section.sh_type != SHT_NOBITS) extent(section.sh_offset, section.sh_size);
    }
  }
  if (needed <= size) return std::nullopt;
  return path.string() + ": cut short or damaged: its ELF headers describe " +
         (needed == UINT64_MAX ? std::string("bytes beyond any file") : std::to_string(needed) + " bytes") +
         ", the file holds " + std::to_string(size);
}

}  // namespace

std::vector<std::filesystem::path> moduleCandidates(std::string_view fileName, std::string_view buildPath) {
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path folder = executableFolder(); !folder.empty()) {
    candidates.push_back(folder / fileName);
    candidates.push_back(folder.parent_path() / OLVERO_MODULE_INSTALL_DIR / fileName);
  }
  if (!buildPath.empty()) candidates.emplace_back(buildPath);
  return candidates;
}

void* openModule(const std::filesystem::path& path, std::string& reasons) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return nullptr;
  if (const std::optional<std::string> damage = truncation(path)) {
    reasons.append("; ").append(*damage);
    return nullptr;
  }
  // Bound lazily, as programs are: binding every symbol of the toolkit's seventy libraries up
  // front cost the desktop host a quarter of its start-up, for functions it never calls.
  void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  if (!module) reasons.append("; ").append(dlerror());
  return module;
}

void* moduleSymbol(void* module, const char* name) { return dlsym(module, name); }

}  // namespace olvero
