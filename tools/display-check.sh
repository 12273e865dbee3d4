#!/usr/bin/env bash
# The desktop path measured in a real X window (Xvfb, 1920x1080 unless --size says otherwise),
# with the presses of the program's bench script: the time from start-up to the first picture on
# the screen, the median cost of showing a frame (and of its copy into the window surface), and
# the processor use of the program over 5 s while it runs and while Space is held (frozen).
#   tools/display-check.sh [PROGRAM] [--size WxH]      (default Qorin1; build first)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
program=Qorin1 size=1920x1080
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size="${2:?}"; shift 2 ;;
    -*) die "unknown option '$1'" ;;
    *) program="$1"; shift ;;
  esac
done
[[ "$size" =~ ^[0-9]+x[0-9]+$ ]] || die "--size takes WxH, e.g. 3840x2160"
physicalW="${size%x*}" physicalH="${size#*x}"
# Under 640x480 the screen is a shrunk 640x480 one, whose presses this script does not map.
[ "$physicalW" -ge 640 ] && [ "$physicalH" -ge 480 ] || die "--size takes a display of 640x480 or more"
# The screen the program sees: a display of 3840x2160 and up shows it at a whole-number scale.
scale=$(( physicalW / 1920 < physicalH / 1080 ? physicalW / 1920 : physicalH / 1080 ))
[ "$scale" -ge 1 ] || scale=1
binary="$build/bin/$program"
[ -x "$binary" ] || die "build first (no $binary)"
tmp="$(mktemp -d)"
xvfbPid=""; programPid=""
cleanup() {
  [ -n "$programPid" ] && kill "$programPid" 2>/dev/null || true
  [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "${size}x24" "$tmp/xvfb.log" || exit 1

(cd "$build/pictures/en/$program" && QORIN_BENCH=1 exec "$binary") >"$tmp/program.log" 2>&1 &
programPid=$!
timeout 10 xdotool search --sync --name "^$program\$" >/dev/null || die "no window: $(cat "$tmp/program.log")"
sleep 1

# The presses of the program's bench script (its busiest frame: panels open, the wave running),
# in the logical screen's pixels, pressed at the display's.
expand_script "$root/bench/$program.script" "$(( physicalW / scale ))x$(( physicalH / scale ))" |
  grep -v '^#' > "$tmp/presses"
while read -r _ what x y; do
  case "$what" in
    down) xdotool mousemove $(( x * scale )) $(( y * scale )) mousedown 1 ;;
    up) xdotool mousemove $(( x * scale )) $(( y * scale )) mouseup 1; sleep 0.2 ;;
  esac
done < "$tmp/presses"
sleep 1

# Processor time of the program (user + system) in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$programPid/stat"; }
hz="$(getconf CLK_TCK)"
share() { awk -v a="$1" -v b="$2" -v hz="$hz" 'BEGIN{printf "%.3f", (b - a) / hz / 5}'; }

before="$(ticks)"; sleep 5; after="$(ticks)"
running="$(share "$before" "$after")"
xdotool keydown space
sleep 0.5
before="$(ticks)"; sleep 5; after="$(ticks)"
frozen="$(share "$before" "$after")"
xdotool keyup space
sleep 0.3
xdotool key Escape
for _ in $(seq 100); do kill -0 "$programPid" 2>/dev/null || break; sleep 0.05; done
programPid=""

echo "$program $size $(grep -o 'first_frame_on_screen_ms=.*' "$tmp/program.log") cores_running=$running cores_space_held=$frozen"
