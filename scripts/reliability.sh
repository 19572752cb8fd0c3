#!/usr/bin/env bash
# The reliability runs: the crash test (scripts/crash-test.sh) and the
# point of sale writing beside the back office (scripts/concurrent-writers.sh).
#
#   scripts/reliability.sh [BUILD_DIR]          the long runs on both engines:
#                                               200 kills on SQLite, 50 on PostgreSQL
#   scripts/reliability.sh [BUILD_DIR] --short  the CI part, a few minutes at most: on
#                                               PostgreSQL when MANAGER_TEST_PG_HOST is set
#                                               (5 kills), else on SQLite (30 kills)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/dev
short=0
for a in "$@"; do
  case "$a" in
    --short) short=1 ;;
    *) build=$a ;;
  esac
done
if [ "$short" -eq 0 ]; then
  scripts/crash-test.sh "$build" --engine both --kills 200 --pg-kills 50
  scripts/concurrent-writers.sh "$build" --engine both --runs 3
elif [ -n "${MANAGER_TEST_PG_HOST:-}" ]; then
  scripts/crash-test.sh "$build" --engine postgres --pg-kills 5
  scripts/concurrent-writers.sh "$build" --engine postgres --runs 1 --bills 400 --units 40
else
  scripts/crash-test.sh "$build" --engine sqlite --kills 30
  scripts/concurrent-writers.sh "$build" --engine sqlite --runs 1 --bills 400 --units 40
fi
