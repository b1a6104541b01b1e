#!/usr/bin/env bash
# Redraws the HUD preview pictures of the README: the example config and a
# config that sets nothing (OSP's own defaults), as SVG and as PNG.
# Needs rsvg-convert (Debian package librsvg2-bin).
# Usage: scripts/readme_previews.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
convert=$build/src/cli/vantorix-convert
if [ ! -x "$convert" ]; then
  echo "$convert is missing: build first (make build)" >&2
  exit 1
fi
if ! command -v rsvg-convert >/dev/null; then
  echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp examples/osp.cfg "$work/example.cfg"
printf '// sets nothing: every OSP variable keeps its default\n' >"$work/default.cfg"

mkdir -p docs
for name in example default; do
  "$convert" --preview "docs/preview-$name.svg" "$work/$name.cfg" >/dev/null
  rsvg-convert --width 1280 --height 960 "docs/preview-$name.svg" -o "docs/preview-$name.png"
  echo "docs/preview-$name.svg docs/preview-$name.png"
done
