#!/usr/bin/env bash
# Installs what the program needs, builds the program alone and starts it on the embedded SQLite
# default, saying in a line what each stage does. Safe to run again: later starts take seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh program
bash tools/build.sh --program

# Where the program keeps its firms and years (as DataRoot() finds it): the folder
# TARNOLIS_DATA_ROOT names, an earlier version's data root beside the program, or the user's
# application data folder.
earlier=""
for f in master.db Settings/SystemSettings.dat Settings/ConnInfo.dat; do
  [ -f "build/$f" ] && earlier=1
done
if [ -n "${TARNOLIS_DATA_ROOT:-}" ]; then
  data="$TARNOLIS_DATA_ROOT (TARNOLIS_DATA_ROOT)"
elif [ -n "$earlier" ]; then
  data="$(pwd)/build, an earlier version's place that a rebuild deletes: the README says how to move it"
else
  data="${XDG_DATA_HOME:-$HOME/.local/share}/Tarnolis/Tarnolis"
fi
echo "tarnolis: starting the program; its data is in $data"
exec ./build/tarnolis "$@"
