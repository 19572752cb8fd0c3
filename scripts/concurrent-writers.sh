#!/usr/bin/env bash
# The point of sale and the back office at once: `pos-sim live` streams bills
# as fast as it can while `pos-sim crash-writer` saves, changes and deletes
# invoices, waste documents, counts and cash rows through the program's
# services on the same database. Neither may see "database is locked", a
# deadlock or any other error; afterwards every bill is there under a number
# of its own (`pos-sim check`), the invariant checker finds nothing and every
# document the writer reported is as it said (`pos-sim verify`).
#
#   scripts/concurrent-writers.sh [BUILD_DIR] [--engine sqlite|postgres|both] [--runs N] [--bills N] [--units N]
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
engine=both
runs=3
bills=1500
units=150
while [ $# -gt 0 ]; do
  case "$1" in
    --engine) engine=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --bills) bills=$2; shift 2 ;;
    --units) units=$2; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
possim=$(realpath "$build/bin/pos-sim")
[ -x "$possim" ] || { echo "no $possim: build the pos-sim target first" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/manager-concurrent.XXXXXX")
chmod 755 "$work"  # the server runs as its own user
pgdir=
cleanup() {
  [ -n "$pgdir" ] && scripts/pg-throwaway.sh stop "$pgdir"
  rm -rf "$work"
}
trap cleanup EXIT

failed=0
start=$SECONDS
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$2"; }

run_engine() {
  local name=$1
  shift
  local db=("$@")
  "$possim" "${db[@]}" demo --days 3 --bills-per-day 20 --seed 9 >"$work/demo-$name.log"
  local journal=$work/journal-$name
  : >"$journal"
  local clean=0 allbills=0 alldocs=0 retries=0
  for run in $(seq 1 "$runs"); do
    local before last
    before=$("$possim" "${db[@]}" check)
    last=$(field last_bill "$before")
    "$possim" "${db[@]}" live --rate 0 --count "$bills" --seed "$run" --pc "KASA-$run" >"$work/pos.log" 2>&1 &
    local pos=$!
    "$possim" "${db[@]}" crash-writer --seed "$((run + 100))" --count "$units" --journal "$journal" \
      >"$work/units.log" 2>"$work/writer.err" &
    local writer=$!
    local rc_pos=0 rc_writer=0
    wait "$pos" || rc_pos=$?
    wait "$writer" || rc_writer=$?
    cat "$work/units.log" >>"$journal"
    local after numbers written shared docs locked
    after=$("$possim" "${db[@]}" check --after "$last" || true)
    numbers=$(field bills "$after")
    written=$(field ledger_bills "$after")
    shared=$(field shared_numbers "$after")
    docs=$(grep -c '^saved\|^deleted ' "$work/units.log" || true)
    locked=$(cat "$work/pos.log" "$work/units.log" "$work/writer.err" | grep -ci 'locked\|deadlock\|Hata' || true)
    retries=$((retries + $(sed -n 's/.*; \([0-9]*\) işlem yeniden denendi.*/\1/p' "$work/pos.log" | head -1)))
    local verified=0
    "$possim" "${db[@]}" verify --journal "$journal" >"$work/verify.log" 2>&1 || verified=$?
    printf '%s run %s: %s bills (%s numbers, %s shared), %s document units, %s errors, verify %s\n' "$name" "$run" \
      "$written" "$numbers" "$shared" "$docs" "$locked" "$(tail -1 "$work/verify.log")"
    if [ "$rc_pos" -eq 0 ] && [ "$rc_writer" -eq 0 ] && [ "$locked" -eq 0 ] && [ "$verified" -eq 0 ] &&
       [ "$shared" = 0 ] && [ "$numbers" = "$bills" ] && [ "$written" = "$bills" ]; then
      clean=$((clean + 1))
      allbills=$((allbills + written))
      alldocs=$((alldocs + docs))
    else
      for l in "$work/pos.log" "$work/writer.err" "$work/verify.log"; do sed "s|^|  $(basename "$l"): |" "$l" | head -20; done
    fi
  done
  echo "concurrent-writers: $clean of $runs runs clean on $name: $allbills bills and $alldocs document units" \
    "written at once, none lost; $retries bill units run again"
  [ "$clean" -eq "$runs" ] || failed=1
}

if [ "$engine" = sqlite ] || [ "$engine" = both ]; then
  run_engine SQLite --sqlite "$work/concurrent.db"
fi
if [ "$engine" = postgres ] || [ "$engine" = both ]; then
  pgdir=$work/pg
  scripts/pg-throwaway.sh start "$pgdir" >/dev/null
  psql=$(ls /usr/lib/postgresql/*/bin/psql | sort -V | tail -1)
  "$psql" -X -q -h "$pgdir" -U postgres -d postgres -c "CREATE DATABASE concurrent" >/dev/null
  run_engine PostgreSQL --pg-host "$pgdir" --pg-db concurrent
fi
echo "concurrent-writers: $((SECONDS - start)) s"
exit $failed
