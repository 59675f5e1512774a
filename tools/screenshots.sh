#!/usr/bin/env bash
# Pictures of every window over a demo year, under a private X server (Xvfb), into a folder
# outside the repository: tools/screenshots.sh [folder] (default /tmp/tarnolis-shots).
set -euo pipefail
cd "$(dirname "$0")/.."
SHOTS="${1:-/tmp/tarnolis-shots}"
command -v xvfb-run >/dev/null || { echo "screenshots: xvfb-run is needed (apt-get install xvfb)" >&2; exit 1; }
# The screenshot program is built with the tests: put them back in, whatever the last start left out.
cmake -S . -B build -G Ninja -DTARNOLIS_TESTS=ON -DTARNOLIS_BENCH=ON >/dev/null
cmake --build build --target tarnolis_screenshots --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}"
mkdir -p "$SHOTS"
TARNOLIS_SHOTS="$SHOTS" QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/tarnolis_screenshots
echo "screenshots: $(ls "$SHOTS"/*.png | wc -l) pictures in $SHOTS"
