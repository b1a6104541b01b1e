#!/usr/bin/env bash
# Redraws the HUD pictures of the guides (docs/): the HUD of the example config as
# the player sees it in a one-on-one game and in a team game, as SVG and PNG.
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

mkdir -p docs
"$convert" --preview docs/preview-example.svg --preview-team docs/preview-example-team.svg \
  "$work/example.cfg" >/dev/null
for name in preview-example preview-example-team; do
  rsvg-convert --width 1280 --height 960 "docs/$name.svg" -o "docs/$name.png"
  echo "docs/$name.svg docs/$name.png"
done
