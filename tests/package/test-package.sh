#!/usr/bin/env bash
# Builds the Debian package from the given build folder, unpacks it into a
# throw-away root and uses it there the way an installed program is used:
# ordivo-export and ordivo through the links in usr/bin, started from another
# folder; the program folder against the build's; the form-mailer package
# exported from it by ordivo-export and by the desktop's command, each taking
# one order under php -S; the hardening of both programs, their manual pages
# and --help without a display; the desktop entry, metainfo and file type
# through their validators and through GLib, which file managers ask;
# lintian on the package.
set -euo pipefail
build=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
server=
trap '[[ -n $server ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT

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

program=$root/usr/lib/ordivo
echo "== the program folder against the build's"
# Everything the build puts beside the programs must be installed; the test
# and benchmark programs are the build's own.
missing=()
while IFS= read -r -d '' file; do
  relative=${file#"$build/bin/"}
  [[ -e $program/$relative ]] && continue
  [[ $(file -b "$file") == ELF* && $relative != ordivo && $relative != ordivo-export ]] && continue
  missing+=("/usr/lib/ordivo/$relative")
done < <(find "$build/bin" -type f -print0)
((${#missing[@]} == 0)) || fail "the package lacks what the build has: ${missing[*]}"
(cd "$program/formmailer" && sha256sum --quiet --strict -c ../formmailer.sha256) ||
  fail "the installed form-mailer files differ from their list"

echo "== hardening"
# Branch protection (-fcf-protection) is no part of hardening=+all before
# dpkg 1.22; everything else that dpkg-buildflags gives must be there.
hardening-check --quiet --nocfprotection "$program/ordivo" "$program/ordivo-export" ||
  fail "hardening-check: $(hardening-check "$program/ordivo" "$program/ordivo-export")"

echo "== manual pages, --help and --version"
for page in ordivo ordivo-export; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "man $page: $warnings"
  # Asked without a display, both answer, in German.
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$page" --help) ||
    fail "$page --help: exit status $?"
  [[ $help == *"Aufruf: "* && $help == *"Optionen:"* && $help != *"Usage:"* ]] ||
    fail "$page --help is not German: $help"
  shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$page" --version) ||
    fail "$page --version: exit status $?"
  [[ $shown == *"$version"* ]] || fail "$page --version: $shown"
done
manual=$(zcat "$share/man/man1/ordivo-export.1.gz")
help=$("$root/usr/bin/ordivo-export" --help)
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u) -h -v -o; do
  [[ $manual == *"${option//-/\\-}"* ]] || fail "ordivo-export(1) does not document $option"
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

# Every script of the package in $1 passes php -l.
lint_package() {
  local script
  while IFS= read -r -d '' script; do
    php -l "$script" >/dev/null || fail "php -l $script"
  done < <(find "$1" -name '*.php' -print0)
}

# Places one order through the page and form-mailer package in the site
# folder $1 (bestellung.htm, formmailer/) under php -S; the mail must come.
place_order() {
  local site=$1 mails=$1.mails port answer thanks article expected
  # PHP's mail() hands each mail to this script, which keeps it.
  printf '#!/bin/sh\ncat >>"%s"\n' "$mails" >"$work/sendmail"
  chmod +x "$work/sendmail"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  php -S "127.0.0.1:$port" -t "$site" -d sendmail_path="$work/sendmail" >"$work/php.log" 2>&1 &
  server=$!
  for _ in $(seq 100); do
    php -r "exit(@fsockopen('127.0.0.1', $port) ? 0 : 1);" && break
    sleep 0.1
  done
  answer=$(php "$here/place-order.php" "$site/bestellung.htm" "http://127.0.0.1:$port/formmailer/formmail.php")
  thanks=$(sed -n 's:.*<edtDanke>\(.*\)</edtDanke>.*:\1:p' kunde.ovx)
  [[ $answer == *" 30"[23]* && $answer == *"Location: $thanks"* ]] ||
    fail "the order was not taken: $answer $(cat "$work/php.log")"
  [[ -s $mails ]] || fail "no mail sent"
  article=$(sed -n 's:.*<name>\(Espresso[^<]*\)</name>.*:\1:p' kunde.ovx | head -n 1)
  for expected in 'Erika Mustermann' "1 x $article"; do
    grep -qF "$expected" "$mails" || fail "the mail lacks '$expected': $(cat "$mails")"
  done
  kill "$server"
  server=
}

echo "== form-mailer package from the installed program, and one order through it"
site=$work/site
ordivo-export --formmailer "$site/formmailer" kunde.ovx
lint_package "$site/formmailer"
ordivo-export kunde.ovx -o "$site/bestellung.htm"
place_order "$site"

echo "== the desktop's form-mailer package command in the installed program folder"
# The command's own code, run from beside the installed programs, so that
# the installed folder is its program folder; removed again afterwards.
cp "$build/bin/ordivo-desktop-export" "$program/"
site=$work/site-desktop
QT_QPA_PLATFORM=offscreen "$program/ordivo-desktop-export" "$PWD/kunde.ovx" "$site/formmailer" ||
  fail "the desktop's form-mailer package export"
rm "$program/ordivo-desktop-export"
lint_package "$site/formmailer"
ordivo-export kunde.ovx -o "$site/bestellung.htm"
place_order "$site"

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
# The window carries its own icon for task bars that do not read the
# desktop entry.
window=$(xdotool search --onlyvisible --name kunde | head -n 1)
# The property may follow the window's first showing by a moment.
# grep reads to the end: with -q it would stop at the first line, and xprop,
# still writing the icon's pixels, would fail the pipe.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep '^_NET_WM_ICON(CARDINAL) = ' >/dev/null; }
for _ in 1 2 3 4 5 6 7 8 9 10; do has_icon && break; sleep 0.5; done
has_icon || { echo "FAIL: the window has no icon of its own" >&2; exit 1; }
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
# Pedantic, and every tag counts: what is no fault of ours is overridden with
# its reason in packaging/lintian-overrides.
# The one tag left out is the English spelling list run over the program:
# its texts are German ("Autor"), and its machine code gives chance hits
# ("wTH") that come and go with every build, so an override would not hold.
lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
  --suppress-tags spelling-error-in-binary "$deb"
echo "package test passed"
