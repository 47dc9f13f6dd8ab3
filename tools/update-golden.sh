#!/usr/bin/env bash
# Rewrites assets/rooms/ROOMS.golden from the rooms as they now replay. Run it
# after a deliberate change to the rooms or the rules, and commit the result
# with that change: the diff shows which rooms' replays moved.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target zembrilote-rooms zembrilote_rooms >/dev/null
"$build"/tools/zembrilote-rooms verify "$build"/generated-assets/ROOMS.DAT --write-golden assets/rooms/ROOMS.golden
