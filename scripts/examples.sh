#!/usr/bin/env bash
# Sets up, builds, and turns every example request into its report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
for request in examples/*.json; do
  echo "== $request"
  if ./build/bin/veltra-report build "$request"; then :; else echo "(no report: exit status $?)"; fi
done
