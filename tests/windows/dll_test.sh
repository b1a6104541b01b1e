#!/usr/bin/env bash
# The programs are linked statically: the only DLLs they import are Windows'
# own, so they run from a folder with nothing beside them.
#
# Usage: dll_test.sh OBJDUMP PROGRAM.exe...
set -u
objdump=$1; shift
# DLLs every Windows version has in its system folder.
system_dlls=(
  advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
  oleacc.dll oleaut32.dll rpcrt4.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll
  version.dll winmm.dll winspool.drv ws2_32.dll
)
failures=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | awk '/DLL Name:/ {print tolower($3)}')
  if [ -z "$dlls" ]; then
    echo "FAIL: $program: no imports found"; failures=$((failures + 1)); continue
  fi
  echo "$(basename "$program"):" $dlls
  for dll in $dlls; do
    case " ${system_dlls[*]} " in
      *" $dll "*) ;;
      *) echo "FAIL: $(basename "$program") needs $dll"; failures=$((failures + 1)) ;;
    esac
  done
done
[ "$failures" -eq 0 ]
