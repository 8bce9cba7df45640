# Installation layout and the Debian package.
#   bin/snippora
#   bin/snippora-cli
#   share/applications/snippora.desktop
#   share/icons/hicolor/scalable/apps/snippora.svg
#   share/man/man1/snippora-cli.1.gz
#   share/bash-completion/completions/snippora-cli
#   share/doc/snippora/copyright     (GPL-3.0-or-later, in Debian's machine-readable format)
# An installed program finds its folder read-only and keeps "Config.ini" and "CodeData.db3" in the
# user's application-data folder (see src/app/TDataDir).
include(GNUInstallDirs)

install(TARGETS snippora snippora-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/src/cli/snippora-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/src/cli/snippora-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME snippora-cli)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/snippora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/snippora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/snippora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME snippora)
set(CPACK_PACKAGE_VENDOR "Snippora developers")
set(CPACK_PACKAGE_CONTACT "Snippora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Notebook for Delphi source code")
set(CPACK_PACKAGE_DESCRIPTION
    "Snippora keeps Delphi (Object Pascal) snippets in named groups inside one encrypted database file, shows them in a tree and edits them in tabs of a Pascal-highlighting editor. Chinese and English user interface. The command-line tool snippora-cli lists, shows and tidies the same store from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Snippora developers")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Debian 12 runtime packages of the linked libraries (Qt's xcb platform plugin ships in libqt6gui6;
# QScintilla is the code editor, uchardet detects the encodings of added files, libssl3's libcrypto
# computes the checksums of stored texts), and the CJK font the Chinese interface is drawn with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libsqlcipher0 (>= 3.4), libqscintilla2-qt6-15 (>= 2.13), libuchardet0, libssl3, libstdc++6 (>= 12), libgcc-s1, libc6 (>= 2.36), fonts-noto-cjk")
include(CPack)
