#!/usr/bin/env bash
# Installs what is missing, builds, starts a private PostgreSQL server for the tests
# and runs the whole test suite. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
# shellcheck source=tools/pg-test-server.sh
source tools/pg-test-server.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
