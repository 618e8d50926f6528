#!/usr/bin/env bash
# Builds the Debian package from the given build folder, unpacks it into a
# throw-away root and uses it there the way an installed program is used:
# ordivo-export and ordivo through the links in usr/bin, started from another
# folder; the desktop entry, metainfo and file type through their validators
# and through GLib, which file managers ask; lintian on the package.
set -euo pipefail
build=$1
version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB -B "$work/cpack" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/cpack/ordivo_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $(basename "$deb") in: $(ls "$work/cpack")"

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
# Versioned library entries come from dpkg-shlibdeps; the translations are ours.
for dependency in 'libqt6widgets6 (>= ' 'libqt6core6 (>= ' 'libc6 (>= ' 'libqscintilla2-qt6-' 'qt6-translations-l10n'; do
  [[ $depends == *"$dependency"* ]] || fail "Depends lacks '$dependency'"
done

root=$work/root
dpkg-deb -x "$deb" "$root"

echo "== files"
share=$root/usr/share
for file in usr/lib/ordivo/ordivo usr/lib/ordivo/ordivo-export usr/lib/ordivo/default.ovx \
  usr/lib/ordivo/lang.ini usr/lib/ordivo/template.htm usr/lib/ordivo/template_bootstrap.htm \
  usr/lib/ordivo/cal usr/lib/ordivo/captcha usr/share/doc/ordivo/copyright \
  usr/share/man/man1/ordivo.1.gz usr/share/man/man1/ordivo-export.1.gz \
  usr/share/icons/hicolor/scalable/apps/de.ordivo.Ordivo.svg; do
  [[ -e $root/$file ]] || fail "package lacks /$file"
done
for size in 16 22 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x$size/apps/de.ordivo.Ordivo.png
  [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "icon $size: $(file -b "$icon")"
done
for program in ordivo ordivo-export; do
  [[ $(readlink "$root/usr/bin/$program") == ../lib/ordivo/$program ]] ||
    fail "/usr/bin/$program is no relative link into /usr/lib/ordivo"
done

echo "== ordivo-export from PATH"
export PATH=$root/usr/bin:$PATH
export XDG_CONFIG_HOME=$work/config
mkdir "$work/elsewhere"
cd "$work/elsewhere"
[[ $(command -v ordivo-export) == "$root/usr/bin/ordivo-export" ]] || fail "ordivo-export not found on PATH"
cp "$root/usr/lib/ordivo/default.ovx" kunde.ovx
ordivo-export kunde.ovx -o form.htm
ordivo-export --layout bootstrap kunde.ovx -o form-bootstrap.htm
# The heading of the starter project in the page shows that the project was
# read, the page frame that the templates were found in the program folder.
heading=$(sed -n 's:.*<edtFormTitel>\(.*\)</edtFormTitel>.*:\1:p' kunde.ovx)
for page in form.htm form-bootstrap.htm; do
  grep -q "$heading" "$page" || fail "$page lacks the heading '$heading'"
  grep -q '</html>' "$page" || fail "$page is no whole page"
done
grep -q 'bootstrap.min.css' form-bootstrap.htm || fail "the bootstrap page is not built on its template"

echo "== ordivo FILE.ovx through the link"
printf 'kein Projekt\n' >kaputt.ovx
# The programs run under a virtual display of their own; xvfb-run is a plain
# shell script, so the part that runs there is a script file of its own.
cat >"$work/windows.sh" <<'WINDOWS'
set -euo pipefail
# Waits for a visible window whose title matches and prints its title.
window_title() {
  local ids
  ids=$(timeout 60 xdotool search --sync --onlyvisible --name "$1") || return 1
  xprop -id "${ids%%$'\n'*}" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
}
ordivo kunde.ovx &
opened=$!
ordivo kaputt.ovx &
broken=$!
trap 'kill $opened $broken 2>/dev/null || true' EXIT
title=$(window_title kunde) || { echo "FAIL: no window for kunde.ovx" >&2; exit 1; }
[[ $title == "kunde.ovx – Ordivo" ]] || { echo "FAIL: title '$title'" >&2; exit 1; }
# The file that is no project: the error is shown over the untitled starter
# project, which stays untitled.
window_title '^Fehler$' >/dev/null || { echo "FAIL: no error shown for kaputt.ovx" >&2; exit 1; }
kill $opened
wait $opened 2>/dev/null || true
window_title '^unbenannt\.ovx – Ordivo$' >/dev/null || { echo "FAIL: no untitled window for kaputt.ovx" >&2; exit 1; }
WINDOWS
xvfb-run -a -s '-screen 0 1280x1024x24' bash "$work/windows.sh"

echo "== desktop entry, metainfo, file type"
desktop-file-validate "$share/applications/de.ordivo.Ordivo.desktop"
appstreamcli validate --no-net "$share/metainfo/de.ordivo.Ordivo.metainfo.xml"
export XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$share:/usr/share
# What the package manager's triggers do on installation.
mime_errors=$(update-mime-database "$share/mime" 2>&1)
[[ -z $mime_errors ]] || fail "update-mime-database: $mime_errors"
cp kunde.ovx kunde-ohne-endung
for file in kunde.ovx kunde-ohne-endung; do
  type=$(gio info -a standard::content-type "$file" | sed -n 's/^ *standard::content-type: //p')
  [[ $type == application/x-ordivo-project ]] || fail "$file has the type '$type'"
done
update-desktop-database "$share/applications"
handlers=$(gio mime application/x-ordivo-project)
[[ $handlers == *': de.ordivo.Ordivo.desktop'* ]] ||
  fail "the desktop entry does not open application/x-ordivo-project: $handlers"

echo "== lintian"
lintian --fail-on error "$deb"
echo "package test passed"
