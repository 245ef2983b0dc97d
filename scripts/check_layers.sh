#!/usr/bin/env bash
# Holds the source folders to their layers: a folder includes only itself and the
# folders listed below it, so calls run one way and no two folders include each other.
# Usage: check_layers.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

declare -A allowed=(
  [platform]=""
  [json]="platform"
  [paths]="platform"
  [compress]="platform"
  [pdf]="compress platform"
  [pixels]="platform"
  [pdfdraw]="pdf compress platform"
  [charts]="pdf compress pixels paths platform"
  [score_report]="pdfdraw pdf charts pixels compress json paths platform"
  [term_report]="pdfdraw pdf charts pixels compress json paths platform"
  [job]="score_report term_report pdfdraw pdf charts pixels compress json paths platform"
  [cli]="job pdf json paths platform"
  [app]="job pdf json paths platform"
)

status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS=' ' read -r file included; do
    if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
      echo "layer check: $file includes $included/, which is not below $folder/" >&2
      status=1
    fi
  done < <(grep -rHoE '^#include "[^/"]+/' "$folder" --include='*.h' --include='*.cpp' |
           sed -E 's/:#include "([^/"]+)\/$/ \1/' | awk -v self="$folder" '$2 != self')
done
[[ $status -eq 0 ]] && echo "layer check: every include goes down"
exit $status
