#!/usr/bin/env bash
# Builds the game and starts it in the player's data folder, which is seeded
# with the shipped room file the first time and never overwritten after.
# Arguments go to the game (a room file named from the current folder).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh --build-only

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

data="${XDG_DATA_HOME:-$HOME/.local/share}/zembrilote"
mkdir -p "$data"
shipped=build/generated-assets/ROOMS.DAT
if [ -f "$shipped" ] && [ ! -e "$data/ROOMS.DAT" ]; then
  cp "$shipped" "$data/ROOMS.DAT"
fi

if [ -x build/app/zembrilote ]; then
  # The launcher names a room file argument from here before it changes
  # to the data folder.
  exec build/app/zembrilote-launch "$@"
fi
# Until the window exists: show the room file the game will open.
build/tools/zembrilote-rooms list "$data/ROOMS.DAT"
