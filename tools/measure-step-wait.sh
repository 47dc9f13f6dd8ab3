#!/usr/bin/env bash
# Measures the step wait in the real window: runs the game under Xvfb in the
# first room of a room file, lets it step at Very Fast and then at Normal,
# and prints the CPU the game took at each speed and the step intervals the
# game logged (ZEMBRILOTE_TIMING). A measurement, not a test: it fails only
# when the game cannot be run.
#
#   tools/measure-step-wait.sh [options]
#     --build DIR      build folder (build)
#     --rooms FILE     room file (DIR/generated-assets/ROOMS.DAT); its first
#                      room is played, the Zembrilote standing still
#     --seconds S      seconds at each speed (10)
#     --display N      X display number (99); Xvfb is started there unless a
#                      server already runs on it
#     --strace         also count the system calls per step at Very Fast
#                      (strace -c; slows the game a little while it runs)
#     --keep DIR       keep the game folder (timing log, strace output) in DIR
#     --zoom N         play at Control > Zoom N x (2..9)
#     --full-screen    play at full screen (F11)
#                      (with either, a new Xvfb screen is 3840 x 2160)
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
rooms=
seconds=10
display=99
trace_calls=0
keep=
zoom=
full_screen=0
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --rooms) rooms=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --strace) trace_calls=1; shift ;;
    --keep) keep=$2; shift 2 ;;
    --zoom) zoom=$2; shift 2 ;;
    --full-screen) full_screen=1; shift ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
game=$(realpath "$build/app/zembrilote")
rooms=$(realpath "${rooms:-$build/generated-assets/ROOMS.DAT}")
for tool in Xvfb xdpyinfo xdotool python3; do
  command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done
[ $trace_calls = 0 ] || command -v strace >/dev/null || { echo "strace is needed" >&2; exit 2; }

work=${keep:-$(mktemp -d)}
mkdir -p "$work"
work=$(realpath "$work")
cp "$rooms" "$work/ROOMS.DAT"
rm -f "$work/TOPSAVE.SAV" "$work/timing.log" "$work/strace.txt"

xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$keep" ] || rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=":$display"
# A server already on that display is used as it is.
if ! xdpyinfo >/dev/null 2>&1; then
  screen=1280x1024
  [ -z "$zoom" ] && [ $full_screen = 0 ] || screen=3840x2160
  Xvfb ":$display" -screen 0 ${screen}x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

(cd "$work" && ZEMBRILOTE_TIMING="$work/timing.log" exec "$game" >"$work/game.log" 2>&1) &
game_pid=$!

window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^DEMO MODE' 2>/dev/null | head -1) && [ -n "$window" ] && break
  window=$(xdotool search --onlyvisible --name ' \(bonus [0-9]+\)$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the game window did not appear" >&2; exit 1; }
xdotool windowfocus --sync "$window"
title() { xdotool getwindowname "$window"; }
# A key ends the demo; the first room then waits for a key of its own.
for _ in $(seq 100); do
  case $(title) in *"(bonus "*) break ;; esac
  xdotool key --window "$window" x
  sleep 0.2
done
# The zoom's shortcut (Ctrl+N) and F11 leave the room waiting.
[ -z "$zoom" ] || { xdotool key --window "$window" "ctrl+$zoom"; sleep 0.5; }
[ $full_screen = 0 ] || { xdotool key --window "$window" F11; sleep 0.5; }
xdotool key --window "$window" x  # starts the room: every step from here on runs the room
sleep 0.5

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
measure() {  # key, label: sets the speed, settles, then takes the CPU over the period
  xdotool key --window "$window" "$1"
  sleep 1
  local before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  python3 -c "print(f'$2: CPU {100 * ($after - $before) / $(getconf CLK_TCK) / $seconds:.1f} % of a core')"
}
echo "Load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) CPUs"
measure F1 "Very Fast"
measure F3 "Normal"
if [ $trace_calls = 1 ]; then
  # A second Very Fast run of its own under strace: the steps logged at
  # Very Fast in it are the steps strace saw.
  strace -c -f -o "$work/strace.txt" -p "$game_pid" >/dev/null 2>&1 &
  strace_pid=$!
  sleep 0.5
  xdotool key --window "$window" F1
  sleep "$seconds"
  xdotool key --window "$window" F3
  sleep 0.05
  kill -INT "$strace_pid"
  wait "$strace_pid" 2>/dev/null || true
fi

# SIGTERM is an orderly Quit (the timing log is written at the end); sent
# again, it also ends the top-score box that the end of the game may show.
for _ in $(seq 20); do
  kill -0 "$game_pid" 2>/dev/null || break
  kill -TERM "$game_pid" 2>/dev/null || true
  sleep 0.5
done
wait "$game_pid" 2>/dev/null || true
game_pid=

python3 - "$work/timing.log" "$work/strace.txt" <<'EOF'
import os, sys
steps = [line.split() for line in open(sys.argv[1]) if line.startswith("step ")]
# Runs of steps at one delay, in order.
runs = []
for _, us, delay in steps:
    us, delay = int(us), int(delay)
    if not runs or runs[-1][0] != delay:
        runs.append((delay, []))
    runs[-1][1].append(us)
names = {10: "Very Fast", 25: "Fast", 50: "Normal", 100: "Slow", 150: "Very Slow"}
traced = [ends for delay, ends in runs if delay == 10][-1] if os.path.exists(sys.argv[2]) else None
# The measured period of each speed is its longest run (not the one under strace).
longest = {}
for delay, ends in runs:
    if ends is not traced and len(ends) > len(longest.get(delay, [])):
        longest[delay] = ends
for delay, ends in sorted(longest.items()):
    if len(ends) < 3:
        continue
    v = sorted((b - a) / 1000.0 for a, b in zip(ends, ends[1:]))
    n = len(v)
    pick = lambda q: v[min(n - 1, int(q * n))]
    short = sum(1 for x in v if x <= delay)
    print(f"{names.get(delay, delay)} ({delay} ms): {n} intervals, min {v[0]:.3f}, median {pick(0.5):.3f}, "
          f"p99 {pick(0.99):.3f}, max {v[-1]:.3f} ms; at or under the delay: {short}")
if traced:
    calls = {}
    for line in open(sys.argv[2]):
        f = line.split()
        if len(f) >= 5 and f[3].isdigit() and f[-1] != "total":
            calls[f[-1]] = int(f[3])
    print(f"System calls per step at Very Fast under strace -c -f ({len(traced)} steps, all threads):")
    for name, count in sorted(calls.items(), key=lambda kv: -kv[1])[:8]:
        print(f"  {name:<16} {count / len(traced):8.2f}")
EOF
