#!/usr/bin/env bash
# Makes the page pictures of two calculation reports in docs/screenshots:
# the three-stage example on A4 and the anchored example on letter paper,
# each page as orvane-run --report-pdf writes it, through pdftoppm.
# Usage: scripts/report-screenshots.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target orvane-run orvane-run-draw OrvaneEngine
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp examples/three-stage.* examples/anchored-tieback.ov5d "$work"/
for pair in "three-stage:a4" "anchored-tieback:letter"; do
  name="${pair%%:*}"
  paper="${pair##*:}"
  "$build/bin/orvane-run" "$work/$name.ov5d" >/dev/null
  "$build/bin/orvane-run" --report-pdf "$work/$name.ov5d" "$work/$name.pdf" --paper "$paper"
  rm -f docs/screenshots/report-"$name"-"$paper"-*.png
  pdftoppm -r 60 -png "$work/$name.pdf" "docs/screenshots/report-$name-$paper"
done
