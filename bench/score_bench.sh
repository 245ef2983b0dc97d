#!/usr/bin/env bash
# Builds the example score report end to end (process start to PDF saved) several
# times and prints the median wall time, the peak memory and the PDF size.
# Usage: bash bench/score_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
tool="$build/bin/veltra-report"
[[ -x "$tool" ]] || { echo "build first: cmake --build $build" >&2; exit 1; }
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT

times=()
peak=0
for _ in $(seq "$runs"); do
  XDG_DATA_HOME="$output" /usr/bin/time -f '%e %M' -o "$output/time" "$tool" build examples/score_request.json >/dev/null
  read -r seconds kilobytes <"$output/time"
  times+=("$seconds")
  (( kilobytes > peak )) && peak=$kilobytes
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ all[NR] = $1 } END { print all[int((NR + 1) / 2)] }')
pdf="$output/brisquel/veltra/report/score_report.pdf"
echo "score report: median ${median} s over ${runs} runs, peak ${peak} KB, PDF $(stat -c %s "$pdf") bytes"
