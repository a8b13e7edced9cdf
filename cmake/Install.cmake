# Install layout and the Debian package. The binary carries every picture,
# sound and font inside it, so the installed tree is only the program and the
# files a desktop expects around it: launcher, icons, AppStream data, manual
# page, changelog and licence notices. A game lives in <prefix>/games, and the
# launcher and the manual page name it there. The package installs under the
# same prefix, so build a package with -DCMAKE_INSTALL_PREFIX=/usr.
include(GNUInstallDirs)

set(BRAMSVIG_APP_ID dk.gryderne.Bramsvig)
set(BRAMSVIG_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/bramsvig)
set(BRAMSVIG_MAINTAINER "Gryderne <bramsvig@bramsvig.example>")
set(BRAMSVIG_GAMESDIR games)
set(BRAMSVIG_PROGRAM ${CMAKE_INSTALL_PREFIX}/${BRAMSVIG_GAMESDIR}/bramsvig)
# Folders made by the install get the same modes whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS bramsvig RUNTIME DESTINATION ${BRAMSVIG_GAMESDIR})

configure_file(${PROJECT_SOURCE_DIR}/packaging/${BRAMSVIG_APP_ID}.desktop.in
  ${PROJECT_BINARY_DIR}/packaging/${BRAMSVIG_APP_ID}.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${BRAMSVIG_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

foreach(size IN LISTS BRAMSVIG_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/${size}x${size}/${BRAMSVIG_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The metainfo and the manual page name the version; take it from the project
# so a release cannot leave them behind.
configure_file(${PROJECT_SOURCE_DIR}/packaging/${BRAMSVIG_APP_ID}.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${BRAMSVIG_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/bramsvig.6.in
  ${PROJECT_BINARY_DIR}/packaging/bramsvig.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${BRAMSVIG_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# Manual pages and the changelog are compressed as Debian does: gzip -9n
# stores no name and no time, so every build gives the same bytes. Both are
# made here rather than as build steps, as the package is built from the
# program's target alone.
execute_process(COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/packaging/bramsvig.6 COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/bramsvig.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The changelog of a package that is its own upstream is changelog.gz,
# written from the plain one in the repository.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
execute_process(COMMAND ${CMAKE_COMMAND} -DIN=${PROJECT_SOURCE_DIR}/CHANGELOG.md
    -DOUT=${PROJECT_BINARY_DIR}/packaging/changelog.gz -DPACKAGE=bramsvig -DVERSION=${PROJECT_VERSION}
    "-DMAINTAINER=${BRAMSVIG_MAINTAINER}" -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${BRAMSVIG_DOCDIR})

# The fonts inside the binary travel under their own licences; copyright is
# the summary Debian looks for, in its machine-readable form.
file(GLOB BRAMSVIG_FONT_LICENSES ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-*.txt)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${BRAMSVIG_FONT_LICENSES} ${PROJECT_SOURCE_DIR}/packaging/copyright
  DESTINATION ${BRAMSVIG_DOCDIR})

# cpack -G DEB in a Release build directory makes bramsvig_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bramsvig)
set(CPACK_PACKAGE_VENDOR Gryderne)
set(CPACK_PACKAGE_CONTACT ${BRAMSVIG_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen animation toy with a bouncing logo and a chatty cook")
set(CPACK_PACKAGE_DESCRIPTION
  "Bramsvig fills the screen with a panel of classic controls and a kitchen.\n"
  "First the logo drops and bounces to rest, then the cook behind the table\n"
  "comes alive, changes faces, reaches for the lemon, the basil and the knife,\n"
  "and every 1.6 seconds says something in Danish, in one of three voices.\n"
  "All you can do is change the cook's speed and quit.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
find_program(BRAMSVIG_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(BRAMSVIG_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # Without dpkg-dev, name the libraries by hand (Debian 12's package names).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libx11-6, libxrandr2, libpng16-16, libstdc++6, libc6")
endif()
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/\\\\.cache/" "__pycache__")
include(CPack)
