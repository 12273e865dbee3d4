#!/usr/bin/env bash
# ./qorin record as users run it, checked with ffprobe and against the runner's own PNG frames:
#   record_test.sh clip PROGRAM SIZE SCRIPT FROM FPS FRAMES SECONDS   60 frames to .gif, .webm and .mp4
#   record_test.sh stream                                        the runner's stream holds the PNGs' pixels
#   record_test.sh interrupt                                     SIGINT mid-run still leaves a whole clip
#   record_test.sh arguments                                     bad arguments: one line, exit 2, nothing written
# Run from ctest with QORIN_BUILD_DIR set to the build it tests; exits 77 (skipped) without ffmpeg.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${QORIN_BUILD_DIR:?}"
command -v ffmpeg >/dev/null && command -v ffprobe >/dev/null || { echo "ffmpeg is not installed: skipped"; exit 77; }
export QORIN_NO_BUILD=1
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Mean absolute error of two pictures over all channels, as a fraction of full scale.
mean_error() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\)).*/\1/p'; }

# The runner's frames, as ./qorin shot writes them.
runner_frames() {  # PROGRAM SIZE SCRIPT FRAMES SHOTS OUTDIR [more environment]
  local program="$1" size="$2" script="$3" frames="$4" shots="$5" out="$6"; shift 6
  (cd "$build/pictures/en/$program" && env QORIN_VIDEO=headless QORIN_SIZE="$size" QORIN_SCRIPT="$script" \
    QORIN_FRAMES="$frames" QORIN_SHOT="$shots" QORIN_OUT="$out" "$@" "$build/bin/$program")
}

probe() {  # FILE -> "WIDTH HEIGHT FRAMES SECONDS"
  ffprobe -v error -count_frames -select_streams v:0 \
    -show_entries stream=width,height,nb_read_frames:format=duration -of default=nw=1:nk=1 "$1" | paste -sd' '
}

case "${1:?mode}" in
clip)
  program="$2" size="$3" script="$4" from="$5" fps="$6" want="$7" seconds="$8"
  # Mean errors allowed at the compared frame: the GIF's one palette for 60 frames of pictures with
  # more than 256 colours moves few pixels, and by little; the videos' 4:2:0 colour halves the
  # colour resolution, which shows on every thin coloured line, the more so in a small picture.
  gifError=0.001 videoError=0.01
  [ "${size%x*}" -ge 320 ] || videoError=0.02
  [ "$script" = - ] && script="" || script="$here/$script"
  runner_frames "$program" "$size" "$script" 60 30 "$tmp/runner" >/dev/null
  colours="$(identify -format %k "$tmp/runner/frame-30.png")"
  # One frame of the clip's pace: the clip's duration over its frames, plus Qorin2's scene change.
  tolerance="$(awk -v s="$seconds" -v n="$want" 'BEGIN{print s / n * 1.01}')"
  fpsArgs=(); [ "$fps" = - ] || fpsArgs=(--fps "$fps")
  for format in gif webm mp4; do
    clip="$tmp/clip.$format"
    bash "$root/tools/record.sh" "$program" --size "$size" ${script:+--script "$script"} --frames 60 \
      --from "$from" "${fpsArgs[@]}" --out "$clip" 2>"$tmp/log" || { fail "$format: $(tail -n 2 "$tmp/log")"; continue; }
    read -r width height frames duration <<<"$(probe "$clip")"
    echo "$program $format: ${width}x$height, $frames frames, $duration s (want $want frames, $seconds s)"
    [ "${width}x$height" = "$size" ] || fail "$format: size ${width}x$height"
    [ "$frames" = "$want" ] || fail "$format: $frames frames, not $want"
    awk -v d="$duration" -v s="$seconds" -v t="$tolerance" 'BEGIN{exit !(d - s <= t && s - d <= t)}' ||
      fail "$format: lasts $duration s, not $seconds s within one frame"
    [ "$fps" = - ] || continue  # at another rate the clip's frame 30 is no runner frame
    ffmpeg -v error -y -i "$clip" -vf "select=eq(n\,$((30 - from)))" -frames:v 1 "$tmp/clip-30.png"
    error="$(mean_error "$tmp/clip-30.png" "$tmp/runner/frame-30.png")"
    if [ "$format" = gif ] && [ "$colours" -le 256 ]; then
      differing="$(compare -metric AE "$tmp/clip-30.png" "$tmp/runner/frame-30.png" null: 2>&1 || true)"
      echo "  frame 30 ($colours colours): $differing pixels differ"
      [ "$differing" = 0 ] || fail "gif: frame 30 has $colours colours but $differing pixels differ"
    else
      bound=$([ "$format" = gif ] && echo $gifError || echo $videoError)
      echo "  frame 30 ($colours colours): mean error $error (at most $bound)"
      awk -v e="$error" -v b="$bound" 'BEGIN{exit !(e != "" && e <= b)}' || fail "$format: frame 30's mean error $error is over $bound"
    fi
  done
  ;;

