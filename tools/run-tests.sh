#!/usr/bin/env bash
# Builds everything and runs every test: the normal build's tests, then the
# sanitizer build of the engine and tool, then short fuzz runs where present.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
# The real-time sound tests measure what a sound server hears; they run on
# their own after the rest so a fully loaded machine cannot starve them.
realtime='^QtWavePlayer\.'
ctest --test-dir build --output-on-failure -j "$jobs" -E "$realtime"
ctest --test-dir build --output-on-failure -R "$realtime"
# The .deb as a player installs it: built, unpacked, validated and run.
tools/check-package.sh build
# The game as a screen reader meets it, through AT-SPI.
tools/check-accessibility.sh build

if [ -x tools/run-hardening.sh ]; then
  tools/run-hardening.sh
fi
echo "All tests passed."
