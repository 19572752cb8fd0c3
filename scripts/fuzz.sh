#!/usr/bin/env bash
# Builds the fuzz targets of the parsers (the "fuzz" preset: clang, libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each for a bounded
# time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target (default: FUZZ_SECONDS, else 60). The seeds are the
# repository's own files (data/setup.INI, reports/*.fr3, a few scale
# barcodes); what a run learns is kept in build/fuzz/corpus/<target> for the
# next run. A crash leaves its input in build/fuzz/crashes/ and fails the
# script; add that input to the parser's unit test once the parser is mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-${FUZZ_SECONDS:-60}}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_setup_file fuzz_report_template fuzz_scale_barcode)
build=build/fuzz

[ -f "$build/build.ninja" ] || cmake --preset fuzz >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target "${targets[@]}"

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds/fuzz_setup_file" "$seeds/fuzz_report_template" "$seeds/fuzz_scale_barcode"
cp data/setup.INI "$seeds/fuzz_setup_file/"
cp reports/*.fr3 "$seeds/fuzz_report_template/"
# Scale barcodes: four little-endian numbers (start, code length, kilogram
# and gram digits), then the barcode.
scale_seed() { printf "$1" >"$seeds/fuzz_scale_barcode/$2"; }
scale_seed '\x01\x00\x00\x00\x06\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00270012301250' ean
scale_seed '\x03\x00\x00\x00\x05\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00281234500750X' shifted
scale_seed '\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00123456789' empty-layout

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if command -v llvm-symbolizer-14 >/dev/null; then export ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer-14); fi

mkdir -p "$build/crashes" "$build/logs"
summary=()
failed=0
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  mkdir -p "$corpus"
  log=$build/logs/$t.log
  echo "=== $t: ${seconds} s ==="
  status=0
  started=$SECONDS
  "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$((SECONDS - started))
  crashes=0
  if [ "$status" -ne 0 ]; then
    crashes=1
    failed=1
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -20 || true
  fi
  summary+=("$(printf '%-22s %6s s %12s executions %2s crashes' "$t" "$took" "${execs:-?}" "$crashes")")
done
echo "=== fuzzing ==="
printf '%s\n' "${summary[@]}"
exit $failed
