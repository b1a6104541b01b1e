#!/usr/bin/env bash
# The Windows packages: the zip holds the programs and the texts, and the
# installer installs silently into Program Files with a Start menu entry and
# an uninstaller that removes it all again. Then the same through their pages,
# from the keyboard: the titles, Run on the last page starting the window, and
# the uninstaller's pages removing the folder, the entry and the settings.
#
# Usage: with_display.sh packages_test.sh PACKAGE_DIR NAME EXAMPLE_CONFIG
# (run with WINEPREFIX set; PACKAGE_DIR holds NAME/, NAME-win64.zip, NAME-setup.exe)
set -u
packages=$1
name=$2
example=$3
source "$(dirname "$0")/../support/checks.sh"
source "$(dirname "$0")/../support/wine_window.sh"

# --- the zip ------------------------------------------------------------------
expected="README.txt vantorix-convert.exe vantorix.exe"
for text in LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$packages/$name/$text" ] && expected="$expected $text"
done
listing=$(python3 - "$packages/$name-win64.zip" "$name" "$work/unzipped" <<'PY'
import sys, zipfile
archive, name, target = sys.argv[1:]
with zipfile.ZipFile(archive) as z:
    files = [n for n in z.namelist() if not n.endswith("/")]
    z.extractall(target)
print(" ".join(sorted(n[len(name) + 1:] if n.startswith(name + "/") else "?" + n for n in files)))
PY
)
check '[ "$listing" = "$(echo $expected | tr " " "\n" | sort | tr "\n" " " | sed "s/ $//")" ]' \
  "the zip holds [$listing], expected [$expected]"
for file in $expected; do
  check 'cmp -s "$packages/$name/$file" "$work/unzipped/$name/$file"' "$file in the zip differs"
done
for text in $expected; do
  case "$text" in
    *.txt) check '! grep -q $'"'"'[^\r]$'"'"' "$work/unzipped/$name/$text" && [ -s "$work/unzipped/$name/$text" ]' \
             "$text in the zip has lines without CR LF" ;;
  esac
done

# The README speaks to Windows players in plain text: where their configs are,
# the window, the command's usage and the licence; nothing of the developers'
# set-up and no Markdown.
readme="$work/unzipped/$name/README.txt"
for words in VirtualStore 'Steam' '%APPDATA%\Quake3' 'osp' 'Browse' 'Convert' \
             'vantorix-convert SOURCE [DESTINATION]' 'MIT licence' "Converter ${name#vantorix-}"; do
  check 'grep -qF -- "$words" "$readme"' "README.txt does not mention \"$words\""
done
for words in '```' '](' 'make run' 'apt-get' '@VERSION@'; do
  check '! grep -qF -- "$words" "$readme"' "README.txt holds \"$words\""
