# Installed like a desktop program: the gallery's launcher and icon, the shell completions, and
# a Debian package of the whole install (`cpack -G DEB` in the build folder). The tool, its
# modules, the translations and the autostart entry are installed by their own folders.
include(GNUInstallDirs)

set(data ${PROJECT_SOURCE_DIR}/data)
olvero_install_desktop_entry(${data}/olvero-widgets-gallery.desktop.in ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data}/olvero-widgets.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${data}/completions/olvero-widgets.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME olvero-widgets)
install(FILES ${data}/completions/_olvero-widgets DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)

set(CPACK_PACKAGE_NAME olvero-widgets)
set(CPACK_PACKAGE_VENDOR "Olvero")
set(CPACK_PACKAGE_CONTACT "Olvero widgets developers <widgets@olvero.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reminders and suggestions as widgets on the Linux desktop")
set(CPACK_PACKAGE_DESCRIPTION
    "The widgets of the Olvero companion on the desktop, kept current from its shared store, and\n"
    "the olvero-widgets tool that writes, checks, renders and arranges them.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# A Debian package installs into /usr, whatever prefix the build was configured with (the default
# /usr/local is for installs by hand, which no package may touch): the install step puts the
# desktop entries where that prefix wants them, and the tool finds its modules and catalogs
# relative to itself.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The fonts the renderer asks for by name: no library links them, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-inter | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://olvero.app")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
