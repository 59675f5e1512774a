#!/usr/bin/env bash
# Checks that a fresh Debian 12 machine installs, builds, starts and tests the program with
# nothing but the README's two commands. Builds a clean Debian 12 root with debootstrap (the
# mirror taken from this machine's apt sources), copies the working tree into it, installs
# what the commands install (tools/deps.sh, with the network), then runs there, cut off from
# every server of this machine (a network namespace of its own with only loopback up):
#   the start command on Qt's offscreen platform, stopped a while after the program started, and
#   the test command in full (its private PostgreSQL is the root's own, never the host's).
# Needs root (or sudo) for debootstrap, chroot and the namespaces. Takes a while: the build
# starts from nothing.
#
#   bash tools/fresh-check.sh [--keep] [--start-seconds N] [--cpus N] [--mirror URL]
#
# --keep           leaves the root in place for a look inside (its path is printed)
# --start-seconds  how long the started program runs before it is stopped (default 20)
# --cpus           builds and tests on this many processors only (default: all)
# --mirror         the Debian mirror to use instead of this machine's
# The logs of each step stay in /var/tmp/tarnolis-fresh.*.logs (printed at the end).
set -euo pipefail
cd "$(dirname "$0")/.."
TREE=$(pwd)
ARGS=("$@")
SUITE=bookworm
KEEP=0
START_SECONDS=20
CPUS=
MIRROR=
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) KEEP=1 ;;
    --start-seconds) START_SECONDS=$2; shift ;;
    --cpus) CPUS=$2; shift ;;
    --mirror) MIRROR=$2; shift ;;
    *) echo "fresh-check: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E bash "$0" "${ARGS[@]}"
fi
say() { echo "fresh-check: $*"; }