stream)
  # Frames 1, 30 and 60 of the stream against the PNGs of the same run; the stream's times are the
  # sleeps, 10 ms a frame for Qorin1, times the pace.
  QORIN_STREAM=3 QORIN_STREAM_PACE=3 runner_frames Qorin1 640x480 "$here/qorin1.script" 60 1,30,60 "$tmp/runner" 3>"$tmp/stream.mkv" |
    grep -c '^streamed=' >"$tmp/count" || true
  [ "$(cat "$tmp/count")" = 60 ] || fail "the runner reported $(cat "$tmp/count") streamed frames, not 60"
  for k in 1 30 60; do
    got="$(ffmpeg -v error -i "$tmp/stream.mkv" -vf "select=eq(n\,$((k - 1)))" -frames:v 1 -f rawvideo -pix_fmt rgb24 - | md5sum)"
    want="$(ffmpeg -v error -i "$tmp/runner/frame-$k.png" -f rawvideo -pix_fmt rgb24 - | md5sum)"
    echo "frame $k: stream $got, png $want"
    [ "$got" = "$want" ] || fail "frame $k of the stream differs from frame-$k.png"
  done
  times="$(ffprobe -v error -select_streams v:0 -show_entries packet=pts_time,duration_time -of csv=p=0 "$tmp/stream.mkv" | sed -n '1p;60p' | paste -sd' ')"
  echo "first and last frame (start, length): $times"
  [ "$times" = "0.000000,0.030000 1.770000,0.030000" ] || fail "stream times $times, not 0 and 1.77 s, 30 ms each"
  ;;

interrupt)
  # SIGINT to the whole process group, as Ctrl+C in a terminal sends it, once 100 frames are in.
  for format in mp4 gif webm; do
    clip="$tmp/long.$format"
    # A log of its own for each run: the previous run's log already says "frame 100", and the
    # new run may not have opened its own yet when the loop below first looks.
    log="$tmp/log-$format"
    setsid bash "$root/tools/record.sh" Qorin1 --size 640x480 --frames 2000 --out "$clip" 2>"$log" &
    pid=$!
    until grep -q 'frame 100 of 2000' "$log" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do sleep 0.2; done
    kill -INT -- -"$pid" 2>/dev/null || true  # a run that ended early fails on its report below
    status=0; wait "$pid" || status=$?
    stopped="$(sed -n 's/.*ended at frame \([0-9]*\) of.*/\1/p' "$log")"
    read -r width height frames duration <<<"$(probe "$clip" 2>/dev/null || echo x)"
    echo "$format: exit $status, stopped at frame ${stopped:-?}, clip ${width}x${height:-?} of ${frames:-?} frames, ${duration:-?} s"
    [ "$status" = 0 ] || fail "$format: exit $status after SIGINT: $(tail -n 2 "$log")"
    [ -n "$stopped" ] && [ "$stopped" -ge 100 ] && [ "$stopped" -lt 2000 ] || fail "$format: no stop reported"
    [ "${frames:-}" = "${stopped:-none}" ] || fail "$format: the clip holds ${frames:-no} frames, not the $stopped recorded"
    ! ls "$tmp"/.record-* >/dev/null 2>&1 || fail "$format: a partial file was left"
  done
  ;;

arguments)
  touch "$tmp/old.gif" "$tmp/file"
  mkdir "$tmp/folder.gif"
  # arguments | words of the error
  cases=(
    "Qorin1 --out $tmp/a.avi|unknown extension"
    "Qorin1 --out $tmp/noextension|unknown extension"
    "Qorin1 --frames 60 --from 61 --out $tmp/a.gif|--from 61 is beyond --frames 60"
    "Qorin1 --out $tmp/missing/a.gif|no folder"
    "Qorin1 --out $tmp/file/a.gif|no folder"
    "Qorin1 --out $tmp/folder.gif|cannot write"
    "Qorin1 --out /proc/a.gif|cannot write"
    "Qorin1|--out FILE is needed"
    "Qorin9 --out $tmp/a.gif|unknown program"
    "Qorin1 --size 640 --out $tmp/a.gif|--size takes WxH"
    "Qorin1 --frames 0 --out $tmp/a.gif|--frames takes a number"
    "Qorin1 --fps 0 --out $tmp/a.gif|--fps takes a rate"
    "Qorin1 --fps fast --out $tmp/a.gif|--fps takes a rate"
    "Qorin1 --lang de --out $tmp/a.gif|--lang takes en or ru"
    "Qorin1 --script $tmp/none.script --out $tmp/a.gif|no script file"
    "Qorin1 --speed 2 --out $tmp/a.gif|unknown option"
    "Qorin1 --out|--out takes a value"
  )
  for row in "${cases[@]}"; do
    args="${row%%|*}" words="${row#*|}"
    status=0
    # shellcheck disable=SC2086
    QORIN_BUILD_DIR="$tmp/no-build" bash "$root/tools/record.sh" $args >"$tmp/out" 2>"$tmp/err" || status=$?
    lines="$(cat "$tmp/out" "$tmp/err" | wc -l)"
    printf '%-60s exit %s: %s\n' "$args" "$status" "$(cat "$tmp/err")"
    [ "$status" = 2 ] && [ "$lines" = 1 ] && grep -qF -- "$words" "$tmp/err" || fail "$args: wanted one line with '$words'"
  done
  [ ! -e "$tmp/a.gif" ] && [ ! -s "$tmp/old.gif" ] && ! ls "$tmp"/.record-* >/dev/null 2>&1 || fail "a refused run wrote a file"
  [ ! -e "$tmp/no-build" ] || fail "a refused run started a build"
  ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "all passed"
