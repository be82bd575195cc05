# Installing like a desktop program (GNUInstallDirs): both programs, the desktop entry, the application icon in
# the hicolor theme, the shared MIME types of save files and databases, the AppStream metainfo and the man pages;
# and the Debian package made of them (cpack -G DEB, or scripts/package.sh).

set(VELMARINE_APP_ID "org.velmarine.Velmarine")
set(VELMARINE_HOMEPAGE "https://velmarine.org" CACHE STRING "Home page named in the AppStream metainfo")
set(VELMARINE_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence expression of the AppStream metainfo")

set(dist ${PROJECT_SOURCE_DIR}/dist)
configure_file(${dist}/linux/${VELMARINE_APP_ID}.metainfo.xml.in ${PROJECT_BINARY_DIR}/${VELMARINE_APP_ID}.metainfo.xml
               @ONLY)

install(FILES ${dist}/linux/${VELMARINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${VELMARINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/linux/${VELMARINE_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VELMARINE_APP_ID}.xml)
install(FILES ${dist}/linux/icons/${VELMARINE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VELMARINE_ICON_SIZES)
  install(FILES ${dist}/linux/icons/${VELMARINE_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELMARINE_APP_ID}.png)
endforeach()
install(FILES ${dist}/man/velmarine.1 ${dist}/man/velmarine-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: runtime libraries found by dpkg-shlibdeps; the Qt platform plugins (a desktop session
# needs xcb or wayland) and the substitute fonts of the plots are not libraries and are named here.
set(CPACK_PACKAGE_NAME velmarine)
set(CPACK_PACKAGE_VENDOR "Velmarine")
set(CPACK_PACKAGE_CONTACT "Velmarine developers <velmarine@velmarine.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmarine opens the spectral databases of a two-detector near-infrared spectrometer, steps through their\
 datasets, plots, zooms, compares and prints them, and autosaves every plotted run. velmarine-cli does the same\
 work in batch.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELMARINE_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