# The first Debian mirror of this machine's apt sources (one-line or deb822 form).
host_mirror() {
  local uri
  uri=$(grep -hE '^\s*deb\s' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null \
        | grep -vE 'security|-updates|-backports' | grep -E "\s${SUITE}\s" \
        | awk '{for (i=2;i<=NF;i++) if ($i ~ /^[a-z]+:\/\//) {print $i; exit}}' | head -n1 || true)
  if [ -z "$uri" ]; then
    uri=$(awk -v suite="$SUITE" '
      /^[[:space:]]*$/ { if (u != "" && s ~ ("(^| )" suite "( |$)")) { print u; exit } u=""; s=""; next }
      /^URIs:/ { u=$2 } /^Suites:/ { $1=""; s=$0 }
      END { if (u != "" && s ~ ("(^| )" suite "( |$)")) print u }' /etc/apt/sources.list.d/*.sources 2>/dev/null \
      | grep -v security | head -n1 || true)
  fi
  echo "${uri:-http://deb.debian.org/debian}"
}
host_security_mirror() {
  grep -hoE 'https?://[^ ]*debian-security[^ ]*' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1 || true
}

command -v debootstrap >/dev/null || {
  say "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null
}
MIRROR=${MIRROR:-$(host_mirror)}
SECURITY=$(host_security_mirror)
ROOT=$(mktemp -d /var/tmp/tarnolis-fresh.XXXXXX)
LOGS=$ROOT.logs
mkdir -p "$LOGS"
chmod 755 "$ROOT" # the root's own users (postgres) must reach its files
cleanup() {
  if [ "$KEEP" -eq 1 ]; then say "root kept in $ROOT"; else rm -rf --one-file-system "$ROOT"; fi
}
trap cleanup EXIT

# Pinned to the first N processors, so that the build and ctest inside (which use nproc) take N.
PIN=()
if [ -n "$CPUS" ]; then
  PIN=(taskset -c "$(seq -s, 0 $((CPUS - 1)))")
fi

say "debootstrap $SUITE from $MIRROR into $ROOT"
debootstrap --variant=minbase "$SUITE" "$ROOT" "$MIRROR" >"$LOGS/debootstrap.log" 2>&1 \
  || { tail -n 20 "$LOGS/debootstrap.log"; say "FAILED: debootstrap"; exit 1; }
{
  echo "deb $MIRROR $SUITE main"
  echo "deb $MIRROR $SUITE-updates main"
  if [ -n "$SECURITY" ]; then echo "deb $SECURITY $SUITE-security main"; fi
} >"$ROOT/etc/apt/sources.list"
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
# Packages installed in the root must not start services: they would share this machine's network.
printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
chmod 755 "$ROOT/usr/sbin/policy-rc.d"

say "copying the working tree (without build output)"
mkdir -p "$ROOT/tarnolis"
git -C "$TREE" ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
  | tar -C "$TREE" --null -T - -cf - | tar -C "$ROOT/tarnolis" -xf -

# Runs a command in the root: its own mount and process namespaces (so nothing stays mounted
# or running), and with "none" its own network namespace where only loopback is up.
in_root() {
  local net=$1; shift
  local unshare_args=(--mount --pid --fork --mount-proc="$ROOT/proc")
  [ "$net" = none ] && unshare_args+=(--net)
  "${PIN[@]}" nice -n 5 unshare "${unshare_args[@]}" bash -c '
    set -e
    root=$1; net=$2; shift 2
    if [ "$net" = none ]; then ip link set lo up; fi
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount -t sysfs sysfs "$root/sys" 2>/dev/null || true
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      LANG=C.UTF-8 TERM=dumb bash -c "$1"
  ' fresh "$ROOT" "$net" "$*"
}

say "installing what the README's commands install (tools/deps.sh), with the network"
in_root host "apt-get update -q && cd /tarnolis && bash tools/deps.sh" >"$LOGS/deps.log" 2>&1 \
  || { tail -n 30 "$LOGS/deps.log"; say "FAILED: installing the packages"; exit 1; }

# The start command installs, builds, then becomes the program (exec). Nobody answers its
# dialogs offscreen: each is written to a log and answered as Esc would. Once the program runs
# it gets START_SECONDS; still running then counts as started (it is stopped), and so does
# ending by itself with exit code 0 (every dialog cancelled).
say "start command (offscreen), without the host's network"
set +e
in_root none "cd /tarnolis && export QT_QPA_PLATFORM=offscreen TARNOLIS_DIALOG_LOG=/tarnolis/first-dialogs.log
  bash tools/start.sh & pid=\$!
  while kill -0 \$pid 2>/dev/null && [ \"\$(readlink /proc/\$pid/exe)\" != /tarnolis/build/tarnolis ]; do sleep 1; done
  if kill -0 \$pid 2>/dev/null; then
    echo 'program started'
    for i in \$(seq ${START_SECONDS}); do kill -0 \$pid 2>/dev/null || break; sleep 1; done
  fi
  if kill -0 \$pid 2>/dev/null; then kill \$pid; wait \$pid; echo 'still running after ${START_SECONDS} s: stopped'; exit 0; fi
  wait \$pid; rc=\$?; echo \"ended by itself, exit code \$rc\"; exit \$rc" >"$LOGS/start.log" 2>&1
start_rc=$?
set -e
first_dialog=$(head -n 1 "$ROOT/tarnolis/first-dialogs.log" 2>/dev/null || true)
if [ -x "$ROOT/tarnolis/build/tarnolis" ] && [ $start_rc -eq 0 ] && grep -q '^program started' "$LOGS/start.log"; then
  start_result="passed (built, started, $(tail -n 1 "$LOGS/start.log"); first dialog: \"${first_dialog:-none}\")"
else
  tail -n 30 "$LOGS/start.log"
  start_result="FAILED (exit $start_rc)"
fi

# The suite's PostgreSQL must be the one the test command started inside the root: the
# host's, listening on the same port, is out of reach in the root's network namespace.
say "test command, without the host's network"
set +e
in_root none "cd /tarnolis && bash tools/test.sh; rc=\$?
  if [ -f /tmp/tarnolis-pg/postmaster.pid ]; then echo \"PostgreSQL of the root, data in /tmp/tarnolis-pg, pid \$(head -n 1 /tmp/tarnolis-pg/postmaster.pid)\";
  else echo 'no PostgreSQL of the root ran'; rc=1; fi
  exit \$rc" >"$LOGS/test.log" 2>&1
test_rc=$?
set -e
summary=$(grep -E "tests passed|tests failed" "$LOGS/test.log" | tail -n 1 || true)
if [ $test_rc -eq 0 ]; then
  test_result="passed ($summary; $(tail -n 1 "$LOGS/test.log"))"
else
  grep -E '^\s*[0-9]+ - |\*\*\*Failed|Error|no PostgreSQL' "$LOGS/test.log" | tail -n 30 || tail -n 30 "$LOGS/test.log"
  test_result="FAILED (exit $test_rc: ${summary:-no summary})"
fi

say "logs in $LOGS"
say "Debian $SUITE root from $MIRROR, tree $TREE ($(git -C "$TREE" describe --always --dirty))"
say "bash tools/start.sh: $start_result"
say "bash tools/test.sh: $test_result"
[ $test_rc -eq 0 ] && [[ $start_result == passed* ]]
