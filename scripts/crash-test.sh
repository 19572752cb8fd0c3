#!/usr/bin/env bash
# The crash test: a writer (`pos-sim crash-writer`) makes, changes and deletes
# invoices, waste documents, counts and cash rows through the program's own
# services, one line per committed unit in a journal; it is killed with
# SIGKILL at a random moment, again and again. After each kill
# `pos-sim verify` runs the invariant checker and holds the database to the
# journal: every document reported saved (and not deleted since) is there,
# every one reported deleted is not. On PostgreSQL the server is stopped in
# immediate mode at the same moment and started again.
#
#   scripts/crash-test.sh [BUILD_DIR] [--engine sqlite|postgres|both] [--kills N] [--pg-kills N]
#
# BUILD_DIR defaults to build/dev; 200 kills on SQLite and 50 on PostgreSQL
# unless told otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
engine=both
kills=200
pgkills=50
while [ $# -gt 0 ]; do
  case "$1" in
    --engine) engine=$2; shift 2 ;;
    --kills) kills=$2; shift 2 ;;
    --pg-kills) pgkills=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
possim=$(realpath "$build/bin/pos-sim")
[ -x "$possim" ] || { echo "no $possim: build the pos-sim target first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/manager-crash.XXXXXX")
chmod 755 "$work"  # the server runs as its own user
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_pg=()
[ "$(id -u)" -eq 0 ] && as_pg=(runuser -u postgres --)
pgdata=
pg_start() {
  # Commits are flushed before the client hears of them (synchronous_commit
  # on): an immediate stop may lose only what was never reported.
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdata" -l "$work/pg/server.log" \
    -o "-k $work/pg -c listen_addresses='' -p 5432 -c synchronous_commit=on" -w start >/dev/null
}
pg_stop_now() { "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1 || true; }
cleanup() {
  [ -n "$pgdata" ] && pg_stop_now
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
start=$SECONDS

# run_engine NAME KILLS -- DB ARGS...
run_engine() {
  local name=$1 n=$2
  shift 3
  local db=("$@")
  local journal=$work/journal-$name
  : >"$journal"
  "$possim" "${db[@]}" demo --days 3 --bills-per-day 20 --seed 5 >"$work/demo-$name.log"
  local clean=0 units=0
  for kill in $(seq 1 "$n"); do
    "$possim" "${db[@]}" crash-writer --seed "$kill" --journal "$journal" >>"$journal" 2>"$work/writer.err" &
    local pid=$!
    # A random moment: 0.05 to 1.5 seconds into the run.
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.2f", 0.05 + (r % 146) / 100 }')"
    if [ "$name" = PostgreSQL ]; then pg_stop_now; fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A line the kill cut short ends in no newline: give it one, the check skips it.
    [ -n "$(tail -c1 "$journal")" ] && echo >>"$journal"
    if [ "$name" = PostgreSQL ]; then pg_start; fi
    if "$possim" "${db[@]}" verify --journal "$journal" >"$work/verify.log" 2>&1; then
      clean=$((clean + 1))
    else
      echo "$name: kill $kill:"
      sed 's/^/  /' "$work/verify.log" | head -20
      [ -s "$work/writer.err" ] && sed 's/^/  writer: /' "$work/writer.err" | head -5
    fi
  done
  units=$(grep -c '^saved\|^deleted ' "$journal" || true)
  echo "crash-test: $clean of $n kills survived with zero findings and nothing lost on $name" \
    "($units units reported; $(tail -1 "$work/verify.log"))"
  [ "$clean" -eq "$n" ] || failed=1
}

if [ "$engine" = sqlite ] || [ "$engine" = both ]; then
  run_engine SQLite "$kills" -- --sqlite "$work/crash.db"
fi
if [ "$engine" = postgres ] || [ "$engine" = both ]; then
  mkdir -p "$work/pg"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$work/pg"
  pgdata=$work/pg/data
  "${as_pg[@]}" "$pgbin/initdb" -D "$pgdata" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$work/pg/initdb.log" 2>&1
  pg_start
  "$pgbin/psql" -X -q -h "$work/pg" -U postgres -d postgres -c "CREATE DATABASE crash" >/dev/null
  run_engine PostgreSQL "$pgkills" -- --pg-host "$work/pg" --pg-db crash
fi
echo "crash-test: $((SECONDS - start)) s"
exit $failed
