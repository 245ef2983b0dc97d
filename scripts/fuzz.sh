#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 60) from its corpus under fuzz/corpus/.
#   scripts/fuzz.sh [SECONDS]
# FUZZ_SEED fixes libFuzzer's random seed (the test command fixes it, so that a run
# that fails there fails again the same way); without it each run explores anew.
# New inputs go to build-fuzz/corpus/TARGET/, failures to build-fuzz/failures/TARGET/. An
# input that failed is copied into fuzz/corpus/TARGET/ with the fix, so that it stays:
# the test suite reads that corpus back in every build.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/setup.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELTRA_BUILD_FUZZ=ON -DVELTRA_BUILD_TESTS=OFF -DVELTRA_BUILD_WINDOW=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target veltra_fuzz_targets

# Each run of the job builds a whole report: its inputs are kept to the size of its
# seeds. The reader takes any length its corpus holds (libFuzzer's default).
declare -A max_len=([reader]=0 [job]=8192)
# fontconfig keeps its caches until the process ends (as in the tests).
export LSAN_OPTIONS="suppressions=$PWD/tests/font_leaks.supp:print_suppressions=0"
seed=()
[[ -n ${FUZZ_SEED:-} ]] && seed=(-seed="$FUZZ_SEED")
status=0
for target in reader job; do
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/failures/$target"
  echo "== $target: $seconds s"
  if ! "build-fuzz/bin/fuzz_$target" "${seed[@]}" -max_total_time="$seconds" -max_len="${max_len[$target]}" \
      -dict="fuzz/$target.dict" -artifact_prefix="build-fuzz/failures/$target/" -print_final_stats=1 \
      "build-fuzz/corpus/$target" "fuzz/corpus/$target"; then
    echo "fuzz: $target failed; the input is in build-fuzz/failures/$target/" >&2
    status=1
  fi
done
exit $status
