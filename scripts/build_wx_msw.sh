#!/usr/bin/env bash
# Builds a static wxWidgets for Windows (MSW) with mingw-w64 from Debian's
# source package, once, into a cache folder outside the tree, and prints the
# folder it is installed in. Later calls find it there and print it at once.
#
# VANTORIX_WX_CACHE overrides the cache root (default ~/.cache/vantorix).
set -euo pipefail

host=x86_64-w64-mingw32
# Only what the program uses: the controls, dialogs and classes of src/gui
# (buttons, boxes, static texts and pictures, check and radio buttons, the
# generic link, the file, message and choice dialogs, the registry config,
# images and the graphics context). Everything else is left out, which halves
# the build; precompiled headers save as much again.
flags=(
  --host=$host --build=x86_64-pc-linux-gnu --with-msw
  --disable-shared --enable-monolithic --enable-unicode --without-subdirs
  --enable-precomp-headers
  --without-zlib --without-libpng --without-libjpeg --without-libtiff
  --without-expat --without-liblzma --without-opengl --without-regex
  --without-libcurl --without-nanosvg
  --disable-xrc --disable-html --disable-htmlhelp --disable-help --disable-mshtmlhelp
  --disable-webview --disable-mediactrl --disable-stc --disable-richtext --disable-aui
  --disable-ribbon --disable-propgrid --disable-webrequest --disable-svg
  --disable-sockets --disable-ipc --disable-protocols --disable-ftp --disable-http
  --disable-fileproto --disable-url --disable-fs_inet --disable-fs_zip --disable-fs_archive
  --disable-zipstream --disable-tarstream --disable-arcstream
  --disable-docview --disable-mdi --disable-mdidoc --disable-printarch --disable-postscript
  --disable-grid --disable-dataviewctrl --disable-treelist --disable-calendar
  --disable-datepick --disable-timepick --disable-animatectrl --disable-bannerwindow
  --disable-addremovectrl --disable-actindicator --disable-commandlinkbutton
  --disable-editablebox --disable-rearrangectrl --disable-richtooltip --disable-searchctrl
  --disable-wizarddlg --disable-joystick --disable-sound --disable-taskbaricon
  --disable-notifmsg --disable-splash --disable-tipdlg --disable-tipwindow
  --disable-finddlg --disable-fontdlg --disable-coldlg --disable-fontpicker
  --disable-colourpicker --disable-dirpicker --disable-filepicker --disable-filectrl
  --disable-numberdlg --disable-progressdlg --disable-busyinfo --disable-creddlg
  --disable-treebook --disable-toolbook --disable-listbook --disable-choicebook
  --disable-collpane --disable-richmsgdlg --disable-infobar --disable-odcombobox --disable-bmpcombobox
  --disable-splitter --disable-sash --disable-miniframe --disable-prefseditor
  --disable-secretstore --disable-fswatcher --disable-dialupman --disable-debugreport
  --disable-spellcheck --disable-metafile --disable-dragimage
  --disable-gif --disable-pcx --disable-tga --disable-iff --disable-pnm
)

cache_root=${VANTORIX_WX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vantorix}

# The version of the source package apt offers, without unpacking anything.
version=$(apt-cache showsrc wxwidgets3.2 2>/dev/null | awk '/^Version:/ {print $2; exit}')
if [ -z "$version" ]; then
  echo "build_wx_msw: apt knows no source package wxwidgets3.2 (no deb-src entry?)" >&2
  exit 1
fi
key=$(printf '%s\n' "$version" "$($host-g++-posix -dumpfullversion 2>/dev/null || echo unknown)" "${flags[@]}" | sha256sum | cut -c1-12)
prefix="$cache_root/wx-msw-${version//[^A-Za-z0-9.+-]/_}-$key"

# One build at a time per cache entry: a second caller waits for the first
# and then finds its result.
mkdir -p "$cache_root"
exec 9>"$cache_root/wx-msw-$key.lock"
flock 9

if [ -x "$prefix/bin/wx-config" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/wx-msw.XXXXXX")
trap 'rm -rf "$work"' EXIT
log="$cache_root/wx-msw-$key.log"
mkdir -p "$cache_root"
echo "build_wx_msw: building wxWidgets $version for Windows into $prefix (about 15 minutes; log in $log)" >&2

(
  cd "$work"
  apt-get source --download-only wxwidgets3.2 >/dev/null 2>&1 || apt-get source --download-only wxwidgets3.2
  dpkg-source --no-check -x ./*.dsc src >/dev/null
  mkdir build && cd build
  # The posix thread model: std::thread and std::mutex in wx need it.
  CC=$host-gcc-posix CXX=$host-g++-posix ../src/configure --prefix="$prefix" "${flags[@]}"
  make -j"$(nproc)"
  rm -rf "$prefix"
  make install
) >"$log" 2>&1 || { echo "build_wx_msw: the build failed; see $log" >&2; exit 1; }

touch "$prefix/.complete"
echo "$prefix"
