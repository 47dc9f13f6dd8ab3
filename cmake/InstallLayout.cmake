# Where the install puts things, relative to the prefix, as Debian's policy
# has it for games: the programs in games/, their data in share/games, the
# manual pages in section 6. The package installs under /usr; a user's own
# install (cmake --install build --prefix ~/.local) keeps the same shape.
set(ZEMBRILOTE_INSTALL_BINDIR games CACHE STRING "Programs, relative to the prefix")
set(ZEMBRILOTE_INSTALL_DATADIR share/games/zembrilote CACHE STRING "The shipped room file, relative to the prefix")
set(ZEMBRILOTE_INSTALL_DOCDIR share/doc/zembrilote CACHE STRING "README, licence and help, relative to the prefix")
set(ZEMBRILOTE_INSTALL_MANDIR share/man/man6 CACHE STRING "Manual pages, relative to the prefix")
