# Installs the build into a folder of its own and runs the installed tool there. The installed
# German catalog is swapped for the French one first: French shown for --locale de proves the
# tool read the installed catalog, not the one in the build tree.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
set(catalogs ${PREFIX}/${LOCALEDIR})
foreach(language ar de es fr ja ru)
  if(NOT EXISTS ${catalogs}/${language}/LC_MESSAGES/olvero-widgets.mo)
    message(FATAL_ERROR "not installed: ${catalogs}/${language}/LC_MESSAGES/olvero-widgets.mo")
  endif()
endforeach()
file(COPY_FILE ${catalogs}/fr/LC_MESSAGES/olvero-widgets.mo ${catalogs}/de/LC_MESSAGES/olvero-widgets.mo)
execute_process(COMMAND ${PREFIX}/${BINDIR}/olvero-widgets list --locale de
                OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE status)
file(REMOVE_RECURSE ${PREFIX})
if(NOT status EQUAL 0 OR NOT listed MATCHES "Rappels")
  message(FATAL_ERROR "the installed tool did not read the installed catalog (${status}): ${listed}${errors}")
endif()
