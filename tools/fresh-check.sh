#!/usr/bin/env bash
# Checks that a fresh Debian 12 machine installs, builds, starts and tests the program with
# nothing but the README's two commands, run by a normal user with sudo. Builds a clean Debian 12
# root with debootstrap (the mirror taken from this machine's apt sources), makes a user
# "newcomer" there who may use sudo, copies the working tree into the user's home and downloads
# (without installing) every package the commands may install, with the network. Then, as that
# user and cut off from every server of this machine (a network namespace of its own with only
# loopback up), so that the commands install from what was downloaded:
#   the start command on Qt's offscreen platform, stopped a while after the program started: it
#     must install no database server, build the program alone and keep its data outside build/;
#   the test command in full (its private PostgreSQL is the root's own, never the host's), with
#     no test left out as "did not run", then its server stopped as the README says;
#   rm -rf build and the start command again: the first start's data must still be there.
# Prints how long each stage took and how much disk build/ used. Needs root (or sudo) for
# debootstrap, chroot and the namespaces. Takes long: every build starts from nothing.
#
#   bash tools/fresh-check.sh [--keep] [--start-seconds N] [--cpus N] [--mirror URL]
#
# --keep           leaves the root in place for a look inside (its path is printed)
# --start-seconds  how long the started program runs before it is stopped (default 20)
# --cpus           builds and tests on this many processors only (default: all)
# --mirror         the Debian mirror to use instead of this machine's
# The logs of each step stay in /var/tmp/tarnolis-fresh.*.logs (printed at the end).
# The whole script is one block, read before any of it runs: editing the file while a check
# runs (it takes hours) cannot change what the running check does.
{
set -euo pipefail
cd "$(dirname "$0")/.."
TREE=$(pwd)
DESCRIBE=$(git describe --always --dirty) # the tree as it is copied, whatever happens to it meanwhile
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
# As an installed Debian names itself, so that sudo finds its own host name without a server.
printf '127.0.0.1\tlocalhost\n127.0.1.1\t%s\n' "$(uname -n)" >"$ROOT/etc/hosts"
# Packages installed in the root must not start services: they would share this machine's network.
printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
chmod 755 "$ROOT/usr/sbin/policy-rc.d"

# The newcomer: a normal user who may use sudo, with the tree in the home folder.
USER_NAME=newcomer
HOME_IN=/home/$USER_NAME
TREE_IN=$HOME_IN/tarnolis
DATA_IN=$HOME_IN/.local/share/Tarnolis/Tarnolis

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
# Runs a script of $HOME_IN/.fresh in the root as the newcomer, without the network, its output
# lines stamped with the seconds since the script began.
as_newcomer() {
  in_root none "runuser -u $USER_NAME -- /usr/bin/env -i HOME=$HOME_IN USER=$USER_NAME LOGNAME=$USER_NAME \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 TERM=dumb bash $HOME_IN/.fresh/$1"
}

say "a normal user with sudo; every package the commands may install downloaded, not installed"
PACKAGES=$(bash tools/deps.sh --list tests | tr '\n' ' ')
in_root host "set -e; apt-get update -q
  apt-get install -y -q --no-install-recommends sudo
  useradd -m -s /bin/bash $USER_NAME
  echo '$USER_NAME ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/$USER_NAME; chmod 440 /etc/sudoers.d/$USER_NAME
  apt-get install -y -q --no-install-recommends --download-only $PACKAGES" >"$LOGS/prepare.log" 2>&1 \
  || { tail -n 30 "$LOGS/prepare.log"; say "FAILED: preparing the root"; exit 1; }

say "copying the working tree (without build output) to $TREE_IN"
mkdir -p "$ROOT$TREE_IN" "$ROOT$HOME_IN/.fresh"
git -C "$TREE" ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done \
  | tar -C "$TREE" --null -T - -cf - | tar -C "$ROOT$TREE_IN" -xf -

# The start command installs, builds, then becomes the program (exec). Nobody answers its
# dialogs offscreen: each is written to a log and answered as Esc would. Once the program runs
# it gets START_SECONDS; still running then counts as started (it is stopped), and so does
# ending by itself with exit code 0 (every dialog cancelled). With "again", build/ goes first.
cat >"$ROOT$HOME_IN/.fresh/start.sh" <<SCRIPT
cd $TREE_IN
[ "\$1" = again ] && rm -rf build
export QT_QPA_PLATFORM=offscreen TARNOLIS_DIALOG_LOG=$HOME_IN/dialogs-\${1:-first}.log
stamp() { local t0 now; printf -v t0 '%(%s)T' -1; while IFS= read -r l; do printf -v now '%(%s)T' -1; printf '[%5d s] %s\n' \$((now - t0)) "\$l"; done; }
bash tools/start.sh > >(stamp) 2>&1 & pid=\$!
while kill -0 \$pid 2>/dev/null && [ "\$(readlink /proc/\$pid/exe)" != $TREE_IN/build/tarnolis ]; do sleep 1; done
sleep 1
if kill -0 \$pid 2>/dev/null; then
  echo 'program started'
  for i in \$(seq ${START_SECONDS}); do kill -0 \$pid 2>/dev/null || break; sleep 1; done
fi
if kill -0 \$pid 2>/dev/null; then kill \$pid; wait \$pid; echo 'still running after ${START_SECONDS} s: stopped'; exit 0; fi
wait \$pid; rc=\$?; echo "ended by itself, exit code \$rc"; exit \$rc
SCRIPT
# The test command in full, then its PostgreSQL server stopped as the README says.
cat >"$ROOT$HOME_IN/.fresh/test.sh" <<SCRIPT
cd $TREE_IN
stamp() { local t0 now; printf -v t0 '%(%s)T' -1; while IFS= read -r l; do printf -v now '%(%s)T' -1; printf '[%5d s] %s\n' \$((now - t0)) "\$l"; done; }
bash tools/test.sh > >(stamp) 2>&1; rc=\$?
sleep 1
if sudo test -f /tmp/tarnolis-pg/postmaster.pid; then echo "PostgreSQL of the root, data in /tmp/tarnolis-pg, pid \$(sudo head -n 1 /tmp/tarnolis-pg/postmaster.pid)";
else echo 'no PostgreSQL of the root ran'; rc=1; fi
bash tools/pg-test-server.sh stop
if sudo test -f /tmp/tarnolis-pg/postmaster.pid; then echo 'the server is still up after bash tools/pg-test-server.sh stop'; rc=1; fi
exit \$rc
SCRIPT
in_root none "chown -R $USER_NAME: $HOME_IN"

# Seconds from the start of a stamped log to its first line matching a pattern.
at() { grep -m1 -E "$2" "$1" | sed -E 's/^\[ *([0-9]+) s\].*/\1/' || true; }
minutes() { [ -n "$1" ] && awk -v s="$1" 'BEGIN { if (s < 120) printf "%d s", s; else printf "%.0f min", s / 60 }' || echo "?"; }
stages() { # the lines each command prints per stage, with how long each took
  local log=$1 t_conf t_build t_run
  t_conf=$(at "$log" 'tarnolis: configuring'); t_build=$(at "$log" 'tarnolis: building')
  t_run=$(at "$log" 'tarnolis: (starting the program|running the tests)')
  echo "packages $(minutes "$t_conf"), configuring $(minutes $((${t_build:-0} - ${t_conf:-0}))), building $(minutes $((${t_run:-0} - ${t_build:-0})))"
}
installed() { dpkg-query --admindir="$ROOT/var/lib/dpkg" -W -f='${Status}\n' "$1" 2>/dev/null | grep -q 'install ok installed'; }
build_size() { du -sh "$ROOT$TREE_IN/build" 2>/dev/null | cut -f1; }
started() { # the start command's log and exit code show a program that ran
  [ -x "$ROOT$TREE_IN/build/tarnolis" ] && [ "$2" -eq 0 ] && grep -q '^program started' "$1"
}

# From here on every failure is looked at and reported, none ends the check early.
set +e +o pipefail
say "start command as $USER_NAME (offscreen), without the host's network"
as_newcomer "start.sh first" >"$LOGS/start.log" 2>&1
start_rc=$?
first_dialog=$(head -n 1 "$ROOT$HOME_IN/dialogs-first.log" 2>/dev/null || true)
problems=()
servers=$(for p in postgresql postgresql-15 postgresql-16; do installed "$p" && echo "$p"; done | tr '\n' ' ')
[ -z "$servers" ] && [ ! -e "$ROOT/usr/lib/postgresql/15/bin/postgres" ] || problems+=("installed a database server: $servers")
tests_built=$(find "$ROOT$TREE_IN/build" -type f -perm -u+x \( -name 'test_*' -o -name 'bench_*' \) 2>/dev/null | wc -l)
[ "$tests_built" -eq 0 ] || problems+=("built $tests_built test or benchmark programs")
for f in master.db Settings/SystemSettings.dat Settings/ConnInfo.dat; do
  [ ! -e "$ROOT$TREE_IN/build/$f" ] || problems+=("wrote build/$f")
done
[ -f "$ROOT$DATA_IN/master.db" ] || problems+=("no master.db in $DATA_IN")
grep -q 'tarnolis: starting the program' "$LOGS/start.log" || problems+=("printed no stage lines")
program_size=$(build_size)
data_inode=$(stat -c %i "$ROOT$DATA_IN/master.db" 2>/dev/null || true)
if started "$LOGS/start.log" $start_rc && [ ${#problems[@]} -eq 0 ]; then
  start_result="passed ($(stages "$LOGS/start.log"); $(grep -cE '^\[ *[0-9]+ s\] tarnolis: ' "$LOGS/start.log") stage lines; $(tail -n 1 "$LOGS/start.log"); first dialog: \"${first_dialog:-none}\")"
else
  tail -n 30 "$LOGS/start.log"
  start_result="FAILED (exit $start_rc${problems:+; ${problems[*]}})"
fi
say "bash tools/start.sh: $start_result"

# The suite's PostgreSQL must be the one the test command started inside the root: the
# host's, listening on the same port, is out of reach in the root's network namespace.
say "test command as $USER_NAME, without the host's network"
as_newcomer test.sh >"$LOGS/test.log" 2>&1
test_rc=$?
summary=$(grep -E "tests passed|tests failed" "$LOGS/test.log" | tail -n 1 | sed -E 's/^\[ *[0-9]+ s\] //' || true)
if grep -q 'did not run' "$LOGS/test.log"; then
  grep -A 20 'did not run' "$LOGS/test.log" | head -n 20 || true
  [ $test_rc -ne 0 ] || test_rc=1
  summary="$summary; a \"did not run\" list"
fi
full_size=$(build_size)
if [ $test_rc -eq 0 ]; then
  test_result="passed ($summary; $(stages "$LOGS/test.log"); no \"did not run\" list; $(grep -m1 '^PostgreSQL of the root' "$LOGS/test.log"); $(grep -m1 '^tarnolis: stopped' "$LOGS/test.log" | sed 's/^tarnolis: //'))"
else
  grep -E '^\[ *[0-9]+ s\] +[0-9]+ - |\*\*\*Failed|Error|no PostgreSQL|still up' "$LOGS/test.log" | tail -n 30 || tail -n 30 "$LOGS/test.log"
  test_result="FAILED (exit $test_rc: ${summary:-no summary})"
fi
say "bash tools/test.sh: $test_result"

say "rm -rf build and the start command again, without the host's network"
as_newcomer "start.sh again" >"$LOGS/start-again.log" 2>&1
again_rc=$?
if started "$LOGS/start-again.log" $again_rc && [ -n "$data_inode" ] \
   && [ "$(stat -c %i "$ROOT$DATA_IN/master.db" 2>/dev/null)" = "$data_inode" ]; then
  again_result="passed ($(stages "$LOGS/start-again.log"); the first start's master.db in $DATA_IN is the same file; $(tail -n 1 "$LOGS/start-again.log"))"
else
  tail -n 30 "$LOGS/start-again.log"
  again_result="FAILED (exit $again_rc; the first start's data: $(ls "$ROOT$DATA_IN" 2>/dev/null | tr '\n' ' '))"
fi

say "logs in $LOGS"
say "Debian $SUITE root from $MIRROR, tree $TREE ($DESCRIBE), $("${PIN[@]}" nproc) processors"
say "bash tools/start.sh as $USER_NAME: $start_result"
say "build/ after the start: $program_size (the program alone); the data in $DATA_IN"
say "bash tools/test.sh as $USER_NAME: $test_result"
say "build/ after the tests: $full_size (the program, its tests and benchmarks)"
say "rm -rf build; bash tools/start.sh: $again_result"
[ $test_rc -eq 0 ] && [[ $start_result == passed* ]] && [[ $again_result == passed* ]]
exit
}
