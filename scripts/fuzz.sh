#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers of outside bytes (tests/fuzz).
#
#   scripts/fuzz.sh TARGET [SECONDS] [RUNS]  build, then fuzz one target for SECONDS
#                                            (default 600) or RUNS executions
#   scripts/fuzz.sh --smoke [SECONDS]        build, replay every corpus file of
#                                            every target once, then fuzz each
#                                            for SECONDS (default 20)
#   scripts/fuzz.sh --list                   the target names
#
# The build goes to build-fuzz/ (clang++, sanitizers, libFuzzer). New inputs
# go to build-fuzz/fuzz/work/TARGET, findings to build-fuzz/fuzz/findings/TARGET;
# a finding, once fixed, is copied into tests/fuzz/corpus/TARGET/ so that it
# is replayed from then on.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build-fuzz
CORPUS=tests/fuzz/corpus
JOBS=${QLM_FUZZ_JOBS:-2}

targets() { ls "$CORPUS"; }

build() {
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQLM_FUZZ=ON ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
  cmake --build "$BUILD" --parallel "$JOBS" --target fuzz_targets
}

# The fuzzers run without a display; leaks of a reader count as findings.
# Their scratch files go to memory when it can hold them: the settings
# writer syncs every file it replaces.
export QT_QPA_PLATFORM=offscreen
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

seed_dirs() {
  local t=$1
  echo "$CORPUS/$t"
  if [ -d "$BUILD/fuzz/seeds/$t" ]; then echo "$BUILD/fuzz/seeds/$t"; fi
}

replay() {
  local t=$1
  mapfile -t files < <(find "$CORPUS/$t" -type f | sort)
  [ ${#files[@]} -gt 0 ] || return 0
  echo "== $t: replaying ${#files[@]} corpus files"
  "$BUILD/fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=2048 "${files[@]}" >"$BUILD/fuzz/replay_$t.log" 2>&1 ||
    { tail -50 "$BUILD/fuzz/replay_$t.log"; return 1; }
}

run() {
  local t=$1 seconds=$2 runs=${3:--1}
  mkdir -p "$BUILD/fuzz/work/$t" "$BUILD/fuzz/findings/$t"
  echo "== $t: fuzzing for ${seconds}s"
  # shellcheck disable=SC2046
  "$BUILD/fuzz/fuzz_$t" -timeout=10 -rss_limit_mb=2048 -max_total_time="$seconds" -runs="$runs" \
    -print_final_stats=1 -artifact_prefix="$BUILD/fuzz/findings/$t/" \
    "$BUILD/fuzz/work/$t" $(seed_dirs "$t")
}

case "${1:-}" in
  --list) targets ;;
  --smoke)
    build
    for t in $(targets); do replay "$t"; done
    for t in $(targets); do
      log="$BUILD/fuzz/smoke_$t.log"
      run "$t" "${2:-20}" >"$log" 2>&1 || { tail -80 "$log"; exit 1; }
      echo "$t: $(grep -E '^#[0-9]+' "$log" | tail -1)"
    done ;;
  ""|-*) sed -n '2,15p' "$0"; exit 2 ;;
  *)
    [ -d "$CORPUS/$1" ] || { echo "no such target: $1 (see --list)"; exit 2; }
    build
    run "$1" "${2:-600}" "${3:--1}" ;;
esac
