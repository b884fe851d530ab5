// What the leak checker is to overlook in this test binary, in sanitizer builds; the tool the
// command-line tests run reads tests/support/fontconfig.supp instead.
//
// - fontconfig keeps the configuration it reads on first use for the life of the process and
//   frees it only in FcFini, which nothing may call while Pango can still reach fonts.
// - Cairo 1.16 leaks a block when an SVG document's layer (a pushed group, as an opacity over
//   two or more marks makes) is destroyed, whoever destroys it: a plain C program that pushes,
//   pops and paints one group leaks the same 472 bytes.
//
// Neither library keeps frame pointers, so the callers beyond them are found by the slow
// unwinder: without it the leak checker sees only the library itself.
// The sanitizers' runtime looks these two up by their reserved names.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:cairo_surface_destroy\n";
}
// NOLINTEND(bugprone-reserved-identifier)
