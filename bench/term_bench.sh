#!/usr/bin/env bash
# Builds term reports of 1, 10 and 50 units end to end (process start to PDF saved)
# several times each and prints, per size, the median wall time, the median processor
# time (user + system, which a busy machine disturbs less), the peak memory (maximum
# resident set size) and the PDF size, then what one more unit costs between 10 and 50
# units. The requests are made by bench/make_term_requests.py from
# examples/term_request.json, every unit with rates of its own.
# Usage: bash bench/term_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-9}
tool="$build/bin/veltra-report"
[[ -x "$tool" ]] || { echo "build first: cmake --build $build" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time): apt-get install time" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A seconds_of cpu_of kilobytes_of bytes_of
printf '%-6s %10s %10s %14s %12s\n' units "median s" "median CPU" "peak RSS MB" "PDF KB"
median() { sort -n | awk '{ all[NR] = $1 } END { print all[int((NR + 1) / 2)] }'; }
for units in 1 10 50; do
  request="$work/term_$units.json"
  python3 bench/make_term_requests.py "$units" "$request"
  times=()
  cpus=()
  peak=0
  for _ in $(seq "$runs"); do
    XDG_DATA_HOME="$work/data" /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$tool" build "$request" >/dev/null
    read -r elapsed user system kilobytes <"$work/time"
    times+=("$elapsed")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')")
    (( kilobytes > peak )) && peak=$kilobytes
  done
  wall=$(printf '%s\n' "${times[@]}" | median)
  cpu=$(printf '%s\n' "${cpus[@]}" | median)
  bytes=$(stat -c %s "$work/data/brisquel/veltra/report/term_report.pdf")
  seconds_of[$units]=$wall cpu_of[$units]=$cpu kilobytes_of[$units]=$peak bytes_of[$units]=$bytes
  awk -v u="$units" -v s="$wall" -v c="$cpu" -v k="$peak" -v b="$bytes" \
    'BEGIN { printf "%-6d %10.2f %10.2f %14.1f %12.1f\n", u, s, c, k / 1024, b / 1024 }'
done
awk -v s10="${seconds_of[10]}" -v s50="${seconds_of[50]}" -v c10="${cpu_of[10]}" -v c50="${cpu_of[50]}" \
  -v b10="${bytes_of[10]}" -v b50="${bytes_of[50]}" -v k10="${kilobytes_of[10]}" -v k50="${kilobytes_of[50]}" \
  'BEGIN { printf "each unit from 10 to 50: %.0f ms (%.0f ms CPU), %.1f KB of PDF, %.2f MB of peak memory\n",
           (s50 - s10) * 1000 / 40, (c50 - c10) * 1000 / 40, (b50 - b10) / 1024 / 40, (k50 - k10) / 1024 / 40 }'
echo "($runs runs per size; time from /usr/bin/time, 10 ms steps)"
