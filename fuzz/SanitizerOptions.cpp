// The sanitizers' defaults for every fuzz target, linked into each.
//
// AddressSanitizer holds freed memory back for 256 MB before reusing it, so that a use after
// free touches poisoned memory. A fuzz target frees everything an input made before the next
// input starts, so with that much held back every input ran on fresh pages: the kernel's page
// faults and the fill of new blocks took most of the time of the targets that allocate freely
// (the view trees printed as JSON, the drawn pictures), which ran at 80 inputs a second. 16 MB
// still holds back all that one input frees, which is what a use after free within an input
// needs.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
