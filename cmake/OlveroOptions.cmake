# One place for the flags every target of the project is built with.
function(olvero_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  # Position-independent code (see the top CMakeLists.txt) would otherwise let GCC assume any
  # exported function may be replaced at load time and stop inlining it; nothing here is.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
endfunction()
