# The Debian package: cpack -G DEB in the build folder. Its dependencies are
# worked out from the programs by dpkg-shlibdeps (dpkg-dev); the programs go
# in stripped, to /usr/games, with the data under /usr/share/games.
set(CPACK_PACKAGE_NAME zembrilote)
set(CPACK_PACKAGE_VENDOR "the Zembrilote developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game with arcade timing")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://zembrilote.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Zembrilote developers <developers@zembrilote.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop's own file dialog on GTK desktops comes through Qt's GTK theme.
# Qt's own strings (standard buttons, the file dialog) in the player's
# language come from qt6-translations-l10n; the game's are built in.
# On a Wayland desktop the game runs natively with Qt's Wayland plugin
# (without it, through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-translations-l10n, qt6-wayland")
# The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY; the room
# count from the shipped sources, one "name:" line per room.
file(GLOB shipped_room_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/rooms/*.room)
set(shipped_room_count 0)
foreach(source IN LISTS shipped_room_sources)
  file(STRINGS ${source} room_names REGEX "^name:")
  list(LENGTH room_names n)
  math(EXPR shipped_room_count "${shipped_room_count} + ${n}")
endforeach()
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Steer the Zembrilote through ${shipped_room_count} rooms of falling rocks, iron blocks,\n"
  "rising balloons and prowling monsters, and bring a pot to rest on the\n"
  "target cell. With a demo, recorded and replayed solutions, saved games,\n"
  "a top-score table, a room editor and zembrilote-rooms, which builds,\n"
  "checks, draws and plays room files from their text.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
include(CPack)