done
# It is the player's guide: the same sections, in the same order, each heading
# underlined, the first one with the version.
guide="$(dirname "$0")/../../docs/GUIDE.md"
guide_sections=$(awk -v version="${name#vantorix-}" '/^```/ { code = !code; next }
  !code && /^#+ / { sub(/^#+ +/, ""); gsub(/`/, ""); print (n++ ? $0 : $0 " " version) }' "$guide")
readme_sections=$(tr -d '\r' < "$readme" | sed '1s/^\xef\xbb\xbf//' |
  awk 'NR > 1 && /^[=~-]+$/ && length($0) == length(previous) { print previous } { previous = $0 }')
check '[ -n "$guide_sections" ] && [ "$readme_sections" = "$guide_sections" ]' \
  "README.txt's sections differ from the guide's: $(diff <(echo "$guide_sections") <(echo "$readme_sections"))"

# The program icon holds its larger images too, as they were drawn.
holds_bytes() {
  python3 -c 'import sys; sys.exit(open(sys.argv[2], "rb").read().find(open(sys.argv[1], "rb").read()) < 0)' "$1" "$2"
}
for size in 48 256; do
  check 'holds_bytes "$(dirname "$0")/../../res/windows/icon-$size.png" "$packages/$name/vantorix.exe"' \
    "vantorix.exe has no $size pixel icon image"
done

# --- the installer script -------------------------------------------------------
# The installer runs as administrator: "Run" on its last page must start the
# program as the logged-in user, through Explorer, never directly.
script="$(dirname "$0")/../../cmake/installer.nsi"
check '! grep -Eq "^[[:space:]]*!define[[:space:]]+MUI_FINISHPAGE_RUN[[:space:]]+[^[:space:]]" "$script"' \
  "the installer's last page runs the program itself, elevated"
check 'grep -Eq "^[[:space:]]*!define[[:space:]]+MUI_FINISHPAGE_RUN_FUNCTION[[:space:]]+RunAsLoggedInUser" "$script"' \
  "the installer's last page has no function that runs the program as the user"
check 'sed -n "/^Function RunAsLoggedInUser/,/^FunctionEnd/p" "$script" | grep -qF "\$WINDIR\\explorer.exe"' \
  "the program is not started through Explorer"
for run in Exec ExecWait ExecShell; do
  check '! grep -Ev "explorer\.exe" "$script" | grep -Eq "^[[:space:]]*$run[[:space:]].*vantorix\.exe"' \
    "the installer starts the program with $run, elevated"
done

# --- silent install -------------------------------------------------------------
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Vantorix"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantorix.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorix'
wine "$packages/$name-setup.exe" /S
check '[ $? -eq 0 ]' "the installer failed"
for file in $expected uninstall.exe; do
  check '[ -f "$installed/$file" ]' "$file not installed in Program Files"
done
check 'cmp -s "$installed/vantorix.exe" "$packages/$name/vantorix.exe"' "installed program differs"
check '[ -f "$shortcut" ]' "no Start menu entry"
check 'wine reg query "$key" /v DisplayVersion 2>/dev/null | grep -q "${name#vantorix-}"' \
  "no uninstall entry in the registry"

# The installed command converts.
cp "$example" "$work/osp.cfg"
version=$(wine "C:\\Program Files\\Vantorix\\vantorix-convert.exe" --version 2>&1 | tr -d '\r')
check '[ "$version" = "vantorix-convert (Vantorix Config Converter) ${name#vantorix-}" ]' \
  "installed command --version says [$version]"
wine "C:\\Program Files\\Vantorix\\vantorix-convert.exe" "$work/osp.cfg" >/dev/null 2>&1
check '[ -f "$work/osp_cpma.cfg" ] && [ -f "$work/hud/osp_hud.cfg" ]' "installed command did not convert"

# --- silent uninstall: the uninstaller copies itself away and returns at once ----
# The settings the window keeps for the user go with the program.
settings='HKCU\Software\Vantorix\Conversion'
wine reg add "$settings" /v ExecLimit /t REG_DWORD /d 131072 /f >/dev/null 2>&1
check 'wine reg query "$settings" >/dev/null 2>&1' "the settings could not be written for the test"
wine "C:\\Program Files\\Vantorix\\uninstall.exe" /S
for _ in $(seq 60); do
  [ -e "$installed" ] || break
  sleep 0.5
done
check '[ ! -e "$installed" ]' "Program Files\\Vantorix left after uninstalling: $(ls "$installed" 2>&1)"
check '[ ! -e "$shortcut" ]' "Start menu entry left after uninstalling"
check '! wine reg query "$key" >/dev/null 2>&1' "uninstall entry left in the registry"
check '! wine reg query "HKCU\Software\Vantorix" >/dev/null 2>&1' "the window's settings left in the registry"

# --- through the pages ------------------------------------------------------------
# On a virtual desktop, as a player would: Enter on each page (the licence's
# I Agree, the folder's Install, Finish with Run ticked). Each title is the
# exact one, with no blank after it.
version=${name#vantorix-}
setup_title="Vantorix Config Converter $version Setup"
uninstall_title="Vantorix Config Converter $version Uninstall"
window_title="Vantorix Config Converter $version by Kovrin"
wine explorer /desktop=setup,800x600 "$packages/$name-setup.exe" >/dev/null 2>&1 &
desktop=$!
if find_window "$setup_title" 60 >/dev/null; then
  pass
  # The licence page, then the folder page.
  sleep 2
  xdotool key Return
  sleep 2
  check 'find_window "$setup_title" 5 >/dev/null' "the folder page's title is not \"$setup_title\""
  xdotool key Return
  for _ in $(seq 120); do [ -f "$installed/uninstall.exe" ] && break; sleep 0.5; done
  check '[ -f "$installed/vantorix.exe" ] && [ -f "$shortcut" ]' \
    "Install on the folder page installed nothing"
  # The last page: Finish with Run ticked starts the window, as the player.
  sleep 3
  check 'find_window "$setup_title" 5 >/dev/null' "the last page's title is not \"$setup_title\""
  xdotool key Return
  check 'wait_closed "$setup_title" 20' "Finish left the installer open"
  if program=$(find_window "$window_title" 60); then
    pass
    sleep 2
    wine reg add "$settings" /v ExecLimit /t REG_DWORD /d 131072 /f >/dev/null 2>&1
    xdotool windowactivate "$program" 2>/dev/null
    xdotool key alt+F4
    check 'wait_closed "$window_title" 20' "Alt+F4 did not close the window Run started"
  else
    fail "Run on the last page started no window titled \"$window_title\""
  fi
else
  fail "no installer window titled \"$setup_title\" (a blank after it?)"
fi
# The uninstaller: its confirmation page, Uninstall, then Close.
wine explorer /desktop=setup,800x600 "C:\\Program Files\\Vantorix\\uninstall.exe" >/dev/null 2>&1 &
if find_window "$uninstall_title" 60 >/dev/null; then
  pass
  sleep 2
  xdotool key Return
  for _ in $(seq 120); do [ -e "$installed" ] || break; sleep 0.5; done
  check 'find_window "$uninstall_title: Completed" 20 >/dev/null' \
    "the uninstaller's last page is not titled \"$uninstall_title: Completed\""
  xdotool key Return
  check 'wait_closed "$uninstall_title: Completed" 20' "Close left the uninstaller open"
else
  fail "no uninstaller window titled \"$uninstall_title\" (a blank after it?)"
fi
check '[ ! -e "$installed" ]' "the uninstaller's pages left Program Files\\Vantorix: $(ls "$installed" 2>&1)"
check '[ ! -e "$shortcut" ]' "the uninstaller's pages left the Start menu entry"
check '! wine reg query "HKCU\Software\Vantorix" >/dev/null 2>&1' \
  "the uninstaller's pages left the window's settings in the registry"
kill "$desktop" 2>/dev/null

finish
