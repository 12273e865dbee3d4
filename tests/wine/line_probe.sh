#!/usr/bin/env bash
# 1-pixel lines under Wine against our layer: line_probe.cpp, built here with mingw-w64 against
# the system's <windows.h> and run under wine64 in the shared session of wine_env.sh, prints the
# pixels of about a thousand lines of every slope and length, clipped ones too; the same source
# built against our layer (the line_probe target) must print the very same pixels for every line.
# Usage: line_probe.sh RUNDIR PROBE_SOURCE HOST_PROBE OUTDIR
set -euo pipefail
run="$1"; source="$2"; hostProbe="$3"; out="$4"

fail() { echo "FAIL: line probe: $*" >&2; exit 1; }
skip() { echo "SKIPPED: line probe: $*"; exit 77; }
[ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null || skip "wine64 is not installed (./qorin test installs it)"
command -v x86_64-w64-mingw32-g++ >/dev/null || skip "no mingw-w64 g++ (./qorin test installs it)"
[ -f "$run/env" ] || fail "no Wine session (the wine_setup test starts it)"
source "$run/env"
rm -rf "$out"; mkdir -p "$out"

x86_64-w64-mingw32-g++ -std=c++20 -O2 -Wall -Wextra -static -o "$out/line_probe.exe" "$source" -lgdi32 \
  2>"$out/build.log" || fail "the probe does not build with mingw-w64: $(cat "$out/build.log")"
# Each side works in its own folder: the probe writes its picture file where it runs.
mkdir -p "$out/wine" "$out/ours"
(cd "$out/wine" && "$wine" ../line_probe.exe >probe.txt 2>probe.log) \
  || fail "the probe failed under Wine: $(tail -3 "$out/wine/probe.log")"
tr -d '\r' <"$out/wine/probe.txt" >"$out/wine.txt"   # msvcrt writes text with CR LF
(cd "$out/ours" && "$hostProbe" >"$out/ours.txt" 2>probe.log) \
  || fail "the probe failed on our layer: $(cat "$out/ours/probe.log")"

lines="$(wc -l <"$out/wine.txt")"
[ "$lines" -gt 0 ] && [ "$lines" = "$(wc -l <"$out/ours.txt")" ] \
  || fail "Wine printed $lines lines, our layer $(wc -l <"$out/ours.txt"); see $out"
# The same lines in the same order on both sides; any line whose pixels differ is reported.
differing="$(paste -d '\t' "$out/wine.txt" "$out/ours.txt" | awk -F'\t' '
  { split($1, w, ":"); split($2, o, ":") }
  w[1] != o[1] { print "the probes drew different lines: " w[1] " and " o[1]; exit }
  $1 != $2 { print "line " w[1] ":\n  Wine" w[2] "\n  ours" o[2] }')"
if [ -n "$differing" ]; then
  echo "$differing" | head -30 >&2
  fail "$(grep -c '^line' <<<"$differing" || true) of $lines lines differ from Wine (all in $out)"
fi
echo "line probe: all $lines lines mark the same pixels under Wine and on our layer"
