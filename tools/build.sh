#!/usr/bin/env bash
# Configures and builds into ./build (Release with debug info). Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
# A compiler cache, when the machine has one, shares objects between checkouts.
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${LAUNCHER[@]}" >/dev/null
# Make moc scan again: a Qt class header added since the last build is otherwise missed.
rm -f build/*_autogen/timestamp build/tests/*_autogen/timestamp
cmake --build build --parallel "$(nproc)"
