#!/usr/bin/env bash
# Builds the example score report end to end (process start to PDF saved) several
# times and prints the median wall time, the median processor time (user + system,
# which a busy machine disturbs less), the peak memory and the PDF size.
# Usage: bash bench/score_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-15}
tool="$build/bin/veltra-report"
[[ -x "$tool" ]] || { echo "build first: cmake --build $build" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time): apt-get install time" >&2; exit 1; }
output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT

median() { sort -n | awk '{ all[NR] = $1 } END { print all[int((NR + 1) / 2)] }'; }
times=()
cpus=()
peak=0
for _ in $(seq "$runs"); do
  XDG_DATA_HOME="$output" /usr/bin/time -f '%e %U %S %M' -o "$output/time" "$tool" build examples/score_request.json >/dev/null
  read -r seconds user system kilobytes <"$output/time"
  times+=("$seconds")
  cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
  (( kilobytes > peak )) && peak=$kilobytes
done
wall=$(printf '%s\n' "${times[@]}" | median)
cpu=$(printf '%s\n' "${cpus[@]}" | median)
pdf="$output/brisquel/veltra/report/score_report.pdf"
echo "score report: median ${wall} s wall, ${cpu} s processor over ${runs} runs, peak ${peak} KB, PDF $(stat -c %s "$pdf") bytes"
echo "(time from /usr/bin/time, 10 ms steps)"
