#!/usr/bin/env bash
# The Debian package installed with dpkg as users install it, then removed: its launchers pick the
# pictures' language; on Xvfb with openbox and a dock, Qorin3 started from its menu entry's Exec
# line takes the full-screen state and covers the whole screen above the dock, a click on
# start/pause works, and under a Russian locale the screen is the runner's Russian frame. After
# dpkg -r no file of the package is left. Needs root (CI runs as root); skipped otherwise; a
# failing run purges the package all the same.
# Usage: install.sh DEB DOCK_BINARY BUILT_QORIN3 BUILT_PICTURES OUTDIR
set -euo pipefail
deb="$1" dock="$2" builtQorin3="$3" builtPictures="$4" out="$5"

skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || skip "the test installs the package into the system: run it as root (CI does)"
# The package is installed system-wide: a second test run on the same machine waits for this one.
exec 9>/var/lock/qorin-package-test.lock
flock -w 240 9 || fail "another run's package test held the machine for 4 minutes"
[ -f "$deb" ] || skip "no $deb (./qorin package, or ./qorin test, makes it)"
for tool in Xvfb openbox xdotool xprop xwd convert compare desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (./qorin test installs it)"
done
if dpkg-query -W -f='${Status}' qorin 2>/dev/null | grep -q 'install ok installed'; then
  skip "a qorin package is installed already, and this test would remove it"
fi
rm -rf "$out"; mkdir -p "$out"

installed=0; xvfbPid=""; wmPid=""; dockPid=""; programPid=""
cleanup() {
  local pid
  for pid in "$programPid" "$dockPid" "$wmPid" "$xvfbPid"; do [ -n "$pid" ] && kill "$pid" 2>/dev/null || true; done
  [ "$installed" = 1 ] && dpkg --purge qorin >"$out/purge-on-exit.log" 2>&1 || true
}
trap cleanup EXIT

# Every file the package holds (directories aside), as absolute paths.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\./, "", $6); print $6}' > "$out/files.txt"
[ -s "$out/files.txt" ] || fail "dpkg-deb lists no files in $deb"

dpkg -i "$deb" >"$out/install.log" 2>&1 || { installed=1; fail "dpkg -i failed: $(tail -5 "$out/install.log")"; }
installed=1
while read -r file; do [ -e "$file" ] || [ -L "$file" ] || fail "$file is not installed"; done < "$out/files.txt"
for n in 1 2 3 4 5 6; do
  [ "$(command -v "qorin$n")" = "/usr/bin/qorin$n" ] || fail "qorin$n is not on the PATH"
  entry="/usr/share/applications/org.qorin.Qorin$n.desktop"
  grep -qx 'Categories=Education;Science;Physics;' "$entry" || fail "$entry is not in Education;Science;Physics"
  grep -q '^Name\[ru\]=' "$entry" && grep -q '^Comment\[ru\]=' "$entry" || fail "$entry has no Russian name or comment"
done
desktop-file-validate /usr/share/applications/org.qorin.Qorin*.desktop >"$out/desktop.log" 2>&1 ||
  fail "a desktop entry is not valid: $(cat "$out/desktop.log")"
appstreamcli validate --no-net /usr/share/metainfo/org.qorin.Qorin.metainfo.xml >"$out/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metadata: $(cat "$out/appstream.log")"
for size in 16 24 32 48 64 128 256; do
  icon="/usr/share/icons/hicolor/${size}x$size/apps/org.qorin.Qorin.png"
  [ "$(identify -format '%wx%h %[channels]' "$icon" 2>/dev/null)" = "${size}x$size srgba" ] ||
    fail "$icon is no ${size}x$size picture with alpha: $(identify "$icon" 2>&1)"
done

differ() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//' || true; }
# The runner's first frame of the built Qorin3 at 1024x768, in each language.
for lang in en ru; do
  (cd "$builtPictures/$lang/Qorin3" && QORIN_VIDEO=headless QORIN_SIZE=1024x768 QORIN_SCRIPT= QORIN_FRAMES=1 \
    QORIN_SHOT=1 QORIN_OUT="$out/runner-$lang" "$builtQorin3") >"$out/runner.log" 2>&1 ||
    fail "the runner failed: $(cat "$out/runner.log")"
done
[ "$(differ "$out/runner-en/frame-1.png" "$out/runner-ru/frame-1.png")" != 0 ] ||
  fail "the English and Russian frames are the same: the language checks below could not tell them apart"

# The launcher's choice of language, seen through the headless backend of the installed program:
# locale variables (comma-separated), option, expected pictures, expected exit code.
while read -r vars option expected code; do
  [ "$option" = - ] && option=""
  option="${option/:/ }"   # --lang:ru is the two words --lang ru
  [ "$vars" = - ] && vars=""
  vars="${vars//,/ }"      # LANG=C,LC_ALL=... are two variables
  rm -rf "$out/launch"
  set +e
  env -u LC_ALL -u LC_MESSAGES -u LANG $vars QORIN_VIDEO=headless QORIN_SIZE=1024x768 QORIN_SCRIPT= QORIN_FRAMES=1 \
    QORIN_SHOT=1 QORIN_OUT="$out/launch" qorin3 $option >"$out/launch.log" 2>&1
  status=$?
  set -e
  [ "$status" = "$code" ] || fail "qorin3 $option with '$vars' ended with $status, not $code: $(cat "$out/launch.log")"
  if [ "$expected" != - ]; then
    [ "$(differ "$out/launch/frame-1.png" "$out/runner-$expected/frame-1.png")" = 0 ] ||
      fail "qorin3 $option with '$vars' did not show the $expected pictures"
  else
    grep -q 'lang\|option' "$out/launch.log" || fail "qorin3 $option gave no reason: $(cat "$out/launch.log")"
  fi
