#!/usr/bin/env bash
# What a screen reader meets: starts the game under Xvfb in a private session
# bus with the AT-SPI registry and checks its accessible tree and events
# through pyatspi (tools/lib/accessibility_check.py). Usage:
#   tools/check-accessibility.sh [BUILD]        (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game="$PWD/$build/app/zembrilote"
[ -x "$game" ] || { echo "no game at $game" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/generated-assets/ROOMS.DAT" "$work/"
display=":$((90 + RANDOM % 400))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
export DISPLAY=$display XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  sleep 1
  cd "$1"
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" --room 7 >"$1/game.log" 2>&1 &
  game=$!
  window=""
  for _ in $(seq 50); do
    window=$(xdotool search --onlyvisible --name "Heads Up" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the game window did not show"; cat "$1/game.log"; exit 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  status=0
  timeout 60 /usr/bin/python3 "$3" "$window" || status=$?
  kill -TERM $game 2>/dev/null; wait $game 2>/dev/null || true
  exit $status
' check "$work" "$game" "$PWD/tools/lib/accessibility_check.py"
