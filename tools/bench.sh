#!/usr/bin/env bash
# ./qorin bench [--instructions]: timings per program and size on the headless runner, with each
# program's bench script (bench/PROGRAM.script, its busiest frame), then the desktop display path
# on Xvfb at 1920x1080 and 3840x2160, against one full-frame copy, the peak memory of loading
# a huge picture and of recording a GIF; with --instructions, the
# instructions of 100 frames at 1920x1080 per program, counted by callgrind instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

pictures_dir() { echo "$build/pictures/$2/$1"; }

instructions=0
while [ $# -gt 0 ]; do
  case "$1" in
    --instructions) instructions=1; shift ;;
    *) die "unknown option '$1'" ;;
  esac
done
ensure_packages "${packagesBuild[@]}"
[ "$instructions" = 1 ] && ensure_packages valgrind
host_build
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [ "$instructions" = 1 ]; then
  for program in "${programs[@]}"; do
    expand_script "$root/bench/$program.script" 1920x1080 > "$tmp/$program.script"
    log="$tmp/$program.callgrind.log"
    (cd "$(pictures_dir "$program" en)" && QORIN_VIDEO=headless QORIN_SIZE=1920x1080 \
      QORIN_SCRIPT="$tmp/$program.script" QORIN_FRAMES=100 QORIN_SHOT=999999999 QORIN_OUT="$tmp" \
      valgrind --tool=callgrind --callgrind-out-file="$tmp/$program.out" "$build/bin/$program" >/dev/null 2>"$log")
    collected="$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")"
    [ -n "$collected" ] || die "no instruction count from $program: $(tail -n 3 "$log")"
    echo "$program 1920x1080 frames=100 instructions=$collected"
  done
  exit 0
fi
ensure_packages xvfb xdotool
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
declare -A copy1
for program in "${programs[@]}"; do
  for size in 1024x768 1920x1080 3840x2160; do
    expand_script "$root/bench/$program.script" "$size" > "$tmp/$program-$size.script"
    # Three runs; the one with the median ratio is shown (one run swings by tens of percent on a
    # shared machine), with the most allocations any run made.
    runs=() allocsMax=0
    for run in 1 2 3; do
      outText="$(cd "$(pictures_dir "$program" en)" && QORIN_VIDEO=headless QORIN_BENCH=1 QORIN_SIZE="$size" \
        QORIN_SCRIPT="$tmp/$program-$size.script" QORIN_FRAMES=300 QORIN_OUT="$tmp" "$build/bin/$program")"
      compose="$(sed -n 's/.*compose_ms=\([0-9.]*\).*/\1/p' <<<"$outText")"
      copy2="$(sed -n 's/.*copy2_ms=\([0-9.]*\).*/\1/p' <<<"$outText")"
      allocs="$(sed -n 's/.*allocs_per_frame=\([0-9.]*\).*/\1/p' <<<"$outText")"
      first="$(sed -n 's/.*first_frame_ms=\([0-9.]*\).*/\1/p' <<<"$outText")"
      [ -n "$compose" ] && [ -n "$copy2" ] || die "no timing from $program at $size: $outText"
      runs+=("$(awk -v a="$compose" -v b="$copy2" 'BEGIN{printf "%.4f", a/b}') $compose $copy2 ${first:-?}")
      if [ -z "$allocs" ] || [ "$allocsMax" = "?" ]; then allocsMax="?"
      else allocsMax="$(awk -v a="$allocs" -v b="$allocsMax" 'BEGIN{printf "%.2f", (a > b ? a : b)}')"; fi
    done
    read -r ratio compose copy2 first <<<"$(printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p)"
    echo "$program $size compose_ms=$compose copy2_ms=$copy2 ratio=$(awk -v r="$ratio" 'BEGIN{printf "%.2f", r}') allocs_per_frame=$allocsMax first_frame_ms=$first"
    copy1[$program-$size]="$(awk -v b="$copy2" 'BEGIN{printf "%.4f", b/2}')"
  done
done
# The display path against one full-frame copy of the window's size: the processor time the
# program spends showing a frame (as compose_ms counts processor time), and the clock time of
# showing it, which also waits for the display server to copy the rectangles into its own
# framebuffer. A 3840x2160 display shows a 1920x1080 screen at 2x, so its window holds
# 3840x2160 pixels.
echo "display path on Xvfb, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for program in "${programs[@]}"; do
  for size in 1920x1080 3840x2160; do
    copy="${copy1[$program-$size]}"
    line="$(bash "$root/tools/display-check.sh" "$program" --size "$size" 2>&1)" || { echo "$program $size: no display check: $line"; continue; }
    present="$(sed -n 's/.*present_ms=\([0-9.]*\).*/\1/p' <<<"$line")"
    cpu="$(sed -n 's/.*present_cpu_ms=\([0-9.]*\).*/\1/p' <<<"$line")"
    echo "$line copy1_ms=$copy" \
      "present_cpu_per_copy=$(awk -v a="$cpu" -v b="$copy" 'BEGIN{printf "%.2f", a/b}')" \
      "present_per_copy=$(awk -v a="$present" -v b="$copy" 'BEGIN{printf "%.2f", a/b}')"
  done
done
# The picture loader alone: its peak memory for an 8 MiB picture loaded at a title's size.
"$build/bin/bench_load_image"
# A GIF clip's peak memory (the largest process: the runner or one of ffmpeg's passes) must not
# grow with the clip's length.
ensure_packages ffmpeg time
for frames in 60 300; do
  peak="$(QORIN_NO_BUILD=1 /usr/bin/time -f "peak_rss_kb=%M" bash "$root/tools/record.sh" Qorin1 --size 1920x1080 \
    --frames "$frames" --out "$tmp/clip.gif" 2>&1 | sed -n 's/^peak_rss_kb=//p')"
  echo "record Qorin1 1920x1080 gif frames=$frames peak_rss_kb=${peak:-?}"
done
