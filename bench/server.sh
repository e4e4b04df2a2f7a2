#!/usr/bin/env bash
# Load run of pathgrid-server with wrk: GetLeaderboardData and UpdatePlayerScore on a board of
# 1,000,000 players in Redis and 100,000 in SQLite, 64 connections, 4 server threads; beside it
# redis-benchmark for the Redis commands one request of ours sends, and our throughput as a
# share of what those commands allow. Needs wrk and redis-tools (apt-get install wrk redis-tools).
# REDIS_PLAYERS, SQLITE_PLAYERS, DURATION (wrk's -d), CONNECTIONS and THREADS (server threads,
# a list: THREADS="4 64" runs each) change the run.
set -euo pipefail
cd "$(dirname "$0")/.."
redis_players=${REDIS_PLAYERS:-1000000}
sqlite_players=${SQLITE_PLAYERS:-100000}
duration=${DURATION:-10s}
connections=${CONNECTIONS:-64}
thread_counts=${THREADS:-4}
for tool in wrk redis-benchmark redis-cli redis-server; do
  command -v $tool >/dev/null || { echo "server bench: $tool is missing (apt-get install wrk redis-tools redis-server)" >&2; exit 1; }
done
[ -n "${SKIP_BUILD:-}" ] || scripts/build.sh default >/dev/null
build=build/default
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_server() {  # start_server STORE THREADS -> sets server_port
  local log=$work/server-$RANDOM.log
  $build/pathgrid-server --listen 127.0.0.1:0 --store "$1" --secret-file "$work/secret" --threads "$2" \
    --signin-limit 0 2>"$log" &
  server_pid=$!
  pids+=($server_pid)
  for _ in $(seq 100); do
    server_port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$log")
    [ -n "$server_port" ] && return 0
    sleep 0.1
  done
  echo "server bench: pathgrid-server did not start: $(cat "$log")" >&2
  exit 1
}

stop_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; }

# run_wrk NAME SCRIPT TOKENS -> prints "NAME: N req/s, p50 X, p99 Y, non-2xx Z"; sets rps
run_wrk() {
  local out=$work/wrk.out
  wrk -t4 -c"$connections" -d"$duration" --latency -s "bench/$2" "http://127.0.0.1:$server_port" -- "$3" 4 >"$out"
  rps=$(awk '/^Requests\/sec/ {print $2}' "$out")
  local p50 p99 bad
  p50=$(awk '$1 == "50%" {print $2}' "$out")
  p99=$(awk '$1 == "99%" {print $2}' "$out")
  bad=$(awk '/Non-2xx/ {print $5}' "$out")
  printf "  %-28s %10.0f req/s   p50 %-8s p99 %-8s non-2xx %s\n" "$1" "$rps" "$p50" "$p99" "${bad:-0}"
}

# redis_rps COMMAND... -> requests per second redis-benchmark gets for one command
redis_rps() {
  redis-benchmark -h 127.0.0.1 -p "$redis_port" -c "$connections" -n 200000 -r 100000000 --threads 4 -q "$@" 2>/dev/null |
    tr '\r' '\n' | awk '/requests per second/ {for (i = 1; i <= NF; i++) if ($(i+1) == "requests") v = $i} END {print v}'
}

echo "== Redis, $redis_players players"
for _ in $(seq 10); do  # a random port, again when it is taken
  redis_port=$((20000 + RANDOM % 30000))
  redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no --dir "$work" >"$work/redis.log" 2>&1 &
  redis_pid=$!
  for _ in $(seq 50); do redis-cli -p "$redis_port" ping >/dev/null 2>&1 && break; sleep 0.1; done
  kill -0 $redis_pid 2>/dev/null && break
done
pids+=($redis_pid)
$build/bench/bench_server_seed "redis://127.0.0.1:$redis_port" "$redis_players" "$redis_players" \
  "$work/redis-tokens" 2>&1 | tail -1
runs=()
for threads in $thread_counts; do
  echo " $threads server threads, $connections connections:"
  start_server "redis://127.0.0.1:$redis_port" "$threads"
  run_wrk "GetLeaderboardData" server_read.lua "$work/redis-tokens"
  read_rps=$rps
  run_wrk "UpdatePlayerScore" server_write.lua "$work/redis-tokens"
  runs+=("$threads $read_rps $rps")
  stop_server
done

# The commands of one request, as the Redis store sends them (on keys of this run).
first_key() { redis-cli -p "$redis_port" --scan --pattern "$1" | awk 'NR == 1 {print; exit}' || true; }
board=$(first_key 'pg:board:daily:*')
week=$(first_key 'pg:board:weekly:*')
session=$(first_key 'pg:session:*')
player=$(redis-cli -p "$redis_port" get "$session" | cut -d' ' -f1)
submit_sha=$(redis-cli -p "$redis_port" script load "$($build/bench/bench_server_seed --redis-script submit)")
read_sha=$(redis-cli -p "$redis_port" script load "$($build/bench/bench_server_seed --redis-script read)")
get=$(redis_rps GET "$session")
zscore=$(redis_rps ZSCORE "$board" "$player")
range=$(redis_rps ZRANGE "$board" 0 99 REV WITHSCORES)
# Our read is one script call: the session, the kept top of the board, the player's name and bests.
read_script=$(redis_rps EVALSHA "$read_sha" 6 "$session" pg:names "$board" "$board" "$week" pg:names:generation \
  1 100)
# Our write is the session's GET and the score script; a new player key each time, so the script
# takes its full path (the stamp, the counter, both boards).
submit=$(redis_rps EVALSHA "$submit_sha" 5 pg:last:__rand_int__ "$board" "$week" pg:seq pg:names:generation 1 10000 5 \
  "$player" 100)
echo "  redis-benchmark ($connections connections): GET $get, ZSCORE $zscore, ZRANGE top 100 $range;" \
  "our read script $read_script, our score script $submit req/s"
for run in "${runs[@]}"; do
  echo "$run" | awk -v get="$get" -v readScript="$read_script" -v submit="$submit" '{
    # Redis runs one command at a time: a request that sends several can go no faster than
    # the sum of their times.
    writeLimit = 1 / (1/get + 1/submit)
    printf "  %s threads: our read is %.0f%% of the Redis limit (%.0f req/s), our write %.0f%% (%.0f req/s)\n",
      $1, 100 * $2 / readScript, readScript, 100 * $3 / writeLimit, writeLimit
  }'
done

echo "== SQLite, $sqlite_players players"
$build/bench/bench_server_seed "sqlite:$work/leaderboard.db" "$sqlite_players" "$sqlite_players" \
  "$work/sqlite-tokens" 2>&1 | tail -1
for threads in $thread_counts; do
  echo " $threads server threads, $connections connections:"
  start_server "sqlite:$work/leaderboard.db" "$threads"
  run_wrk "GetLeaderboardData" server_read.lua "$work/sqlite-tokens"
  run_wrk "UpdatePlayerScore" server_write.lua "$work/sqlite-tokens"
  stop_server
done
