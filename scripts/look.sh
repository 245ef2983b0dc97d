#!/bin/sh
# The way to look: builds the programs and the artwork, makes a report of every example
# request under examples/ and renders its pages to PNG under out/look/<request>/.
#   scripts/look.sh            every example
#   scripts/look.sh NAME...    only examples/NAME.json
# LOOK_BUILD_DIR (default build) and LOOK_DPI (default 100) change the build folder and
# the resolution of the page pictures.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${LOOK_BUILD_DIR:-build}
dpi=${LOOK_DPI:-100}
cd "$root"

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)"

cli="$build/bin/veltra-report"
if [ ! -x "$cli" ]; then
  echo "look: $cli was not built" >&2
  exit 1
fi

if [ $# -gt 0 ]; then
  requests=$(for name in "$@"; do echo "examples/${name%.json}.json"; done)
else
  requests=$(ls examples/*.json 2>/dev/null || true)
fi
if [ -z "$requests" ]; then
  echo "look: no example requests under examples/" >&2
  exit 1
fi

status=0
for request in $requests; do
  name=$(basename "$request" .json)
  dir="out/look/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  # The CLI names the saved PDF on its last line of output; --output keeps a copy here,
  # because the next example overwrites the report folder.
  if ! "$cli" build --output "$dir/$name.pdf" "$request" >"$dir/cli.log" 2>&1; then
    echo "look: $request failed, see $dir/cli.log" >&2
    status=1
    continue
  fi
  pdftoppm -r "$dpi" -png "$dir/$name.pdf" "$dir/page"
  pages=$(ls "$dir"/page-*.png | wc -l)
  echo "$request: $pages page(s), $(stat -c %s "$dir/$name.pdf") bytes -> $dir/"
done
exit $status
