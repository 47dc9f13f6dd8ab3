#!/usr/bin/env bash
# The hardening half of the test run: the whole game, the tool and every test
# (the Qt side and its window tests too) under AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), then short libFuzzer runs over every fuzz
# target. FUZZ_SECONDS sets each run's length.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0

CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZEMBRILOTE_SANITIZE=ON -DZEMBRILOTE_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The real-time sound tests measure a sound server's timing, which the
# sanitizers' slowdown would only blur; they run in the normal build. So do
# the probe's naive-play sweeps: they replay the same room steps millions of
# times (minutes under the sanitizers on two cores), steps every engine test
# here already plays under them.
ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^QtWavePlayer\.|^NaivePlay\.|^ProbeTool\.'

if [ -f tests/fuzz/CMakeLists.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZEMBRILOTE_ENGINE_ONLY=ON -DZEMBRILOTE_FUZZ=ON -DZEMBRILOTE_BENCH=OFF
  cmake --build build-fuzz -j "$jobs" --target fuzzers zembrilote_assets
  tests/fuzz/run-fuzzers.sh build-fuzz "${FUZZ_SECONDS:-12}"
fi
echo "Hardening runs passed."
