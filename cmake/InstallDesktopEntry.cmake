# Run by the install step (see olvero_install_desktop_entry in OlveroInstallDirs.cmake), when the
# prefix is known: that of `cmake --install --prefix`, or /usr for the Debian package, which may
# differ from the one configured. The entry's Exec names the tool where this install puts it,
# and the autostart entry goes where the session reads it for this prefix.
#
# In: OLVERO_ENTRY_TEMPLATE, OLVERO_ENTRY_STAGED (where to write the filled-in entry),
# OLVERO_ENTRY_BINDIR (relative to the prefix, or absolute), OLVERO_ENTRY_DESTINATION (a folder
# relative to the prefix, or AUTOSTART), OLVERO_ENTRY_AUTOSTART_DIR (a chosen autostart folder,
# or empty), OLVERO_ENTRY_SYSCONFDIR (relative to the prefix).
if(IS_ABSOLUTE "${OLVERO_ENTRY_BINDIR}")
  set(CMAKE_INSTALL_FULL_BINDIR "${OLVERO_ENTRY_BINDIR}")
else()
  set(CMAKE_INSTALL_FULL_BINDIR "${CMAKE_INSTALL_PREFIX}/${OLVERO_ENTRY_BINDIR}")
endif()
configure_file("${OLVERO_ENTRY_TEMPLATE}" "${OLVERO_ENTRY_STAGED}" @ONLY)

if(NOT OLVERO_ENTRY_DESTINATION STREQUAL "AUTOSTART")
  set(destination "${CMAKE_INSTALL_PREFIX}/${OLVERO_ENTRY_DESTINATION}")
elseif(OLVERO_ENTRY_AUTOSTART_DIR)
  set(destination "${OLVERO_ENTRY_AUTOSTART_DIR}")
  if(NOT IS_ABSOLUTE "${destination}")
    set(destination "${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
elseif(CMAKE_INSTALL_PREFIX STREQUAL "$ENV{HOME}/.local")
  # The session reads neither /usr/etc/xdg nor ~/.local/etc/xdg: the system's folder for a
  # system install, the user's own for an install into ~/.local.
  if(DEFINED ENV{XDG_CONFIG_HOME} AND NOT "$ENV{XDG_CONFIG_HOME}" STREQUAL "")
    set(destination "$ENV{XDG_CONFIG_HOME}/autostart")
  else()
    set(destination "$ENV{HOME}/.config/autostart")
  endif()
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(destination "/etc/xdg/autostart")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${OLVERO_ENTRY_SYSCONFDIR}/xdg/autostart")
endif()
file(INSTALL "${OLVERO_ENTRY_STAGED}" DESTINATION "${destination}")