done <<'CASES'
-                                    -           en  0
LANG=ru_RU.UTF-8                     -           ru  0
LANG=ru_RU.UTF-8                     --lang=en   en  0
LANG=en_GB.UTF-8                     --lang:ru   ru  0
LANG=C,LC_MESSAGES=ru_RU.UTF-8       -           ru  0
LANG=ru_RU.UTF-8,LC_ALL=de_DE.UTF-8  -           en  0
-                                    --lang=de   -   2
-                                    --size      -   2
CASES

# A desktop: Xvfb, openbox, and a 40 px dock along the bottom that openbox keeps free.
setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/display" </dev/null >"$out/xvfb.log" 2>&1 &
xvfbPid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
[ -s "$out/display" ] || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
export DISPLAY=":$(cat "$out/display")"
waitFor() {  # waitFor SECONDS COMMAND...: retries the command every 0.1 s
  local tries=$(( $1 * 10 )); shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}
# Once in a CI run openbox found no display on a server that had just said it was ready; a
# window manager that gives up is started again, and a server that died is named as the cause.
for _ in 1 2 3; do
  waitFor 10 xprop -root _NET_SUPPORTED >/dev/null 2>&1 || true
  openbox --sm-disable >"$out/openbox.log" 2>&1 &
  wmPid=$!
  waitFor 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' && break
  kill "$wmPid" 2>/dev/null || true; wait "$wmPid" 2>/dev/null || true; wmPid=""
done
kill -0 "$xvfbPid" 2>/dev/null || fail "Xvfb on $DISPLAY ended: $(cat "$out/xvfb.log")"
[ -n "$wmPid" ] || fail "openbox did not start: $(cat "$out/openbox.log")"
# A dock mapped while openbox is still starting may go unmanaged: it is started again then.
for _ in 1 2 3 4; do
  "$dock" 40 >"$out/dock.log" 2>&1 &
  dockPid=$!
  waitFor 5 eval 'xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, 1024, 728"' && break
  kill "$dockPid"; wait "$dockPid" 2>/dev/null || true; dockPid=""
done
[ -n "$dockPid" ] ||
  fail "openbox did not keep the dock's strip free: $(xprop -root _NET_WORKAREA 2>&1) $(cat "$out/dock.log")"

shot() { xwd -root -silent | convert xwd:- "png:$out/$1.png"; }
screenIs() { shot "$1" && [ "$(differ "$out/$1.png" "$2")" = 0 ]; }
# Starts Qorin3 as the menu does, from its entry's Exec line, under the given locale.
execLine="$(sed -n 's/^Exec=//p' /usr/share/applications/org.qorin.Qorin3.desktop)"
[ -n "$execLine" ] || fail "the Qorin3 entry has no Exec line"
start_from_menu() {
  xdotool mousemove 0 0   # over no control, so no hover frame
  (cd / && exec env -u LC_ALL -u LC_MESSAGES LANG="$1" sh -c "exec $execLine") >"$out/program-$1.log" 2>&1 &
  programPid=$!
  waitFor 20 eval 'xdotool search --onlyvisible --name "^Qorin3\$" >/dev/null' ||
    fail "'$execLine' opened no window: $(cat "$out/program-$1.log")"
  window="$(xdotool search --onlyvisible --name '^Qorin3$' | head -1)"
}
end_program() {
  xdotool key Escape
  waitFor 10 eval '! kill -0 "$programPid" 2>/dev/null' || fail "Escape did not end Qorin3"
  wait "$programPid" || true
  programPid=""
}

start_from_menu en_US.UTF-8
waitFor 15 screenIs english "$out/runner-en/frame-1.png" ||
  fail "the screen is not the runner's first frame (covered by the dock, or not full screen?): see $out/english.png"
xdotool mousemove 96 738 click 1
pauseFace=/usr/share/qorin/en/Qorin3/p.bmp
faceIs() { shot clicked && convert "$out/clicked.png" -crop 150x50+21+713 +repage "png:$out/clicked-face.png" &&
  [ "$(differ "$out/clicked-face.png" "$pauseFace")" = 0 ]; }
waitFor 10 faceIs || fail "a click on start/pause did not show the pause face: see $out/clicked.png"
state="$(xprop -id "$window" _NET_WM_STATE)"
stateOk=1
grep -q '_NET_WM_STATE_FULLSCREEN' <<<"$state" || stateOk=0
end_program

start_from_menu ru_RU.UTF-8
waitFor 15 screenIs russian "$out/runner-ru/frame-1.png" ||
  fail "under LANG=ru_RU.UTF-8 the screen is not the runner's Russian frame: see $out/russian.png"
end_program
# Last of the window's checks, so that all the others have run when it fails.
[ "$stateOk" = 1 ] || fail "the window does not have the full-screen state: $state"

# Removed (not purged): the package keeps no configuration, so nothing may stay.
dpkg -r qorin >"$out/remove.log" 2>&1 || fail "dpkg -r failed: $(tail -5 "$out/remove.log")"
while read -r file; do
  [ ! -e "$file" ] && [ ! -L "$file" ] || fail "$file is left after dpkg -r"
done < "$out/files.txt"
for dir in /usr/lib/qorin /usr/share/qorin /usr/share/doc/qorin; do
  [ ! -e "$dir" ] || fail "$dir is left after dpkg -r"
done
status="$(dpkg-query -W -f='${Status}' qorin 2>/dev/null || true)"
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || fail "after dpkg -r, dpkg still knows qorin: $status"
installed=0
echo "package: installed, ran from its menu entry in both languages, and removed without a trace"
