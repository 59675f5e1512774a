#!/usr/bin/env bash
# Installs what is missing (the program's packages and the tests'), builds the program with its
# tests and benchmarks, starts (or reuses) the tests' private PostgreSQL server and runs the whole
# test suite. Safe to run again. The server stays up: bash tools/pg-test-server.sh stop stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh tests
bash tools/build.sh
# shellcheck source=tools/pg-test-server.sh
source tools/pg-test-server.sh
export QT_QPA_PLATFORM=offscreen
echo "tarnolis: running the tests"
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
