#!/usr/bin/env bash
# Sourced by tools/test.sh: starts (or reuses) a PostgreSQL server of our own on a
# loopback port for the tests and exports where it is. Runs the server as the
# `postgres` system user, since PostgreSQL refuses to run as root.
PG_BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
export TARNOLIS_PG_HOST=127.0.0.1
export TARNOLIS_PG_PORT=${TARNOLIS_PG_PORT:-55432}
export TARNOLIS_PG_USER=tarnolis_test
export TARNOLIS_PG_DATABASE=${TARNOLIS_PG_DATABASE:-tarnolis_test}
PG_DIR=${TARNOLIS_PG_DIR:-/tmp/tarnolis-pg}
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@";
  elif [ "$(id -un)" = postgres ]; then "$@";
  else sudo -u postgres "$@"; fi
}
if ! as_pg "$PG_BIN/pg_isready" -q -h 127.0.0.1 -p "$TARNOLIS_PG_PORT"; then
  if [ ! -f "$PG_DIR/PG_VERSION" ]; then
    if [ "$(id -u)" -eq 0 ]; then mkdir -p "$PG_DIR" && chown postgres:postgres "$PG_DIR";
    else sudo mkdir -p "$PG_DIR" && sudo chown postgres:postgres "$PG_DIR"; fi
    as_pg "$PG_BIN/initdb" -D "$PG_DIR" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  as_pg "$PG_BIN/pg_ctl" -D "$PG_DIR" -l "$PG_DIR/server.log" -w \
    -o "-p $TARNOLIS_PG_PORT -k /tmp -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
fi
as_pg "$PG_BIN/psql" -q -h 127.0.0.1 -p "$TARNOLIS_PG_PORT" -U postgres -d postgres -v ON_ERROR_STOP=1 >/dev/null <<SQL
SELECT 'CREATE ROLE $TARNOLIS_PG_USER LOGIN SUPERUSER' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '$TARNOLIS_PG_USER')\gexec
SELECT 'CREATE DATABASE $TARNOLIS_PG_DATABASE OWNER $TARNOLIS_PG_USER' WHERE NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = '$TARNOLIS_PG_DATABASE')\gexec
SQL
