// The sanitizers' defaults for every fuzz target, linked into each.
//
// AddressSanitizer holds freed memory back for 256 MB before reusing it, so that a use after
// free touches poisoned memory. A fuzz target frees everything an input made before the next
// input starts, so with that much held back every input ran on fresh pages: the kernel's page
// faults and the fill of new blocks took most of the time of the targets that allocate freely
// (the view trees printed as JSON, the drawn pictures), which ran at 80 inputs a second. 4 MB
// still holds back all that one input frees (a view tree's input frees some 100 kB), which is
// what a use after free within an input needs, and the memory it hands out again was freed
// recently enough to be in the processor's caches.
//
// Every allocation and every free also records the stack that made it, for the report of a
// use after free or a leak: unwinding 30 frames a time took a third of the views target's
// time. One frame is kept here; the stack of the fault itself is whole, and scripts/fuzz runs
// a failing input again with whole allocation stacks for its report.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "quarantine_size_mb=4:malloc_context_size=1";
}
