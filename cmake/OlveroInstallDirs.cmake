# Where the install step puts what the desktop reads from fixed places. The autostart entry
# belongs in the system's /etc/xdg/autostart for a system install (prefix /usr), and in the
# user's own autostart folder for an install into ~/.local: the session reads neither
# /usr/etc/xdg nor ~/.local/etc/xdg.
include(GNUInstallDirs)
if(CMAKE_INSTALL_PREFIX STREQUAL "$ENV{HOME}/.local")
  if(DEFINED ENV{XDG_CONFIG_HOME} AND NOT "$ENV{XDG_CONFIG_HOME}" STREQUAL "")
    set(autostart "$ENV{XDG_CONFIG_HOME}/autostart")
  else()
    set(autostart "$ENV{HOME}/.config/autostart")
  endif()
else()
  set(autostart "${CMAKE_INSTALL_FULL_SYSCONFDIR}/xdg/autostart")
endif()
set(OLVERO_AUTOSTART_DIR "${autostart}" CACHE PATH "Where the install step puts the desktop host's autostart entry")
