#!/usr/bin/env bash
# Line coverage of the engine's rules, base, playfield, world, solutions and rewind folders
# by each fuzz target over its corpus (as run-fuzzers.sh left it in
# FUZZ_BUILD/fuzz-work), measured with clang's source-based coverage.
# Usage: tools/fuzz-coverage.sh [FUZZ_BUILD] [COVERAGE_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_build=${1:-build-fuzz}
cov_build=${2:-build-cov}
profdata=$(command -v llvm-profdata-14 || command -v llvm-profdata)
cov=$(command -v llvm-cov-14 || command -v llvm-cov)

CC=clang CXX=clang++ cmake -S . -B "$cov_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEMBRILOTE_ENGINE_ONLY=ON -DZEMBRILOTE_FUZZ=ON -DZEMBRILOTE_COVERAGE=ON -DZEMBRILOTE_BENCH=OFF >/dev/null
cmake --build "$cov_build" -j "$(nproc)" --target fuzzers zembrilote_assets >/dev/null

folders=(rules base playfield world solutions rewind)
printf '%-16s' target; printf ' %10s' "${folders[@]}"; printf '\n'
for target in "$cov_build"/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  corpus="$fuzz_build/fuzz-work/$name-corpus"
  [ -d "$corpus" ] || { echo "$name: no corpus in $corpus (run tests/fuzz/run-fuzzers.sh first)" >&2; continue; }
  work="$cov_build/coverage/$name"
  rm -rf "$work"; mkdir -p "$work"
  LLVM_PROFILE_FILE="$work/%p.profraw" "$target" -runs=0 "$corpus" >/dev/null 2>&1 || true
  "$profdata" merge -sparse "$work"/*.profraw -o "$work/merged.profdata"
  # One line per file: path, then lines and missed lines.
  "$cov" export "$target" -instr-profile="$work/merged.profdata" -summary-only |
    python3 -c '
import json, sys
folders = sys.argv[1:]
data = json.load(sys.stdin)["data"][0]["files"]
totals = {f: [0, 0] for f in folders}
for entry in data:
    name = entry["filename"]
    for f in folders:
        if "/" + f + "/" in name and "/tests/" not in name:
            lines = entry["summary"]["lines"]
            totals[f][0] += lines["count"]
            totals[f][1] += lines["covered"]
cells = ["%5.1f %%" % (100.0 * c / n) if n else "   -  " for n, c in (totals[f] for f in folders)]
print(" ".join("%10s" % c for c in cells))
' "${folders[@]}" | sed "s/^/$(printf '%-16s' "$name")/"
done
