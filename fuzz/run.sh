#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# a build folder of their own and runs each for a bounded time. Fails when any target finds an
# input that crashes, hangs, leaks, trips a sanitizer or breaks a checked property; the input is
# kept in the artifacts folder and the command to replay it is printed.
#
# Usage: fuzz/run.sh [target...]          (default: every target)
#   FUZZ_SECONDS    time per target (default 25)
#   FUZZ_JOBS       targets run at once (default: all of them)
#   FUZZ_BUILD_DIR  build folder (default: build-fuzz in the checkout)
#   FUZZ_ARGS       extra libFuzzer arguments for every target
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-25}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDC_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzzers

if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  mapfile -t targets < "$build/fuzz/fuzzers.txt"
fi
jobs="${FUZZ_JOBS:-${#targets[@]}}"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# Inputs as large as a page or a rule file needs to get interesting; the rest stay small.
max_len() {
  case "$1" in
    html_document_fuzzer | xml_rules_fuzzer | blocklist_fuzzer) echo 65536 ;;
    html_work_fuzzer) echo 16384 ;;
    *) echo 4096 ;;
  esac
}

run_one() {
  local target="$1"
  local seeds="$root/fuzz/corpus/${target%_fuzzer}"
  local corpus="$build/corpus/$target"       # grows across local runs; never committed
  local artifacts="$build/artifacts/$target/"
  local log="$build/logs/$target.log"
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")" "$seeds"
  # -timeout: one input running this long is a hang. -rss_limit_mb: memory out of proportion.
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -artifact_prefix="$artifacts" -print_final_stats=1 \
    ${FUZZ_ARGS:-} "$corpus" "$seeds" >"$log" 2>&1; then
    echo "fuzz: $target: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" |
      grep -o '[0-9]*$') runs in ${seconds}s)"
  else
    echo "fuzz: $target: FAILED; log $log"
    grep -A12 -m1 -E 'PROPERTY FAILED|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$log" || tail -20 "$log"
    for input in "$artifacts"*; do
      [[ -e "$input" ]] && echo "fuzz: replay with: $build/fuzz/$target $input"
    done
    return 1
  fi
}

mkdir -p "$build/logs"
failed=0
pids=()
names=()
for target in "${targets[@]}"; do
  while [[ $(jobs -rp | wc -l) -ge $jobs ]]; do sleep 1; done
  run_one "$target" > "$build/logs/$target.summary" 2>&1 &
  pids+=($!)
  names+=("$target")
done
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then failed=1; fi
  cat "$build/logs/${names[$i]}.summary"
done
exit "$failed"
