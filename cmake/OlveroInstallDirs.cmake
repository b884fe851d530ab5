# Where the install step puts what the desktop reads from fixed places. Desktop entries name the
# tool by its full path, and the autostart entry belongs in the system's /etc/xdg/autostart for
# a system install (prefix /usr) and in the user's own autostart folder for an install into
# ~/.local: both follow the prefix the install step is given (`cmake --install --prefix`, or /usr
# for the Debian package), not only the one configured. See InstallDesktopEntry.cmake.
include(GNUInstallDirs)
# -DOLVERO_AUTOSTART_DIR=... chooses another folder for the autostart entry.
set(OLVERO_AUTOSTART_DIR "" CACHE PATH "Folder for the autostart entry (default: follows the prefix)")

# Installs the desktop entry made from `template` (which names the tool as
# @CMAKE_INSTALL_FULL_BINDIR@/olvero-widgets) into `destination`, a folder relative to the
# prefix, or AUTOSTART for the session's autostart folder.
function(olvero_install_desktop_entry template destination)
  get_filename_component(name "${template}" NAME_WLE)
  set(staged "${CMAKE_CURRENT_BINARY_DIR}/install/${name}")
  install(CODE "
    set(OLVERO_ENTRY_TEMPLATE \"${template}\")
    set(OLVERO_ENTRY_STAGED \"${staged}\")
    set(OLVERO_ENTRY_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(OLVERO_ENTRY_DESTINATION \"${destination}\")
    set(OLVERO_ENTRY_AUTOSTART_DIR \"${OLVERO_AUTOSTART_DIR}\")
    set(OLVERO_ENTRY_SYSCONFDIR \"${CMAKE_INSTALL_SYSCONFDIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
endfunction()
