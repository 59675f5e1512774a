#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building, running and testing need.
# Does nothing when every one of them is already installed.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config ninja-build
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins
  qt6-translations-l10n
  libgl1-mesa-dev libxkbcommon-dev
  libsodium-dev libxlsxwriter-dev libsqlite3-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql postgresql-client
  fonts-farsiweb fonts-noto-core fonts-dejavu-core
  xvfb xauth
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
