#!/usr/bin/env bash
# The package as a player gets it: cpack -G DEB in the build folder, unpacked
# into a scratch root with dpkg -x. The installed menu entry and metainfo are
# validated, the unpacked programs answer --version (the game offscreen), the
# launcher seeds a player's folder from the shipped ROOMS.DAT, lintian finds
# no error or warning (pedantic tags included), and the package's
# dependencies are printed.
set -euo pipefail
build=${1:-build}

deb=$(cd "$build" && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p')
[ -f "$deb" ] || { echo "cpack made no .deb" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg -x "$deb" "$root"

desktop-file-validate "$root/usr/share/applications/org.zembrilote.zembrilote.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/org.zembrilote.zembrilote.metainfo.xml" >/dev/null

"$root/usr/games/zembrilote-rooms" --version | grep -q '^zembrilote-rooms (Zembrilote) '
QT_QPA_PLATFORM=offscreen "$root/usr/games/zembrilote" --version | grep -q '^zembrilote (Zembrilote) '
for program in zembrilote zembrilote-rooms; do
  file "$root/usr/games/$program" | grep -q ', stripped' || { echo "$program is not stripped" >&2; exit 1; }
done

# The launcher finds the shipped rooms from where it is installed.
XDG_DATA_HOME=$scratch/data QT_QPA_PLATFORM=offscreen "$root/usr/games/zembrilote-launch" --version >/dev/null
cmp "$root/usr/share/games/zembrilote/ROOMS.DAT" "$scratch/data/zembrilote/ROOMS.DAT"

# Debian's own checks of the package: policy, hardening, the changelog and
# the manual pages. The info tags are printed too, for the reader.
lintian --pedantic --display-info --fail-on error,warning,pedantic "$deb" ||
  { echo "lintian finds errors or warnings in $(basename "$deb")" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
case $depends in
  *libqt6widgets6*) ;;
  *) echo "Depends lacks the Qt libraries: $depends" >&2; exit 1 ;;
esac
echo "$(basename "$deb"): Depends: $depends"
