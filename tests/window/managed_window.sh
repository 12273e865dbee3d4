#!/usr/bin/env bash
# Qorin1 in a real X window (Xvfb) under a real window manager (openbox), in the situations a
# desktop brings that a person cannot stage by hand: the window is full screen in the window
# manager's sense; bursts of tens of thousands of synthetic events lose neither Escape nor the
# release of Space; Escape counts while another window has the keyboard; a window destroyed
# from outside, shown or hidden, ends the program as a close does; SIGTERM ends it at once with
# the About box open, Space held or a button held; and without a display it says so in one line.
# Limits are generous (tens of seconds): they catch a program that never ends, not a slow one.
# Usage: managed_window.sh QORIN1_BINARY PICTURE_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/lib.sh"
binary="$1"; pictures="$2"
tmp="$(mktemp -d)"
xvfbPid=""; wmPid=""; programPid=""; otherPid=""
cleanup() {
  local pid
  for pid in "$programPid" "$otherPid" "$wmPid" "$xvfbPid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox is missing (tools/prepare-tests-window.sh installs it)"

# A free display of its own, so that test runs beside each other never share a screen.
start_xvfb 1024x768x24 "$tmp/xvfb.log" || fail "no X server"
openbox >"$tmp/openbox.log" 2>&1 &
wmPid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start: $(cat "$tmp/openbox.log")"

window=""
start_program() {
  (cd "$pictures" && exec "$binary") >"$tmp/program.log" 2>&1 &
  programPid=$!
  timeout 20 xdotool search --sync --name '^Qorin1$' >/dev/null || fail "no window: $(cat "$tmp/program.log")"
  window="$(xdotool search --name '^Qorin1$' | head -n 1)"
  sleep 0.5
}
# Waits up to 30 s for the program to end; its exit code must be one of $1 (codes separated by
# spaces) and it must have said nothing (an X error handler's exit prints the failed request).
expect_end() {
  local want="$1" what="$2" code
  for _ in $(seq 300); do kill -0 "$programPid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$programPid" 2>/dev/null && fail "$what: the program did not end"
  set +e; wait "$programPid"; code=$?; set -e
  programPid=""
  [[ " $want " == *" $code "* ]] || fail "$what: exit code $code, not $want: $(cat "$tmp/program.log")"
  [ ! -s "$tmp/program.log" ] || fail "$what: the program said: $(cat "$tmp/program.log")"
  echo "$what: ended with exit code $code"
}
shot() { xwd -root -silent | convert xwd:- "png:$tmp/$1.png"; }
differ() { compare -metric AE "$1" "$2" null: 2>&1 | sed 's/ .*//' || true; }
# The waves' strip of two screenshots taken a moment apart differs while the picture moves.
waves_move() {
  local _
  for _ in $(seq 30); do
    shot a; sleep 0.3; shot b
    convert "$tmp/a.png" -crop 800x142+201+101 +repage "png:$tmp/a-waves.png"
    convert "$tmp/b.png" -crop 800x142+201+101 +repage "png:$tmp/b-waves.png"
    case "$(differ "$tmp/a-waves.png" "$tmp/b-waves.png")" in
      0) ;;
      [1-9]*) return 0 ;;
      *) fail "compare failed: $(differ "$tmp/a-waves.png" "$tmp/b-waves.png")" ;;
    esac
    sleep 0.7
  done
  return 1
}
# The checks below wait for what they expect as long as the machine needs, within a bound that
# only a hang reaches: up to 100 tries.
until_true() { local try; for try in $(seq 100); do "$@" && return 0; sleep 0.2; done; return 1; }
# Two screenshots 0.4 s apart that are the same.
still() { shot "$1"; sleep 0.4; shot "$2"; [ "$(differ "$tmp/$1.png" "$tmp/$2.png")" = 0 ]; }
# A new screenshot that differs from screenshot BEFORE.
changed_from() { shot now; [ "$(differ "$tmp/$1.png" "$tmp/now.png")" != 0 ]; }
program_ended() { ! kill -0 "$programPid" 2>/dev/null; }
# Tens of thousands of pointer moves over the window, sent as fast as xdotool can.
burst() {
  local args=() i
  for i in $(seq "$1"); do args+=(mousemove $(( 300 + i % 500 )) $(( 150 + i % 300 ))); done
  xdotool "${args[@]}"
}

