# Installation (cmake --install) and the Debian package (cpack -G DEB): the viewer, its desktop
# entry, icon 128 in the hicolor theme, the AppStream metainfo, the MIME type of the game's unit
# file and the demo data set.
if(NOT TARGET quillbrook OR WIN32)
  return()
endif()

include(GNUInstallDirs)

set(QB_APP_ID io.github.tessarine.Quillbrook)

install(TARGETS quillbrook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES dist/${QB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The type application/x-quillbrook-units of weapon.dat; Debian's shared-mime-info and
# desktop-file-utils update their databases from these folders on their own.
install(FILES dist/${QB_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The demo data set, for trying the viewer before pointing it at the game.
install(DIRECTORY samples/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quillbrook/demo
        PATTERN .gitattributes EXCLUDE)
# The metainfo's release version is the project's.
configure_file(dist/${QB_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/dist/${QB_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${QB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The licence, as Debian's machine-readable copyright file made from LICENSE at the root: the
# MIT text follows its "License: MIT" line, each line indented by one space, blank ones as " .".
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE QB_LICENSE_LINES ENCODING UTF-8)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
list(FILTER QB_LICENSE_LINES INCLUDE REGEX "^Copyright \\(c\\) ")
list(GET QB_LICENSE_LINES 0 QB_COPYRIGHT_HOLDER)
string(REGEX REPLACE "^Copyright \\(c\\) " "" QB_COPYRIGHT_HOLDER "${QB_COPYRIGHT_HOLDER}")
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE QB_LICENSE_LINES ENCODING UTF-8)
set(QB_COPYRIGHT "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n\
Upstream-Name: Quillbrook\n\n\
Files: *\n\
Copyright: ${QB_COPYRIGHT_HOLDER}\n\
License: MIT\n\n\
License: MIT\n")
set(QB_LICENSE_BODY OFF)
foreach(line IN LISTS QB_LICENSE_LINES)
  # The text from the first paragraph after the copyright line on; the title and that line are
  # the fields above.
  if(line MATCHES "^Permission is hereby granted")
    set(QB_LICENSE_BODY ON)
  endif()
  if(NOT QB_LICENSE_BODY)
    continue()
  endif()
  if(line STREQUAL "")
    string(APPEND QB_COPYRIGHT " .\n")
  else()
    string(APPEND QB_COPYRIGHT " ${line}\n")
  endif()
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/copyright "${QB_COPYRIGHT}")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillbrook)
foreach(size 16 32)
  install(FILES src/core/resources/icon128_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quillbrook.png)
endforeach()

# The installed files pass the desktop's own validators.
add_test(NAME desktop_integration
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_install.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/install-check)
set_tests_properties(desktop_integration PROPERTIES LABELS "install")

# --- Debian package ----------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillbrook)
set(CPACK_PACKAGE_VENDOR Tessarine)
set(CPACK_PACKAGE_CONTACT "Tessarine <tessarine@users.noreply.github.com>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read-only viewer of a strategy game's unit table")
set(CPACK_PACKAGE_DESCRIPTION
    "Quillbrook shows the unit table of the real-time strategy game\n\
リアルタイム版大戦略パーフェクト1.0: every unit of the game's unit data file, and\n\
for the chosen unit all its attributes, its five weapons from the game's\n\
weapon file and its picture. It never writes the game's files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links (Qt 6 Widgets, Gui, Core and the C and C++ run-time) are read
# from the binary by dpkg-shlibdeps; what it loads or needs without linking is named here: Qt's
# platform plugins, the Gothic font the sheet is laid out for, and Qt's translation (its own
# dialogs in Japanese).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package's metadata and contents (tools/check_deb.sh --install also installs it).
add_test(NAME debian_package
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_deb.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/package-check)
set_tests_properties(debian_package PROPERTIES LABELS "install" TIMEOUT 240)
