#!/usr/bin/env bash
# Measures what the game costs while it waits for the first key, with a
# sound server: runs a private PulseAudio (a null sink, no other client)
# and the game under Xvfb in room 1, and prints the CPU time the game and
# the server took, the game's context switches a second, and the game's
# stream as the server lists it. A measurement, not a test: it fails only
# when something cannot be run.
#
#   tools/measure-idle.sh [--build DIR] [--seconds S] [--display N]
#     --build DIR    build folder (build)
#     --seconds S    seconds measured (20), after 5 seconds to settle
#     --display N    X display number (99); Xvfb is started there unless a
#                    server already runs on it
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
seconds=20
display=99
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
game=$(realpath "$build/app/zembrilote")
for tool in Xvfb xdpyinfo pulseaudio pactl python3; do
  command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 2; }
done

work=$(mktemp -d)
cp "$build/generated-assets/ROOMS.DAT" "$work/ROOMS.DAT"
xvfb_pid=
pulse_pid=
game_pid=
cleanup() {
  for pid in $game_pid $pulse_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

export DISPLAY=":$display"
if ! xdpyinfo >/dev/null 2>&1; then
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" HOME="$work"
printf 'autospawn = no\n' > "$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf" PULSE_SERVER="unix:$work/run/pulse/native"
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L "module-null-sink sink_name=nullsink" \
  -L module-native-protocol-unix >/dev/null 2>&1 &
pulse_pid=$!
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec "$game" --room 1) >/dev/null 2>&1 &
game_pid=$!
sleep 5

# CPU time of a process's threads in nanoseconds (schedstat, finer than
# the clock ticks of stat), and their context switches.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{n += $1} END {printf "%d\n", n}'; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
g0=$(cpu_ns $game_pid); p0=$(cpu_ns $pulse_pid); s0=$(switches $game_pid)
sleep "$seconds"
g1=$(cpu_ns $game_pid); p1=$(cpu_ns $pulse_pid); s1=$(switches $game_pid)
python3 - "$seconds" "$g0" "$g1" "$p0" "$p1" "$s0" "$s1" <<'PY'
import sys
secs, g0, g1, p0, p1, s0, s1 = map(float, sys.argv[1:])
print(f"game: {(g1 - g0) / 1e7 / secs:.3f} % of a core, {(s1 - s0) / secs:.1f} context switches a second")
print(f"PulseAudio: {(p1 - p0) / 1e7 / secs:.3f} % of a core")
PY
streams=$(pactl list sink-inputs | grep -E 'Sink Input|Corked|application.name|application.icon_name|media.role|media.name' || true)
echo "the game's streams: ${streams:-none}"
