# Run by ./qorin test after the main build: installs what the package tests need (lintian, a
# window manager, X tools) and makes dist/qorin_<version>_amd64.deb from that build.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages lintian openbox x11-utils xvfb xdotool imagemagick x11-apps libx11-dev desktop-file-utils appstream
bash "$root/tools/package.sh"
# A build configured before tests/package existed has no package tests yet: configure it again.
[ -f "$build/tests/package/CTestTestfile.cmake" ] || cmake "$build" >&2
