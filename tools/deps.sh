#!/usr/bin/env bash
# Installs, with apt-get (through sudo when not run as root), the Debian packages that are missing.
#
#   bash tools/deps.sh program        what building and running the program needs (tools/start.sh)
#   bash tools/deps.sh tests          that and what the tests and benchmarks need (tools/test.sh)
#   bash tools/deps.sh --list WHICH   prints the packages of WHICH, one a line, and installs nothing
#
# The program needs PostgreSQL's client side only (the driver's library, pg_dump and pg_restore for
# backups on a server); the server itself is for the tests, which start a private one of their own.
set -euo pipefail
PROGRAM=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins
  qt6-translations-l10n
  libgl1-mesa-dev libxkbcommon-dev
  libsodium-dev libxlsxwriter-dev libsqlite3-dev
  postgresql-client
  fonts-farsiweb fonts-noto-core fonts-dejavu-core
)
TESTS=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql
  xvfb xauth
)
usage() { echo "usage: bash tools/deps.sh [--list] program|tests" >&2; exit 2; }
LIST=0
if [ "${1:-}" = --list ]; then LIST=1; shift; fi
case "${1:-}" in
  program) PACKAGES=("${PROGRAM[@]}"); WHAT="the program" ;;
  tests) PACKAGES=("${PROGRAM[@]}" "${TESTS[@]}"); WHAT="the program and its tests" ;;
  *) usage ;;
esac
if [ $LIST -eq 1 ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "tarnolis: the Debian packages for $WHAT are installed"
  exit 0
fi
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo)
echo "tarnolis: installing the Debian packages for $WHAT${SUDO:+ (through sudo)}: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Lists that cannot be refreshed (no network, a mirror down) still serve what they hold.
"${SUDO[@]}" apt-get update -q \
  || echo "tarnolis: the package lists could not be refreshed; installing from the lists at hand"
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
