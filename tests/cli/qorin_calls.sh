#!/usr/bin/env bash
# Bad ./qorin calls: each must stop with its message and exit code before it installs or builds
# anything (the build folder it is given stays empty).
# Usage: qorin_calls.sh QORIN_SCRIPT
set -uo pipefail
qorin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
touch "$work/presses.script"

usageRun="usage: ./qorin run PROGRAM [--lang en|ru]"
usageShot="usage: ./qorin shot PROGRAM [--size WxH] [--lang en|ru] [--script FILE] [--frames N] [--shot N[,N...]] [--out DIR]"
# arguments | exit code | the whole of what it prints
cases=(
  "run|2|qorin: $usageRun"
  "run Qorin9|2|qorin: unknown program 'Qorin9' (have: Qorin1 Qorin2 Qorin3 Qorin4 Qorin5 Qorin6)"
  "run Qorin1 --lang de|2|qorin: unknown language 'de': en or ru"
  "run Qorin1 --lang|2|qorin: --lang needs a value: en or ru"
  "run Qorin1 --lang en --fast|2|qorin: unknown option '--fast' ($usageRun)"
  "shot|2|qorin: $usageShot"
  "shot qorin1|2|qorin: unknown program 'qorin1' (have: Qorin1 Qorin2 Qorin3 Qorin4 Qorin5 Qorin6)"
  "shot Qorin2 --lang de|2|qorin: unknown language 'de': en or ru"
  "shot Qorin2 --lang|2|qorin: --lang needs a value: en or ru"
  "shot Qorin2 --size|2|qorin: --size needs a value: WxH, e.g. 1024x768"
  "shot Qorin2 --size 1024|2|qorin: --size takes WxH, e.g. 1024x768, not '1024'"
  "shot Qorin2 --size 0x768|2|qorin: --size takes WxH, e.g. 1024x768, not '0x768'"
  "shot Qorin2 --frames ten|2|qorin: --frames takes a number, not 'ten'"
  "shot Qorin2 --frames|2|qorin: --frames needs a value: a number"
  "shot Qorin2 --shot 1,,2|2|qorin: --shot takes N[,N...], not '1,,2'"
  "shot Qorin2 --script $work/missing.script|2|qorin: no script file '$work/missing.script'"
  "shot Qorin2 --script $work/presses.script --out|2|qorin: --out needs a value: a folder"
  "shot Qorin2 --frames 3 --lang de|2|qorin: unknown language 'de': en or ru"
  "shot Qorin2 -x|2|qorin: unknown option '-x' ($usageShot)"
  "stress --filter|2|qorin: --filter needs a value: a part of a run's name"
  "bench --fast|2|qorin: unknown option '--fast'"
  "frobnicate|2|usage: ./qorin run PROGRAM | test | shot PROGRAM [options] | bench | stress | windows | web | fuzz | package | record"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r args code message <<<"$entry"
  build="$work/build"
  rm -rf "$build"; mkdir -p "$build"
  # No argument holds a space, so word splitting gives the call's arguments.
  # shellcheck disable=SC2086
  printed="$(cd "$work" && QORIN_BUILD_DIR="$build" timeout 20 bash "$qorin" $args 2>&1 </dev/null)"
  status=$?
  if [ "$status" != "$code" ] || [ "$printed" != "$message" ]; then
    echo "FAIL: ./qorin $args"
    echo "  expected ($code): $message"
    echo "  got      ($status): $printed"
    failed=$((failed + 1))
  elif [ -n "$(ls -A "$build")" ] || [ -e "$work/out" ]; then
    echo "FAIL: ./qorin $args wrote before it stopped: $(ls -A "$build" "$work/out" 2>/dev/null | tr '\n' ' ')"
    failed=$((failed + 1))
  fi
done
echo "qorin calls: $((${#cases[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
