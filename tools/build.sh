#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info). Safe to run again.
#
#   bash tools/build.sh            the program, the tests and the benchmarks (tools/test.sh, CI)
#   bash tools/build.sh --program  the program alone (tools/start.sh)
#
# Either way the choice is written into the build's configuration (TARNOLIS_TESTS, TARNOLIS_BENCH),
# so a build folder serves the start and the tests in turn.
set -euo pipefail
cd "$(dirname "$0")/.."
WITH_TESTS=ON
WHAT="the program, its tests and benchmarks"
case "${1:-}" in
  "") ;;
  --program) WITH_TESTS=OFF; WHAT="the program" ;;
  *) echo "usage: bash tools/build.sh [--program]" >&2; exit 2 ;;
esac
# A compiler cache, when the machine has one, shares objects between checkouts.
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
echo "tarnolis: configuring the build in build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARNOLIS_TESTS=$WITH_TESTS -DTARNOLIS_BENCH=$WITH_TESTS "${LAUNCHER[@]}" >/dev/null
# Make moc scan again: a Qt class header added since the last build is otherwise missed.
rm -f build/*_autogen/timestamp build/tests/*_autogen/timestamp
echo "tarnolis: building $WHAT on $(nproc) processors (long the first time: see the README)"
cmake --build build --parallel "$(nproc)"
