# Install rules and the Debian package.
#
# The layout is fixed rather than taken from GNUInstallDirs: the game finds its content at
# ../share/orin-chat/content from the folder of its executable (AppPaths::kInstalledContentDir),
# so the two folders must stay side by side under one prefix.
set(ORIN_INSTALL_BINDIR bin)
set(ORIN_INSTALL_DATADIR share)
set(ORIN_APP_ID org.orinchat.orinchat)
set(ORIN_HOMEPAGE_URL "https://orin-chat.example.org/" CACHE STRING
  "The project's website: the package's homepage and where the store listing's screenshot lies")
set(ORIN_PACKAGE_MAINTAINER "orin-chat developers <orin-chat@example.org>" CACHE STRING
  "The Debian package's maintainer")
set(ORIN_ICON_SIZES 16 24 32 48 64 128 256 512)
set(packaging "${CMAKE_SOURCE_DIR}/packaging")

install(TARGETS orin-chat RUNTIME DESTINATION ${ORIN_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/"
  DESTINATION ${ORIN_INSTALL_DATADIR}/orin-chat/content)
install(FILES "${packaging}/${ORIN_APP_ID}.desktop"
  DESTINATION ${ORIN_INSTALL_DATADIR}/applications)
foreach(size IN LISTS ORIN_ICON_SIZES)
  install(FILES "${packaging}/icons/hicolor/${size}x${size}/apps/orin-chat.png"
    DESTINATION ${ORIN_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file("${packaging}/${ORIN_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/packaging/${ORIN_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${ORIN_APP_ID}.metainfo.xml"
  DESTINATION ${ORIN_INSTALL_DATADIR}/metainfo)

# The manual page, written from the program's own help (every subcommand's options) and the
# extra sections of packaging/orin-chat.h2m, compressed as Debian keeps manual pages.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP)
  set(ORIN_MAN_PAGE "${CMAKE_BINARY_DIR}/packaging/orin-chat.6.gz")
  add_custom_command(OUTPUT "${ORIN_MAN_PAGE}"
    COMMAND "${HELP2MAN}" --no-info --section=6 "--name=a chat-simulation story game"
            "--version-string=${PROJECT_VERSION}" --help-option=--help-all
            "--include=${packaging}/orin-chat.h2m" -o "${CMAKE_BINARY_DIR}/packaging/orin-chat.6"
            "$<TARGET_FILE:orin-chat>"
    COMMAND "${GZIP}" -9nf "${CMAKE_BINARY_DIR}/packaging/orin-chat.6"
    DEPENDS orin-chat "${packaging}/orin-chat.h2m"
    COMMENT "Writing the manual page orin-chat(6)"
    VERBATIM)
  add_custom_target(orin-chat-man ALL DEPENDS "${ORIN_MAN_PAGE}")
  install(FILES "${ORIN_MAN_PAGE}" DESTINATION ${ORIN_INSTALL_DATADIR}/man/man6)
else()
  message(WARNING "help2man was not found (scripts/install-deps.sh installs it): "
    "the manual page is not built or installed")
endif()

# `cpack -G DEB` in the build folder (make deb): the package's library dependencies are read from
# the executable by dpkg-shlibdeps; the CJK font is opened at run time through fontconfig, which
# dpkg-shlibdeps cannot see, so it is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orin-chat)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chat-simulation story game")
set(CPACK_PACKAGE_DESCRIPTION
  "A story game that looks like a phone messaging app: characters type and send lines of text, "
  "pictures and friend requests, and the player answers by picking one of two replies.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_CONTACT "${ORIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORIN_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORIN_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk")
# `orin-chat graph --format svg` runs Graphviz's dot.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "graphviz")
include(CPack)