# Full screen as the window manager knows it, at (0, 0) with the screen's size.
start_program
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN \
  || fail "the window is not full screen: $(xprop -id "$window" _NET_WM_STATE)"
geometry="$(xdotool getwindowgeometry "$window")"
grep -q 'Position: 0,0' <<<"$geometry" && grep -q 'Geometry: 1024x768' <<<"$geometry" \
  || fail "the window does not cover the screen: $geometry"
echo "full screen: $(xprop -id "$window" _NET_WM_STATE)"

# Space pressed and released in the middle of bursts: the picture moves again afterwards.
xdotool mousemove 276 738 click 1
waves_move || fail "the waves did not start"
xdotool keydown space
until_true still frozen1 frozen2 || fail "the picture moved while Space was held"
burst 30000
xdotool keyup space
burst 30000
waves_move || fail "the picture stayed frozen after Space was released during a burst"
echo "Space released during a burst: the picture moves again"
# Escape after a burst ends the program (exit code: the word of the last message picked up, a
# pointer move's 0 or Escape's 27).
burst 30000
xdotool key Escape
for _ in $(seq 300); do kill -0 "$programPid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$programPid" 2>/dev/null && fail "Escape after a burst did not end the program"
set +e; wait "$programPid"; code=$?; set -e
programPid=""
[ "$code" = 0 ] || [ "$code" = 27 ] || fail "Escape after a burst: exit code $code: $(cat "$tmp/program.log")"
echo "Escape after a burst: ended with exit code $code"

# Escape held while another window has the keyboard: the key state is the keyboard's.
start_program
xmessage -geometry +400+300 "another window" >/dev/null 2>&1 &
otherPid=$!
timeout 20 xdotool search --sync --class xmessage >/dev/null || fail "no xmessage window"
xdotool windowactivate --sync "$(xdotool search --class xmessage | head -n 1)" 2>/dev/null || true
[ "$(xdotool getactivewindow)" != "$window" ] || fail "the program kept the keyboard"
# Held until the program has seen it, however long that takes here. The loop ends on Escape before
# it picks up the key's own message when another was queued first (focus moved to the other
# window), so the exit code is 27 or that message's 0, as after a burst.
xdotool keydown Escape
until_true program_ended || true
xdotool keyup Escape
expect_end "0 27" "Escape while another window has the keyboard"
kill "$otherPid"; otherPid=""

# Destroyed from outside, shown or hidden: the end of a close (ALT+F4 through the window
# manager gives the same), never an X error.
for how in close shown hidden; do
  start_program
  case "$how" in
    close) xdotool key alt+F4 ;;
    shown) xdotool windowclose "$window" ;;
    hidden) xdotool windowunmap --sync "$window"; sleep 0.3; xdotool windowclose "$window" ;;
  esac
  expect_end 0 "window $how"
done

# SIGTERM ends the program at once in every state, through its own end: the exit code is the
# word of the last message its loop picked up ('/' of the ALT+/ that opened the About box,
# Space's 32; 0 from the quit message in the wait for a button's release).
for state in "the About box open:47" "Space held:32" "a button held:0"; do
  start_program
  # Each state is seen on the screen before the signal: the box drawn, the waves frozen.
  case "${state%:*}" in
    *About*)
      shot closed
      xdotool key alt+slash
      until_true changed_from closed || fail "the About box did not open" ;;
    Space*)
      xdotool mousemove 276 738 click 1
      waves_move || fail "the waves did not start"
      xdotool keydown space
      until_true still held1 held2 || fail "the picture moved while Space was held" ;;
    *button*) xdotool mousemove 276 738 mousedown 1; sleep 1 ;;
  esac
  kill -TERM "$programPid"
  expect_end "${state##*:}" "SIGTERM with ${state%:*}"
  xdotool keyup space mouseup 1
done

# No display: one line that says so and points to the headless runner, and the exit code of a
# window that cannot be made.
set +e
(cd "$pictures" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$binary") \
  >"$tmp/none.out" 2>"$tmp/none.err"
code=$?
set -e
[ "$code" = 0 ] || fail "no display: exit code $code"
[ "$(wc -l <"$tmp/none.err")" = 1 ] || fail "no display: not one line: $(cat "$tmp/none.err")"
grep -q '^no display .*\./qorin shot Qorin1$' "$tmp/none.err" || fail "no display: $(cat "$tmp/none.err")"
echo "no display: $(cat "$tmp/none.err")"

echo "managed window: 1 passed, 0 failed"
