#!/usr/bin/env bash
# Checks what `cmake --install` puts on a machine and, given a .deb, the package:
#   check_package.sh BUILD_DIR [PACKAGE.deb]
# Installs into a temporary DESTDIR, compares the installed tree with the list below, validates
# the desktop entry, the AppStream metainfo and the MIME type, compares the manual page's commands
# with the README's, and opens a selection file in the installed window program (offscreen, as a
# file manager starts it through the desktop entry) and in the installed zvukomat-cli, which must
# agree. With a .deb, lintian must find no error in it (its warnings are listed).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "Upotreba: check_package.sh BUILD_DIR [PAKET.deb]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
deb=${2:-}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in desktop-file-validate appstreamcli update-mime-database man; do
    command -v "$tool" >/dev/null || { echo "Nedostaje $tool (scripts/package ga instalira)" >&2; exit 1; }
done

work=$(mktemp -d)
window_pid=""
cleanup() {
    [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "!! $*" >&2
    exit 1
}

# -- the installed tree
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
expected="usr/bin/zvukomat
usr/bin/zvukomat-cli
usr/share/applications/zvukomat.desktop
usr/share/doc/zvukomat/changelog.Debian.gz
usr/share/doc/zvukomat/copyright"
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"usr/share/icons/hicolor/${size}x${size}/apps/zvukomat.png"
done
expected+="
usr/share/icons/hicolor/scalable/apps/zvukomat.svg
usr/share/man/man1/zvukomat-cli.1.gz
usr/share/man/man1/zvukomat.1.gz
usr/share/metainfo/rs.zvukomat.Zvukomat.metainfo.xml
usr/share/mime/packages/zvukomat.xml"
actual=$(cd "$root" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$actual" = "$(LC_ALL=C sort <<<"$expected")" ] ||
    fail "instalirano nije ono sto se ocekuje:"$'\n'"$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
for size in 16 22 24 32 48 64 128 256; do
    # Whole outputs are taken before grep looks at them: with pipefail, a grep -q that stops
    # early would fail its writer.
    kind=$(file "$root/usr/share/icons/hicolor/${size}x${size}/apps/zvukomat.png")
    grep -q "PNG image data, $size x $size," <<<"$kind" || fail "ikona ${size}x${size} nije PNG te velicine"
done
[ -x "$root/usr/bin/zvukomat" ] && [ -x "$root/usr/bin/zvukomat-cli" ] || fail "programi nisu izvrsni"
echo "== instalirano stablo: u redu"

# -- desktop entry, metainfo, MIME type
desktop=$root/usr/share/applications/zvukomat.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'MimeType=application/x-zvukomat-izbor;' "$desktop" || fail "desktop ne navodi tip izborne liste"
appstreamcli validate --no-net --explain "$root/usr/share/metainfo/rs.zvukomat.Zvukomat.metainfo.xml" ||
    fail "appstreamcli validate"
cp -r "$root/usr/share/mime" "$work/mime"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database"
[ -f "$work/mime/application/x-zvukomat-izbor.xml" ] || fail "tip application/x-zvukomat-izbor nije registrovan"
grep -q ':application/x-zvukomat-izbor:\*\.izb$' "$work/mime/globs2" || fail "*.izb nije vezan za tip"
echo "== desktop, metainfo, MIME tip: u redu"

# -- the manual page lists the commands of the README, in the same order
readme_commands=$(sed -n '/^## zvukomat-cli/,/^## /p' "$source_dir/README.md" |
    grep '^zvukomat-cli ' | sed 's/ *#.*//')
man_commands=$(MANWIDTH=200 man -l "$root/usr/share/man/man1/zvukomat-cli.1.gz" 2>/dev/null |
    sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' | sed -n 's/^ *\(zvukomat-cli .*\)$/\1/p' | sed 's/ *$//')
[ -n "$readme_commands" ] && [ "$readme_commands" = "$man_commands" ] ||
    fail "komande u man strani i u README se razlikuju:"$'\n'"$(diff <(echo "$readme_commands") <(echo "$man_commands"))"
for page in zvukomat zvukomat-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
done
echo "== man strane: u redu"

# -- a selection file opened by the installed programs. The lists lie in the user's data folder,
# where the installed window program finds them without --lists.
home=$work/home
lists=$home/.local/share/zvukomat/liste
mkdir -p "$lists"
"$build/tools/zv-make-lists" --demo "$lists" >/dev/null
cli=$root/usr/bin/zvukomat-cli
# Three songs of the first performer, by their codes and keys.
songs=$("$cli" --lists "$lists" songs 0)
songs=$(head -3 <<<"$songs" | awk -F '\t' '{ printf "%s\t%s\r\n", $4, $5 }')
[ "$(grep -c . <<<"$songs")" -eq 3 ] || fail "nema pesama u katalogu"
order="$work/narudzbina porudzbina.izb"
printf '\tKupac Kupcic\r\n\tUlica 1\r\n\tMesto\r\n\t011\r\n\tk@primer.rs\t1\r\n\t1\r\n%s\n' "$songs" >"$order"

cli_out=$("$cli" --lists "$lists" order "$order") || fail "zvukomat-cli order: izlaz $?"
cli_rows=$(grep -c '^E' <<<"$cli_out")
cli_status=$(grep '^S' <<<"$cli_out")
[ "$cli_rows" -eq 3 ] && ! grep -q 'missing$' <<<"$cli_out" || fail "zvukomat-cli order: $cli_out"

# The desktop entry's command with %f replaced by the file, as a file manager runs it.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_line" = "zvukomat %f" ] || fail "Exec=$exec_line"
log=$work/window.log
(
    cd "$work"
    export HOME=$home PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen
    export QT_LOGGING_RULES="zvukomat.start.info=true"
    unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_DATA_DIRS
    exec timeout 60 zvukomat "$order"
) 2>"$log" &
window_pid=$!
# The window logs what its selection pane and status bar show once the file is loaded.
for _ in $(seq 1 200); do
    grep -q '^zvukomat.start: S' "$log" && break
    kill -0 "$window_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$window_pid" 2>/dev/null || fail "zvukomat se zavrsio pre vremena:"$'\n'"$(cat "$log")"
kill "$window_pid"
wait "$window_pid" || true
window_pid=""
window_rows=$(sed -n 's/^zvukomat.start: Izborna lista .*: \([0-9]*\) redova$/\1/p' "$log")
window_status=$(sed -n 's/^zvukomat.start: //p' "$log" | grep '^S' || true)
[ "$window_rows" = "$cli_rows" ] || fail "prozor je ucitao '$window_rows' redova, zvukomat-cli $cli_rows:"$'\n'"$(cat "$log")"
[ "$window_status" = "$cli_status" ] || fail "statusna linija prozora '$window_status' a zvukomat-cli '$cli_status'"
grep -v -e '^zvukomat.start: ' -e 'XDG_RUNTIME_DIR' -e 'propagateSizeHints' "$log" >&2 || true
echo "== izborna lista otvorena kroz desktop fajl: $window_rows pesme, ${window_status//$'\t'/ | }"

# -- the package
if [ -n "$deb" ]; then
    command -v lintian >/dev/null || fail "Nedostaje lintian (scripts/package ga instalira)"
    info=$(dpkg-deb -I "$deb")
    grep -q '^ Depends: .*libqt6widgets6' <<<"$info" || fail "paket ne zavisi od Qt biblioteka"
    report=$(lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$deb" 2>&1) ||
        fail "lintian:"$'\n'"$report"
    [ -z "$report" ] || echo "$report"
    echo "== lintian: bez gresaka"
fi
echo "== paket: u redu"
