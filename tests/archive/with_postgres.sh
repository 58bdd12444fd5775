#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test binary beside a PostgreSQL 15 server of its own: a cluster made
# in a temporary folder, run as an unprivileged user (the server refuses root,
# and CI runs as root), listening on 127.0.0.1 on a free port. The binary
# finds it in VENTARIUM_TEST_POSTGRES. The server is stopped and its folder
# removed however the binary ends.
#
#   tests/archive/with_postgres.sh TEST-BINARY [ARGUMENTS...]
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ]; then
  echo "with_postgres: no PostgreSQL 15 server in $bin (Debian: postgresql-15)" >&2
  exit 1
fi

dir="$(mktemp -d /tmp/ventarium-postgres.XXXXXX)"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$dir"
  as=(runuser -u nobody --)
fi
stopServer() {
  if [ -f "$dir/data/postmaster.pid" ]; then
    (cd "$dir" && "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1) || true
  fi
  rm -rf "$dir"
}
trap stopServer EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

cd "$dir"
if ! "${as[@]}" "$bin/initdb" -D "$dir/data" -U archive -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log" >&2
  exit 1
fi
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# -w: pg_ctl returns once the server accepts connections.
if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off" start >/dev/null; then
  cat "$dir/server.log" >&2
  exit 1
fi
cd - >/dev/null

status=0
VENTARIUM_TEST_POSTGRES="postgresql://archive@127.0.0.1:$port/postgres" "$@" || status=$?
exit "$status"
