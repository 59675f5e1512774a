#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded SQLite default.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
exec ./build/tarnolis "$@"
