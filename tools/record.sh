#!/usr/bin/env bash
# ./qorin record PROGRAM [--size WxH] [--lang en|ru] [--script FILE] [--frames N] [--fps F] [--from N] --out FILE
# Runs the program on the headless runner and pipes its frames (a Matroska stream of raw pictures)
# into ffmpeg, which writes frames --from to --frames as a clip: .gif (one palette for the clip,
# looping), .webm (VP9) or .mp4 (H.264, yuv420p). Ctrl+C stops at the next frame and keeps the clip.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

usage="usage: ./qorin record PROGRAM [--size WxH] [--lang en|ru] [--script FILE] [--frames N] [--fps F] [--from N] --out FILE"
programs=($(cd "$root" && ls -d Qorin[1-6] 2>/dev/null))

[ $# -ge 1 ] || die "$usage"
program="$1"; shift
[[ " ${programs[*]} " == *" $program "* ]] || die "unknown program '$program' (have: ${programs[*]})"
size=1024x768 lang=en script="" frames=300 fps="" from=1 out=""
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || die "$1 takes a value"
  case "$1" in
    --size) size="$2" ;;
    --lang) lang="$2" ;;
    --script) script="$2" ;;
    --frames) frames="$2" ;;
    --fps) fps="$2" ;;
    --from) from="$2" ;;
    --out) out="$2" ;;
    *) die "unknown option '$1'" ;;
  esac
  shift 2
done
[[ "$size" =~ ^[1-9][0-9]{0,4}x[1-9][0-9]{0,4}$ ]] || die "--size takes WxH, e.g. 1024x768"
[[ "$lang" = en || "$lang" = ru ]] || die "--lang takes en or ru"
[ -z "$script" ] || [ -f "$script" ] || die "no script file '$script'"
[[ "$frames" =~ ^[1-9][0-9]{0,8}$ ]] || die "--frames takes a number from 1"
[[ "$from" =~ ^[1-9][0-9]{0,8}$ ]] || die "--from takes a frame number from 1"
[ "$from" -le "$frames" ] || die "--from $from is beyond --frames $frames"
if [ -n "$fps" ]; then
  [[ "$fps" =~ ^[0-9]{1,4}(\.[0-9]{1,3})?$ ]] && awk -v f="$fps" 'BEGIN{exit !(f > 0 && f <= 1000)}' ||
    die "--fps takes a rate above 0 and up to 1000, e.g. 25"
fi
[ -n "$out" ] || die "--out FILE is needed (.gif, .webm or .mp4)"
extension="${out##*.}"; extension="${extension,,}"
[[ "$out" == *.* && "$extension" =~ ^(gif|webm|mp4)$ ]] || die "unknown extension of '$out' (use .gif, .webm or .mp4)"
outDir="$(dirname "$out")"
[ -d "$outDir" ] || die "no folder '$outDir' for '$out'"
[ ! -e "$out" ] || { [ -f "$out" ] && [ -w "$out" ]; } || die "cannot write '$out'"
[ -z "$script" ] || script="$(realpath "$script")"

# Written beside the clip and moved into place at the end, so a failed run leaves the old file.
partial="$(mktemp "$outDir/.record-XXXXXX" 2>/dev/null)" || die "cannot write '$out'"
runnerOut="$(mktemp -d)"
trap 'rm -rf "$partial" "$runnerOut"' EXIT

ensure_packages build-essential cmake pkg-config libsdl2-dev libstb-dev fonts-liberation2 ffmpeg
# QORIN_NO_BUILD=1 takes the build as it is (the tests run after building it).
if [ "${QORIN_NO_BUILD:-0}" != 1 ]; then
  werror=OFF; [ -n "${CI:-}" ] && werror=ON
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQORIN_WERROR=$werror >&2
  cmake --build "$build" -j"$(nproc)" --target pictures "$program" >&2
fi

