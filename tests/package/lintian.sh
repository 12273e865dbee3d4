#!/usr/bin/env bash
# lintian on the Debian package: no error. Its warnings and notes are printed for the record.
# Usage: lintian.sh DEB
set -euo pipefail
deb="$1"
command -v lintian >/dev/null || { echo "SKIPPED: lintian is not installed (./qorin test installs it)"; exit 77; }
[ -f "$deb" ] || { echo "SKIPPED: no $deb (./qorin package, or ./qorin test, makes it)"; exit 77; }
# lintian refuses to run as root without this.
set +e
report="$(lintian --allow-root --fail-on error "$deb" 2>&1)"
status=$?
set -e
echo "$report"
errors="$(grep -c '^E: ' <<<"$report" || true)"
echo "lintian: $errors errors, $(grep -c '^W: ' <<<"$report" || true) warnings on $(basename "$deb")"
[ "$status" = 0 ] && [ "$errors" = 0 ] || { echo "FAIL: lintian reports errors (above)"; exit 1; }
