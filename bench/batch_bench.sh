#!/usr/bin/env bash
# Builds a batch of term reports (default 100 of 10 units each) with `veltra-report
# batch`, once with one worker and once with two, and prints per run the wall time, the
# rate, the processor time of the whole batch (user + system of the command and its
# workers) and the peak memory of the largest process; then how much faster two
# workers were than one. The requests are JSON Lines made by bench/make_term_requests.py
# from examples/term_request.json, each learner with a name of its own.
# Usage: bash bench/batch_bench.sh [BUILD_DIR] [REPORTS] [UNITS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
reports=${2:-100}
units=${3:-10}
tool="$build/bin/veltra-report"
[[ -x "$tool" ]] || { echo "build first: cmake --build $build" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time): apt-get install time" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 bench/make_term_requests.py "$units" "$work/one.json"
python3 - "$work/one.json" "$reports" >"$work/batch.jsonl" <<'PY'
import json, sys
request = json.load(open(sys.argv[1], encoding="utf-8"))
for n in range(1, int(sys.argv[2]) + 1):
    request["overall_info"]["user_info"]["user_name"] = f"학생{n:04d}"
    print(json.dumps(request, ensure_ascii=False))
PY

declare -A rate_of
printf '%-8s %10s %14s %14s %14s\n' workers "wall s" "reports/s" "CPU s" "peak RSS MB"
for jobs in 1 2; do
  rm -rf "$work/out"
  XDG_DATA_HOME="$work/data" TMPDIR="$work" /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
    "$tool" batch --jobs "$jobs" --output-dir "$work/out" "$work/batch.jsonl" >/dev/null
  read -r elapsed user system kilobytes <"$work/time"
  saved=$(find "$work/out" -name '*.pdf' | wc -l)
  [[ "$saved" -eq "$reports" ]] || { echo "only $saved of $reports reports were saved" >&2; exit 1; }
  rate=$(awk -v n="$reports" -v s="$elapsed" 'BEGIN { printf "%.2f", n / s }')
  rate_of[$jobs]=$rate
  awk -v j="$jobs" -v s="$elapsed" -v r="$rate" -v u="$user" -v y="$system" -v k="$kilobytes" \
    'BEGIN { printf "%-8d %10.2f %14.2f %14.2f %14.1f\n", j, s, r, u + y, k / 1024 }'
done
awk -v one="${rate_of[1]}" -v two="${rate_of[2]}" -v n="$reports" -v u="$units" -v c="$(nproc)" \
  'BEGIN { printf "%d term reports of %d units: two workers %.2f times the rate of one (%d processors here)\n", n, u, two / one, c }'
echo "(wall time: the rate depends on other load on the machine; time from /usr/bin/time)"
