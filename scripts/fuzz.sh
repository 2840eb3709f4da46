#!/usr/bin/env bash
# Runs every fuzzer of a MUDHAUL_FUZZ build for a fixed time, all at once, from the kept inputs
# (fuzz/corpus/<name>, fuzz/regressions/<name>). New inputs go to the build folder, never into the
# repository. A crash, a hang (10 s), a leak or 2 GB of memory fails the run and leaves the input
# in <build>/fuzz-findings/<name>/: once fixed, keep it as fuzz/regressions/<name>/<what-it-was>.
#   scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: scripts/fuzz.sh BUILD_DIR [SECONDS_EACH]}
seconds=${2:-${MUDHAUL_FUZZ_SECONDS:-60}}

pids=()
names=()
for fuzzer in "$build"/fuzz/*_fuzzer; do
  name=$(basename "$fuzzer" _fuzzer)
  findings="$build/fuzz-findings/$name"
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$findings" "$corpus"
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name" \
    >"$build/fuzz-findings/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done
[ ${#pids[@]} -gt 0 ] || { echo "fuzz: no fuzzers in $build/fuzz (configure with -DMUDHAUL_FUZZ=ON)"; exit 1; }

failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-findings/${names[$i]}.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz: ${names[$i]}: ${seconds} s, $runs inputs, no fault"
  else
    failed=1
    echo "fuzz: ${names[$i]} FAILED; its log:"
    tail -n 60 "$build/fuzz-findings/${names[$i]}.log"
    ls "$build/fuzz-findings/${names[$i]}"
  fi
done
exit $failed
