#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed programs from
# there, as a player who installed the package would.
# Usage: install_test.sh CMAKE BUILD_DIR EXAMPLE_CONFIG WITH_GUI(0|1)
set -u
cmake_command=$1 build=$2 example=$3 with_gui=$4

passed=0 failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); echo "FAIL: $1"; }
check() { if eval "$1"; then pass; else fail "$2"; fi; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vantorix-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

if ! "$cmake_command" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  fail "cmake --install into a fresh prefix"
  echo "$passed passed, $failed failed"
  exit 1
fi
pass

convert=$prefix/bin/vantorix-convert
check '[ -x "$convert" ]' "bin/vantorix-convert is installed and executable"
version=$("$convert" --version 2>&1)
check '[ "$version" = "vantorix-convert (Vantorix Config Converter) 1.0" ]' \
  "installed --version says: $version"

# The installed command converts the example and draws its preview.
mkdir -p "$work/q3"
cp "$example" "$work/q3/osp.cfg"
(cd "$work/q3" && "$convert" --preview osp.svg osp.cfg >"$work/report.txt" 2>&1)
status=$?
check '[ "$status" -eq 0 ]' "installed command on the example exited $status: $(cat "$work/report.txt")"
check '[ -s "$work/q3/osp_cpma.cfg" ]' "converted config written"
check 'grep -q "^seta ch_file \"osp_hud\"" "$work/q3/osp_cpma.cfg"' "converted config loads its HUD"
check '[ -s "$work/q3/hud/osp_hud.cfg" ]' "HUD file written"
check 'grep -q "viewBox=\"0 0 640 480\"" "$work/q3/osp.svg"' "preview written"
check 'cmp -s "$example" "$work/q3/osp.cfg"' "source left as it was"

man_page=$prefix/share/man/man1/vantorix-convert.1.gz
check '[ -f "$man_page" ]' "manual page in share/man/man1, gzip-compressed"
check 'gzip -dc "$man_page" | grep -q "^\.TH VANTORIX-CONVERT 1"' "manual page is a section 1 page"
check 'gzip -dc "$man_page" | grep -q "preview"' "manual page tells about --preview"
check '[ -f "$prefix/share/doc/vantorix/copyright" ] && [ -f "$prefix/share/doc/vantorix/changelog.gz" ]' \
  "copyright and changelog.gz in share/doc/vantorix"

desktop=$prefix/share/applications/vantorix.desktop
icon=$prefix/share/icons/hicolor/32x32/apps/vantorix.png
window_man_page=$prefix/share/man/man1/vantorix.1.gz
metainfo=$prefix/share/metainfo/org.example.vantorix.Vantorix.metainfo.xml
if [ "$with_gui" = 1 ]; then
  check '[ -x "$prefix/bin/vantorix" ]' "bin/vantorix is installed and executable"
  check 'gzip -dc "$window_man_page" | grep -q "^\.TH VANTORIX 1"' "manual page of vantorix in share/man/man1"
  check 'grep -q "<launchable type=\"desktop-id\">vantorix.desktop<" "$metainfo"' \
    "metainfo in share/metainfo names the installed desktop entry"
  check '[ -f "$desktop" ]' "desktop entry in share/applications"
  check 'grep -qx "Exec=vantorix %f" "$desktop"' "desktop entry starts the installed program with the file opened"
  check 'grep -qx "Icon=vantorix" "$desktop"' "desktop entry names the installed icon"
  # A PNG of 32 x 32 pixels: the signature, then width and height in the IHDR chunk.
  check '[ "$(od -An -tx1 -N24 "$icon" 2>/dev/null | tr -d " \n")" = \
"89504e470d0a1a0a0000000d494844520000002000000020" ]' "icon is a 32 x 32 PNG"
else
  check '[ ! -e "$prefix/bin/vantorix" ] && [ ! -e "$desktop" ] && [ ! -e "$icon" ] &&
    [ ! -e "$window_man_page" ] && [ ! -e "$metainfo" ]' \
    "nothing of the desktop program is installed without it"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
