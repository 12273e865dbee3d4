#!/usr/bin/env bash
# The Windows installer under Wine, as school IT deploys it: msiexec /i /qn installs every file of
# the zip's folders into Program Files\Qorin, a Start menu folder with each program in English and
# in Russian, and an uninstaller entry; a shortcut starts its program in its own folder, whose
# first frame is the zip's program's; msiexec /x /qn removes it all again.
# Usage: msi.sh RUNDIR MSI STAGE OUTDIR      (STAGE: the zip's folders, build/windows/package)
set -euo pipefail
run="$1"; msi="$2"; stage="$3"; out="$4"

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIPPED: $*"; exit 77; }
[ -f "$msi" ] || skip "no $msi (./qorin windows, or ./qorin test, makes it)"
[ -f "$run/env" ] || fail "no Wine session (the wine_setup test starts it)"
source "$run/env"
rm -rf "$out"; mkdir -p "$out"

programs=($(cd "$stage" && ls -d Qorin[1-6]))
installDir="$WINEPREFIX/drive_c/Program Files/Qorin"
# Windows puts an all-users install's Start menu in ProgramData; Wine 8 sets ProgramMenuFolder to
# the installing user's folder whatever ALLUSERS says, so the shortcuts are looked for in both.
menuDirs=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Qorin"
          "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Qorin")
programPid=""
msiWin="$("$wine" winepath -w "$msi" 2>/dev/null | tr -d '\r')"
[ -n "$msiWin" ] || fail "winepath cannot name $msi"
uninstall() { "$wine" msiexec /x "$msiWin" /qn >>"$out/msiexec.log" 2>&1; }
cleanup() {
  [ -n "$programPid" ] && kill "$programPid" 2>/dev/null || true
  [ -d "$installDir" ] && uninstall || true
}
trap cleanup EXIT
waitFor() {  # waitFor SECONDS COMMAND...: retries the command every 0.1 s
  local tries=$(( $1 * 10 )); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
shot() { xwd -root -silent | convert xwd:- "png:$out/$1.png"; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//' || true; }

[ ! -e "$installDir" ] || fail "$installDir is there before the install"
"$wine" msiexec /i "$msiWin" /qn >"$out/msiexec.log" 2>&1 || fail "msiexec /i /qn failed: $(tail -5 "$out/msiexec.log")"

# Every file of the zip's folders, the same bytes.
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$out/staged.txt"
(cd "$installDir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$out/installed.txt"
diff "$out/staged.txt" "$out/installed.txt" >"$out/files.diff" || fail "the installed files are not the zip's: $(head "$out/files.diff")"
while read -r file; do cmp -s "$stage/$file" "$installDir/$file" || fail "$file differs from the zip's"; done < "$out/staged.txt"

# Twelve shortcuts: each program in English and in Russian.
menuDir=""
for dir in "${menuDirs[@]}"; do [ -d "$dir" ] && menuDir="$dir"; done
[ -n "$menuDir" ] || fail "no Start menu folder Qorin (looked in ${menuDirs[*]})"
declare -A shortcut
for link in "$menuDir"/*.lnk; do
  name="$(basename "$link" .lnk)"
  lang=en; [[ "$name" = *" (Russian)" ]] && lang=ru
  shortcut[${name%% *}-$lang]="$link"
done
for program in "${programs[@]}"; do
  for lang in en ru; do
    [ -n "${shortcut[$program-$lang]:-}" ] || fail "no Start menu shortcut for $program ($lang): $(ls "$menuDir" 2>&1)"
  done
done
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s >"$out/uninstall.txt" 2>&1 || true
grep -q 'DisplayName.*Qorin' "$out/uninstall.txt" || fail "no uninstaller entry named Qorin"

# A shortcut starts its program in its own folder: the first frame is the zip's program's.
# Qorin3 starts paused, so its first frame stays on the screen.
first_frame() {  # first_frame NAME COMMAND...: runs it, keeps the screen once Qorin3 shows it
  xdotool mousemove 0 0
  "${@:2}" >"$out/$1.log" 2>&1 &
  programPid=$!
  waitFor 30 xdotool search --name '^Qorin3$' >/dev/null || fail "$1: no window named Qorin3: $(cat "$out/$1.log")"
  # The frame is there once two screenshots half a second apart agree.
  shot "$1-a"
  for _ in $(seq 40); do
    sleep 0.5
    shot "$1-b"
    [ "$(differ "$out/$1-a.png" "$out/$1-b.png")" = 0 ] && break
    mv "$out/$1-b.png" "$out/$1-a.png"
  done
  mv "$out/$1-b.png" "$out/$1.png"
  xdotool key Escape
  waitFor 10 eval '! xdotool search --name "^Qorin3\$" >/dev/null' || fail "$1: Escape did not end Qorin3"
  wait "$programPid" 2>/dev/null || true
  programPid=""
}
for lang in en ru; do
  zipDir="$stage/Qorin3"; [ "$lang" = ru ] && zipDir="$stage/ru/Qorin3"
  link="${shortcut[Qorin3-$lang]}"
  first_frame "zip-$lang" bash -c 'cd "$1" && exec "$2" Qorin3.exe' _ "$zipDir" "$wine"
  first_frame "menu-$lang" "$wine" start /unix "$link"
  [ "$(differ "$out/zip-$lang.png" "$out/menu-$lang.png")" = 0 ] ||
    fail "the $lang shortcut's first frame is not the zip's program's: see $out/{zip,menu}-$lang.png"
done
[ "$(differ "$out/zip-en.png" "$out/zip-ru.png")" != 0 ] || fail "the English and Russian first frames are the same"

uninstall || fail "msiexec /x /qn failed: $(tail -5 "$out/msiexec.log")"
[ ! -e "$installDir" ] || fail "files are left after the uninstall: $(cd "$installDir" && find . | head)"
for dir in "${menuDirs[@]}"; do
  [ ! -e "$dir" ] || fail "the Start menu folder is left after the uninstall: $(ls "$dir")"
done
echo "msi: installed $(wc -l < "$out/staged.txt") files and ${#shortcut[@]} shortcuts silently, started Qorin3 from its shortcuts, uninstalled"
