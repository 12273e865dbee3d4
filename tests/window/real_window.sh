#!/usr/bin/env bash
# Qorin1 in a real X window (Xvfb) on the desktop backend, driven like a person would with
# xdotool and seen through screenshots: the start click shows the pause face, the waves move,
# a held Space freezes the picture, a window hidden and shown again shows all of it again, a
# window made smaller goes on drawing, and Escape ends the program. Every run checks its own
# presents (QORIN_CHECK_PRESENT): a present that writes only the changed tiles must leave the
# window as a full one would, and hand every changed pixel to the display.
# Usage: real_window.sh QORIN1_BINARY PICTURE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib.sh"
binary="$1"; pictures="$2"
tmp="$(mktemp -d)"
xvfbPid=""; programPid=""
cleanup() {
  [ -n "$programPid" ] && kill "$programPid" 2>/dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cp "$tmp"/*.png /tmp/ 2>/dev/null || true; exit 1; }

start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "no X server"

(cd "$pictures" && QORIN_CHECK_PRESENT=1 exec "$binary") >"$tmp/program.log" 2>&1 &
programPid=$!
timeout 60 xdotool search --sync --name '^Qorin1$' >/dev/null || fail "no window: $(cat "$tmp/program.log")"

shot() { xwd -root -silent | convert xwd:- "png:$tmp/$1.png"; }
# Pixels that differ between an area of a screenshot and a picture (or another screenshot).
differ() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//' || true; }
crop() { convert "$tmp/$1.png" -crop "$2" +repage "png:$tmp/$1-$3.png"; echo "$tmp/$1-$3.png"; }
# The checks wait for what they expect as long as the machine needs, within a bound that only a
# hang reaches: up to 100 tries.
until_true() { local try; for try in $(seq 100); do "$@" && return 0; sleep 0.2; done; return 1; }
# A new screenshot NAME whose AREA shows PICTURE.
shows() { shot "$1"; [ "$(differ "$(crop "$1" "$2" area)" "$3")" = 0 ]; }
# A new screenshot NAME whose AREA differs from screenshot BEFORE's.
moved() { shot "$2"; [ "$(differ "$(crop "$1" "$3" area)" "$(crop "$2" "$3" area)")" != 0 ]; }
# Two screenshots 0.4 s apart that are the same.
still() { shot "$1"; sleep 0.4; shot "$2"; [ "$(differ "$tmp/$1.png" "$tmp/$2.png")" = 0 ]; }
# The program has checked at least 16 presents (more than the ten check_presents asks for).
enough_presents() { grep -q 'present_checks_so_far=16$' "$tmp/program.log"; }
program_ended() { ! kill -0 "$programPid" 2>/dev/null; }

until_true shows start 150x50+201+713 "$pictures/s.bmp" || fail "no start face at (201, 713)"

xdotool mousemove 276 738 click 1
until_true shows running1 150x50+201+713 "$pictures/p.bmp" || fail "no pause face after the click"
until_true moved running1 running2 800x142+201+101 || fail "the waves did not move"

xdotool keydown space
until_true still frozen1 frozen2 || { xdotool keyup space; fail "the picture moved while Space was held"; }
xdotool keyup space
# Hidden and shown again, the window shows all of its picture again, also the parts that did not
# change: the title band and the left column are as before.
window="$(xdotool search --name '^Qorin1$' | head -n 1)"
xdotool windowunmap --sync "$window"
xdotool windowmap --sync "$window"
timeout 5 xdotool windowfocus --sync "$window" || fail "the window did not take the keyboard back"
same_areas() {
  local area
  for area in 1024x90+0+0:title 190x600+0+90:column; do
    [ "$(differ "$(crop frozen2 "${area%:*}" "${area#*:}")" "$(crop exposed "${area%:*}" "${area#*:}")")" = 0 ] \
      || { echo "${area#*:}"; return 1; }
  done
}
for _ in $(seq 100); do
  sleep 0.2
  shot exposed
  missing="$(same_areas)" && break
done
[ -z "$missing" ] || fail "the window came back without its $missing"
until_true moved frozen2 thawed 1024x768+0+0 || fail "the picture stayed frozen after Space was released"

# Made smaller (as a window manager may do), the window gets a new surface from SDL: the pixels
# move out of the old one before it is freed, and the picture goes on in the new one.
xdotool windowsize --sync "$window" 800 600
until_true shows resized 800x90+0+0 "$(crop frozen2 800x90+0+0 top)" || fail "the window made smaller lost its title band"
[ "$(differ "$(crop frozen2 100x100+900+300 outside)" "$(crop resized 100x100+900+300 outside)")" != 0 ] \
  || fail "the window did not get smaller"
until_true moved resized resized2 600x140+201+101 || fail "the waves stopped after the window got smaller"

until_true enough_presents || fail "fewer than 16 presents checked: $(cat "$tmp/program.log")"
xdotool key Escape
until_true program_ended || fail "Escape did not end the program"
set +e; wait "$programPid"; code=$?; set -e
programPid=""
echo "Qorin1 ended on Escape with exit code $code"
[ "$code" -lt 128 ] || fail "the program died from a signal ($code)"

# The presents of a run that animated: some only wrote changed tiles, and none went wrong.
check_presents() {
  local line; line="$(grep -o 'present_checks=[0-9]* present_wrong_pixels=[0-9]*' "$tmp/program.log" || true)"
  echo "presents on $1: ${line:-none}"
  [ -n "$line" ] || fail "no present check on $1: $(cat "$tmp/program.log")"
  local checks="${line#present_checks=}"; checks="${checks%% *}"
  [ "$checks" -gt 10 ] || fail "only $checks partial presents on $1"
  [ "${line##*=}" = 0 ] || fail "partial presents went wrong on $1: $line"
}
end_program() {
  until_true enough_presents || fail "fewer than 16 presents checked on $1: $(cat "$tmp/program.log")"
  xdotool key Escape
  until_true program_ended || true
  wait "$programPid" 2>/dev/null || true
  programPid=""
}
check_presents 1024x768

# A high-density screen: 3840x2160 shows the 1920x1080 picture at 2x, and clicks map back.
restart_display() {
  kill "$programPid" 2>/dev/null || true; wait "$programPid" 2>/dev/null || true
  kill "$xvfbPid" 2>/dev/null || true; wait "$xvfbPid" 2>/dev/null || true
  start_xvfb "$1" "$tmp/xvfb.log" || fail "no X server at $1"
  (cd "$pictures" && QORIN_CHECK_PRESENT=1 exec "$binary") >"$tmp/program.log" 2>&1 &
  programPid=$!
  timeout 60 xdotool search --sync --name '^Qorin1$' >/dev/null || fail "no window on $1: $(cat "$tmp/program.log")"
}
restart_display 3840x2160x24
convert "$pictures/s.bmp" -scale 200% "png:$tmp/s2x.png"
convert "$pictures/p.bmp" -scale 200% "png:$tmp/p2x.png"
until_true shows dense 300x100+402+2050 "$tmp/s2x.png" || fail "no 2x start face at (402, 2050)"
xdotool mousemove 552 2100 click 1
until_true shows dense2 300x100+402+2050 "$tmp/p2x.png" || fail "the 2x click did not start the waves"
end_program 3840x2160
check_presents 3840x2160

# A screen under 640x480 gets a 640x480 picture scaled to fit, centred between black margins.
restart_display 600x400x24
pixel() { convert "$tmp/$1.png" -format "%[hex:p{$2}]" info:; }
small_drawn() { shot small; [ "$(pixel small 5,200)" = 000000 ] && [ "$(pixel small 300,90)" = FFFFFF ]; }
until_true small_drawn || fail "no black margin on the left ($(pixel small 5,200)) or white page in the middle ($(pixel small 300,90))"
# Start: the button's logical (86, 450) is at (33 + 86 * 533 / 640, 450 * 400 / 480) on the display.
xdotool mousemove 104 375 click 1
end_program 600x400
check_presents 600x400

echo "real window: 1 passed, 0 failed"
