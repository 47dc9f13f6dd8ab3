#!/bin/sh
# zembrilote-launch with a stand-in game: the player's folder is made and
# seeded once from the shipped ROOMS.DAT, the game starts there, and a room
# file named relative to where the launcher started reaches it whole.
# Usage: launcher_test.sh LAUNCHER BINDIR DATADIR (the install's relative dirs)
set -eu
launcher=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/$2" "$scratch/$3" "$scratch/work"
cp "$launcher" "$scratch/$2/zembrilote-launch"
printf 'shipped rooms' > "$scratch/$3/ROOMS.DAT"
cat > "$scratch/$2/zembrilote" <<'STUB'
#!/bin/sh
{ pwd; for a in "$@"; do printf '%s\n' "$a"; done; } > "$LAUNCH_OUT"
STUB
chmod +x "$scratch/$2/zembrilote"

fail() { echo "launcher_test: $*" >&2; exit 1; }
cd "$scratch/work"
export XDG_DATA_HOME="$scratch/data" LAUNCH_OUT="$scratch/out"
"$scratch/$2/zembrilote-launch" lab.room --room 2 /abs/x.room -- -odd.room
expected=$(printf '%s\n' "$scratch/data/zembrilote" "$scratch/work/lab.room" --room 2 /abs/x.room -- "$scratch/work/-odd.room")
[ "$(cat "$scratch/out")" = "$expected" ] || fail "the game got: $(cat "$scratch/out")"
[ "$(cat "$scratch/data/zembrilote/ROOMS.DAT")" = "shipped rooms" ] || fail "ROOMS.DAT was not seeded"

printf 'edited rooms' > "$scratch/data/zembrilote/ROOMS.DAT"
"$scratch/$2/zembrilote-launch" --room=3
[ "$(cat "$scratch/data/zembrilote/ROOMS.DAT")" = "edited rooms" ] || fail "the player's ROOMS.DAT was overwritten"
[ "$(sed -n 2p "$scratch/out")" = "--room=3" ] || fail "--room=3 did not pass as it was"
