#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test binary beside a PostgreSQL 15 server of its own: a cluster made
# in a temporary folder, run as an unprivileged user (the server refuses root,
# and CI runs as root), listening on 127.0.0.1 on a free port. The binary
# finds it in VENTARIUM_TEST_POSTGRES. The server speaks TLS as well as plain
# text, with a certificate for 127.0.0.1 of a certificate authority made for
# the run, VENTARIUM_TEST_POSTGRES_CA; VENTARIUM_TEST_POSTGRES_OTHER_CA is one
# that signed nothing. Where this machine has an address that is no loopback
# one, the server listens there too, standing for a server on another host
# (VENTARIUM_TEST_POSTGRES_ELSEWHERE). The server is stopped and its folder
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
# Unset where there is no such address.
elsewhere="$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -E '^[0-9]+([.][0-9]+){3}$' | grep -v '^127[.]' | head -1)" ||
  true
if [ -n "$elsewhere" ]; then
  printf 'host all all %s/32 trust\n' "$elsewhere" >>"$dir/data/pg_hba.conf"
fi
# Elliptic-curve keys: made in milliseconds. Only the server's key is the
# server's own; it refuses a key that others may read.
tls="$dir/tls"
mkdir "$tls"
if ! {
  for ca in ca other-ca; do
    openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "/CN=ventarium $ca" \
      -addext basicConstraints=critical,CA:TRUE -addext keyUsage=keyCertSign -keyout "$tls/$ca.key" \
      -out "$tls/$ca.crt"
  done &&
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 \
      -keyout "$tls/server.key" -out "$tls/server.csr" &&
    printf 'subjectAltName=IP:127.0.0.1%s\n' "${elsewhere:+,IP:$elsewhere}" >"$tls/server.ext" &&
    openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.crt" -CAkey "$tls/ca.key" -CAcreateserial -days 2 \
      -extfile "$tls/server.ext" -out "$tls/server.crt"
} >"$dir/openssl.log" 2>&1; then
  cat "$dir/openssl.log" >&2
  exit 1
fi
chmod 600 "$tls/server.key"
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$tls/server.key" "$tls/server.crt"
fi
tlsOptions="-c ssl=on -c ssl_cert_file=$tls/server.crt -c ssl_key_file=$tls/server.key"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
# -w: pg_ctl returns once the server accepts connections.
if ! "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1${elsewhere:+,$elsewhere} -p $port -k $dir -c fsync=off $tlsOptions" start >/dev/null; then
  cat "$dir/server.log" >&2
  exit 1
fi
cd - >/dev/null

status=0
if [ -n "$elsewhere" ]; then
  export VENTARIUM_TEST_POSTGRES_ELSEWHERE="postgresql://archive@$elsewhere:$port/postgres"
fi
VENTARIUM_TEST_POSTGRES="postgresql://archive@127.0.0.1:$port/postgres" VENTARIUM_TEST_POSTGRES_CA="$tls/ca.crt" \
  VENTARIUM_TEST_POSTGRES_OTHER_CA="$tls/other-ca.crt" "$@" || status=$?
exit "$status"
