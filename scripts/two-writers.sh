#!/usr/bin/env bash
# Two point-of-sale terminals writing at once, as fast as they can, on one
# database: every bill must be written under a number of its own, no deadlock
# or locked database may reach a terminal, and the stock balances must equal
# the ledger afterwards.
#
#   scripts/two-writers.sh [BUILD_DIR] [--engine sqlite|postgres|both] [--runs N] [--bills N]
#
# BUILD_DIR defaults to build/dev. Each engine gets a small demo installation
# once (PostgreSQL: a throw-away server, unix socket only); every run then
# starts two `pos-sim live` processes at the same moment, N bills each.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
engine=both
runs=10
bills=2000
while [ $# -gt 0 ]; do
  case "$1" in
    --engine) engine=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --bills) bills=$2; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
    *) build=$1; shift ;;
  esac
done
possim=$(realpath "$build/bin/pos-sim")
[ -x "$possim" ] || { echo "no $possim: build the pos-sim target first" >&2; exit 2; }

work=$(mktemp -d /tmp/manager-two-writers.XXXXXX)
pgdir=
cleanup() {
  [ -n "$pgdir" ] && scripts/pg-throwaway.sh stop "$pgdir"
  rm -rf "$work"
}
trap cleanup EXIT

failed=0

# field NAME LINE -> the value of NAME=... in a `pos-sim check` line
field() { sed -n "s/.* $1=\([0-9]*\).*/\1/p" <<<"$2"; }
# the sum of the numbers read, one a line
sum() { awk '{ s += $1 } END { print s + 0 }'; }

run_engine() {
  local name=$1
  shift
  local db=("$@")
  echo "=== $name: $runs runs, two terminals, $bills bills each ==="
  "$possim" "${db[@]}" demo --days 3 --bills-per-day 40 --seed 7 >"$work/demo-$name.log"
  printf '%-4s %7s %7s %7s %7s %9s %9s %8s %9s %9s\n' run bills numbers shared errors deadlocks locked retries mismatch 'bills/s'
  local clean=0
  for run in $(seq 1 "$runs"); do
    local before last
    before=$("$possim" "${db[@]}" check)
    last=$(field last_bill "$before")
    local pids=() rcs=()
    for pc in 1 2; do
      "$possim" "${db[@]}" live --rate 0 --count "$bills" --seed $((run * 10 + pc)) --pc "KASA-$pc" \
        >"$work/$name-$run-$pc.log" 2>&1 &
      pids+=($!)
    done
    for pid in "${pids[@]}"; do
      if wait "$pid"; then rcs+=(0); else rcs+=($?); fi
    done
    local logs=("$work/$name-$run-1.log" "$work/$name-$run-2.log")
    local errors deadlocks locked retries rate after
    errors=$(( (rcs[0] != 0) + (rcs[1] != 0) ))
    deadlocks=$(cat "${logs[@]}" | grep -ci 'deadlock' || true)
    locked=$(cat "${logs[@]}" | grep -ci 'database is locked' || true)
    retries=$(sed -n 's/.*; \([0-9]*\) işlem yeniden denendi.*/\1/p' "${logs[@]}" | sum)
    rate=$(sed -n 's/.* \([0-9]*\) adisyon\/sn.*/\1/p' "${logs[@]}" | sum)
    after=$("$possim" "${db[@]}" check --after "$last" || true)
    local written numbers shared mismatch
    written=$(field ledger_bills "$after")
    numbers=$(field bills "$after")
    shared=$(field shared_numbers "$after")
    mismatch=$(field balance_mismatches "$after")
    printf '%-4s %7s %7s %7s %7s %9s %9s %8s %9s %9s\n' "$run" "$written" "$numbers" "$shared" "$errors" \
      "$deadlocks" "$locked" "${retries:-?}" "$mismatch" "${rate:-?}"
    if [ "$errors" -eq 0 ] && [ "$deadlocks" -eq 0 ] && [ "$locked" -eq 0 ] && [ "$shared" = 0 ] &&
       [ "$mismatch" = 0 ] && [ "$numbers" = $((2 * bills)) ] && [ "$written" = $((2 * bills)) ]; then
      clean=$((clean + 1))
    else
      for l in "${logs[@]}"; do sed "s|^|  $(basename "$l"): |" "$l"; done
    fi
  done
  echo "two-writers: $clean of $runs runs clean on $name"
  [ "$clean" -eq "$runs" ] || failed=1
}

if [ "$engine" = sqlite ] || [ "$engine" = both ]; then
  run_engine SQLite --sqlite "$work/ruvobase.db"
fi
if [ "$engine" = postgres ] || [ "$engine" = both ]; then
  pgdir=$(mktemp -d /tmp/manager-two-writers-pg.XXXXXX)
  scripts/pg-throwaway.sh start "$pgdir" >/dev/null
  psql=$(ls /usr/lib/postgresql/*/bin/psql | sort -V | tail -1)
  "$psql" -X -q -h "$pgdir" -U postgres -d postgres -c "CREATE DATABASE ruvobase" >/dev/null
  run_engine PostgreSQL --pg-host "$pgdir" --pg-db ruvobase
fi
exit $failed
