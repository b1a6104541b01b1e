#!/usr/bin/env bash
# The manual page, kept by hand, names every option the command's --help
# lists (from the command's own table of options).
#
# Usage: man_page_test.sh VANTORIX_CONVERT MAN_PAGE
set -u
convert=$1
page=$2
source "$(dirname "$0")/../support/checks.sh"

options=$("$convert" --help | grep -oE '(^|[[:space:]])--[a-z][a-z-]*' | tr -d ' \t' | sort -u)
check '[ "$(echo "$options" | wc -w)" -gt 8 ]' "--help lists only: $options"
# troff writes a hyphen of an option as \-.
text=$(sed 's/\\-/-/g' "$page")
for option in $options; do
  check 'grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$text"' "the manual page does not name $option"
done
finish
