# One place for the flags every target of the project is built with.
function(olvero_set_options target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
  # Position-independent code (see the top CMakeLists.txt) would otherwise let GCC assume any
  # exported function may be replaced at load time and stop inlining it; nothing here is.
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
endfunction()

# A module the tool loads at run time (lib/olvero-widgets/NAME.so): only its entry function is
# exported, the static libraries it holds stay its own, and every symbol it needs is resolved
# when it is linked. Sources follow the output name.
function(olvero_add_module target output_name)
  add_library(${target} MODULE ${ARGN})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${output_name}
    PREFIX ""
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  olvero_set_options(${target})
  install(TARGETS ${target} LIBRARY DESTINATION ${OLVERO_MODULE_INSTALL_DIR})
endfunction()
