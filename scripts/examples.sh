#!/usr/bin/env bash
# Sets up, builds, and turns every example request into its report. With a display,
# each report is shown in the window (close it to go on to the next); without one,
# the saved PDF's path is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
command="build"
[[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]] && command="send"
for request in examples/*.json; do
  echo "== $request"
  if ./build/bin/veltra-report "$command" "$request"; then :; else echo "(no report: exit status $?)"; fi
done
