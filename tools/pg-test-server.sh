#!/usr/bin/env bash
# The tests' private PostgreSQL server, on a loopback port (55432) with its data in /tmp/tarnolis-pg.
#
#   source tools/pg-test-server.sh        starts it, or reuses it when it runs already, and exports
#                                         where it is (tools/test.sh does this)
#   bash tools/pg-test-server.sh stop     stops it (it stays up between test runs otherwise)
#   bash tools/pg-test-server.sh status   says whether it runs
#
# It runs as the `postgres` system user, since PostgreSQL refuses to run as root. A server that
# answers on the port but is not this one (another data folder: another user's, or a system one)
# is never used: the tests create and drop databases on the server they are given.
# TARNOLIS_PG_PORT and TARNOLIS_PG_DIR choose another port and data folder.
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
export TARNOLIS_PG_HOST=127.0.0.1
export TARNOLIS_PG_PORT=${TARNOLIS_PG_PORT:-55432}
export TARNOLIS_PG_USER=tarnolis_test
export TARNOLIS_PG_DATABASE=${TARNOLIS_PG_DATABASE:-tarnolis_test}
PG_DIR=${TARNOLIS_PG_DIR:-/tmp/tarnolis-pg}

pg_say() { echo "tarnolis: $*"; }
pg_fail() { echo "tarnolis: $*" >&2; }
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@";
  elif [ "$(id -un)" = postgres ]; then "$@";
  else sudo -u postgres "$@"; fi
}
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# Something answers on the port.
pg_answers() { as_pg "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$TARNOLIS_PG_PORT"; }
# The data folder of the server answering on the port, or nothing when it does not let us ask.
pg_answering_dir() {
  as_pg "$PG_BIN/psql" -XAtqw -h 127.0.0.1 -p "$TARNOLIS_PG_PORT" -U postgres -d postgres \
    -c 'SHOW data_directory' 2>/dev/null
}
# The server answering on the port is ours: it keeps its data in our folder.
pg_is_ours() {
  local dir
  dir=$(pg_answering_dir) || return 1
  [ -n "$dir" ] && [ "$(realpath -m "$dir")" = "$(realpath -m "$PG_DIR")" ]
}

pg_main() {
  if [ -z "$PG_BIN" ]; then
    pg_fail "the PostgreSQL server is not installed (bash tools/deps.sh tests installs it)"
    return 1
  fi
  case "${1:-start}" in
    stop)
      if as_pg "$PG_BIN/pg_ctl" -D "$PG_DIR" status >/dev/null 2>&1; then
        as_pg "$PG_BIN/pg_ctl" -D "$PG_DIR" -m fast -w stop >/dev/null
        pg_say "stopped the tests' PostgreSQL server (its data stays in $PG_DIR; sudo rm -rf $PG_DIR removes it)"
      else
        pg_say "the tests' PostgreSQL server is not running (data folder $PG_DIR)"
      fi
      return 0 ;;
    status)
      if pg_answers && pg_is_ours; then
        pg_say "the tests' PostgreSQL server runs on 127.0.0.1:$TARNOLIS_PG_PORT, data in $PG_DIR"
      else
        pg_say "the tests' PostgreSQL server is not running (data folder $PG_DIR)"
      fi
      return 0 ;;
    start) ;;
    *) pg_fail "usage: bash tools/pg-test-server.sh [stop|status]"; return 2 ;;
  esac

  if pg_answers; then
    if ! pg_is_ours; then
      local theirs
      theirs=$(pg_answering_dir || true)
      pg_fail "the PostgreSQL server answering on 127.0.0.1:$TARNOLIS_PG_PORT is not the tests' own" \
        "(its data is ${theirs:-in a folder it does not tell us}, not $PG_DIR): it is left alone."
      pg_fail "Stop it, or give the tests a port and folder of their own, for example:" \
        "TARNOLIS_PG_PORT=55433 TARNOLIS_PG_DIR=/tmp/tarnolis-pg-55433 bash tools/test.sh"
      return 1
    fi
    pg_say "reusing the tests' PostgreSQL server on 127.0.0.1:$TARNOLIS_PG_PORT (data in $PG_DIR;" \
      "bash tools/pg-test-server.sh stop stops it)"
  else
    # The folder is the postgres user's alone (0700): only that user sees into it.
    if ! as_pg test -f "$PG_DIR/PG_VERSION"; then
      as_root mkdir -p "$PG_DIR" && as_root chown postgres:postgres "$PG_DIR" && as_root chmod 700 "$PG_DIR"
      as_pg "$PG_BIN/initdb" -D "$PG_DIR" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
    fi
    if ! as_pg "$PG_BIN/pg_ctl" -D "$PG_DIR" -l "$PG_DIR/server.log" -w \
        -o "-p $TARNOLIS_PG_PORT -k /tmp -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null; then
      pg_fail "the tests' PostgreSQL server did not start; the end of its log ($PG_DIR/server.log):"
      as_pg tail -n 5 "$PG_DIR/server.log" >&2 || true
      return 1
    fi
    # Started by us, yet checked as a reused one is: the port could have gone to another server meanwhile.
    if ! pg_is_ours; then
      pg_fail "another server took 127.0.0.1:$TARNOLIS_PG_PORT: the tests' own is not the one answering"
      return 1
    fi
    pg_say "started the tests' PostgreSQL server on 127.0.0.1:$TARNOLIS_PG_PORT (data in $PG_DIR);" \
      "it stays up for the next run: bash tools/pg-test-server.sh stop stops it"
  fi
  as_pg "$PG_BIN/psql" -Xqw -h 127.0.0.1 -p "$TARNOLIS_PG_PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 >/dev/null <<SQL
SELECT 'CREATE ROLE $TARNOLIS_PG_USER LOGIN SUPERUSER' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '$TARNOLIS_PG_USER')\gexec
SELECT 'CREATE DATABASE $TARNOLIS_PG_DATABASE OWNER $TARNOLIS_PG_USER' WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = '$TARNOLIS_PG_DATABASE')\gexec
SQL
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  pg_main "$@"
else
  # Sourced: the caller's own arguments are not ours.
  pg_main start
fi
