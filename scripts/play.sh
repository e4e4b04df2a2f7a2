#!/usr/bin/env bash
# Builds everything and starts the game; extra arguments go to the game. Unless the game is
# given a backend (--backend URL) or runs --offline, a local pathgrid-server on its SQLite
# default (127.0.0.1:8787) runs beside it for the challenge's leaderboard, and stops with it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default

own_backend=1
for arg in "$@"; do
  case "$arg" in --backend | --backend=* | --offline) own_backend=0 ;; esac
done
# A server that already answers on the default address (started by hand) is used as it is.
if [ $own_backend -eq 1 ] && (exec 3<>/dev/tcp/127.0.0.1/8787) 2>/dev/null; then own_backend=0; fi
if [ $own_backend -eq 0 ]; then exec build/default/pathgrid "$@"; fi

log=$(mktemp -t pathgrid-server.XXXXXX.log)
build/default/pathgrid-server 2>"$log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$log"
}
trap stop_server EXIT
for _ in $(seq 50); do
  grep -q "listening on" "$log" && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "pathgrid: the local leaderboard server did not start (the challenge will be offline):" >&2
    cat "$log" >&2
    break
  fi
  sleep 0.1
done
status=0
build/default/pathgrid "$@" || status=$?
exit $status
