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
elseif(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(autostart "/etc/xdg/autostart")
else()
  # Relative: under the prefix, also when `cmake --install --prefix` names another.
  set(autostart "${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart")
endif()
# -DOLVERO_AUTOSTART_DIR=... chooses another; otherwise it follows the prefix, also when that
# changes between configures.
if(NOT OLVERO_AUTOSTART_DIR)
  set(OLVERO_AUTOSTART_DIR "${autostart}")
endif()
