#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time, each from a seed
# corpus made of the shipped and test files. Usage: run-fuzzers.sh BUILD SECONDS
set -euo pipefail
build=${1:?build folder}
seconds=${2:-12}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work="$build/fuzz-work"
mkdir -p "$work"

found=0
for target in "$build"/tests/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  corpus="$work/$name-corpus"
  mkdir -p "$corpus"
  # Seeds: made or copied from the files named in the target's seed list (relative to the source or build folder).
  if [ -f "$here/$name.seeds" ]; then
    while read -r seed; do
      [ -n "$seed" ] || continue
      # "zeros:N" is N bytes: zeros and a final 0x01 (kept in text, not as a binary seed).
      # "slices:FILE:RECORD:OFFSET:LENGTH" cuts LENGTH bytes at OFFSET out of
      # every RECORD-byte record of FILE (the stored solutions of a room file).
      case "$seed" in
        zeros:*)
          n=${seed#zeros:}
          { head -c $((n - 1)) /dev/zero; printf '\001'; } > "$corpus/seed-zeros-$n"
          continue;;
        slices:*)
          IFS=: read -r _ file record offset length <<< "$seed"
          for base in "$root" "$build"; do
            [ -f "$base/$file" ] || continue
            count=$(( $(stat -c %s "$base/$file") / record ))
            for ((i = 0; i < count; i++)); do
              dd if="$base/$file" of="$corpus/seed-slice-$i" bs=1 skip=$((i * record + offset)) \
                count="$length" status=none
            done
          done
          continue;;
      esac
      for base in "$root" "$build"; do
        for f in $base/$seed; do
          [ -f "$f" ] && cp -f "$f" "$corpus/seed-$(basename "$f")"
        done
      done
    done < "$here/$name.seeds"
  fi
  extra=()
  [ -f "$here/$name.options" ] && read -r -a extra < "$here/$name.options"
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  echo "== $name for ${seconds}s ($(ls "$corpus" | wc -l) inputs)"
  "$target" "$corpus" "${dict[@]}" "${extra[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$name-" 2>"$work/$name.log" || {
      tail -50 "$work/$name.log"; echo "FUZZ FINDING in $name"; exit 1; }
  grep -E '^stat::number_of_executed_units|^Done' "$work/$name.log" || true
done
[ "$found" = 1 ] || echo "no fuzz targets built"