# The pace: a frame lasts the sleep that ends it (the runner's stream times) plus a drawing time
# taken to be as long again (10 ms for Qorin1 and Qorin6, 15 ms for Qorin3 to Qorin5, 38 or 25 ms
# in Qorin2's scenes), so the stream's times are doubled. --fps then drops or repeats frames evenly.
pace=2
filters="trim=start_frame=$((from - 1)):end_frame=$frames,setpts=PTS-STARTPTS"
[ -z "$fps" ] || filters+=",fps=$fps"
# The pictures are sRGB; the videos carry BT.709 colours, marked as such so players convert back.
video709=(-colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv)
toYuv="scale=out_color_matrix=bt709:out_range=tv:flags=accurate_rnd+full_chroma_int,format=yuv420p"
case "$extension" in
  gif)
    # One palette for the whole clip, made from every frame: palettegen sees them all before
    # paletteuse can start, so the frames go first into a lossless file (FFV1) and the palette and
    # the clip are made from it afterwards; held in memory instead, 300 frames of 1920x1080 took
    # 2.6 GB. The clip is written from that file below.
    frameFile="$runnerOut/frames.mkv"
    encode=(-vf "$filters" -c:v ffv1 -f matroska)
    ;;
  webm)
    encode=(-vf "$filters,$toYuv" -c:v libvpx-vp9 -crf 30 -b:v 0 -deadline good -cpu-used 4 -row-mt 1
            "${video709[@]}" -f webm) ;;
  mp4)
    # H.264 in 4:2:0 needs even sides: an odd one gets a black line.
    encode=(-vf "$filters,pad=ceil(iw/2)*2:ceil(ih/2)*2,$toYuv" -c:v libx264 -preset medium -crf 18
            "${video709[@]}" -movflags +faststart -f mp4) ;;
esac

# Ctrl+C reaches the runner, which ends at its next frame; ffmpeg, in a session of its own, never
# sees it and finishes the clip from the frames streamed so far. This script carries on too.
trap : INT

# Reads the runner's "streamed=N" lines into a progress line with the rate: redrawn in place on a
# terminal, otherwise a line at every twentieth of the run (100 frames at least).
progress() {
  trap '' INT
  local line done=0 start=${EPOCHREALTIME/./} rate text every=$(( frames / 20 > 100 ? frames / 20 : 100 ))
  while IFS= read -r line; do
    [[ "$line" == streamed=* ]] || continue
    done="${line#streamed=}"
    [ -t 2 ] || [ $((done % every)) -eq 0 ] || continue
    rate=$(( done * 10000000 / (${EPOCHREALTIME/./} - start + 1) ))
    text="recording $program: frame $done of $frames, $((rate / 10)).$((rate % 10)) frames/s"
    if [ -t 2 ]; then printf '\r%s ' "$text" >&2; else echo "$text" >&2; fi
  done
  [ ! -t 2 ] || printf '\n' >&2
  echo "$done" > "$runnerOut/streamed"
}

status=0
{ (cd "$build/pictures/$lang/$program" &&
    QORIN_VIDEO=headless QORIN_SIZE="$size" QORIN_SCRIPT="$script" QORIN_FRAMES="$frames" QORIN_OUT="$runnerOut" \
    QORIN_STREAM=3 QORIN_STREAM_PACE=$pace "$build/bin/$program" 3>&1 1>&4 4>&-) |
    setsid -w ffmpeg -nostdin -hide_banner -loglevel error -f matroska -i pipe:0 "${encode[@]}" \
      -fps_mode vfr -enc_time_base 1:1000 -y "${frameFile:-$partial}" 4>&-
} 4>&1 | progress || status=$?
streamed="$(cat "$runnerOut/streamed" 2>/dev/null || echo 0)"
[ "$status" -eq 0 ] || die "no clip written (ffmpeg or the runner failed, after $streamed frames)"
[ "$streamed" -ge "$from" ] || die "no clip written: the run ended after $streamed frames, before frame $from"
if [ "$extension" = gif ]; then
  # Without a slot kept for transparency: every colour of the 256 is the picture's.
  echo "recording $program: making the GIF's palette and the clip" >&2
  setsid -w ffmpeg -nostdin -hide_banner -loglevel error -i "$frameFile" \
    -vf palettegen=stats_mode=full:reserve_transparent=0 -frames:v 1 -update 1 -y "$runnerOut/palette.png" ||
    die "no clip written (ffmpeg could not make the palette)"
  setsid -w ffmpeg -nostdin -hide_banner -loglevel error -i "$frameFile" -i "$runnerOut/palette.png" \
    -lavfi "[0:v][1:v]paletteuse=dither=sierra2_4a" -loop 0 -f gif \
    -fps_mode vfr -enc_time_base 1:1000 -y "$partial" || die "no clip written (ffmpeg could not write the GIF)"
fi
chmod 644 "$partial"
mv -f "$partial" "$out"
[ "$streamed" -ge "$frames" ] || echo "qorin: the run ended at frame $streamed of $frames" >&2
seconds="$(ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 "$out")"
echo "qorin: wrote $out: frames $from to $(( streamed < frames ? streamed : frames )), $seconds s, $(stat -c %s "$out") bytes" >&2
