#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# they are missing. As root it runs apt-get; otherwise it prints the command.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-multimedia-dev libsdl2-dev libqt6svg6 qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth xdotool imagemagick sox pulseaudio pulseaudio-utils
  fonts-dejavu-core
  librsvg2-bin groff-base desktop-file-utils appstream dpkg-dev file lintian
  at-spi2-core python3-pyatspi dbus-x11)

if [ "${1:-}" = "--build-only" ]; then
  packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-multimedia-dev libsdl2-dev qt6-qpa-plugins qt6-tools-dev qt6-l10n-tools libgtest-dev libbenchmark-dev
    librsvg2-bin)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "These Debian packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
