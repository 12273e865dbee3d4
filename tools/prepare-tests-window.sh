#!/usr/bin/env bash
# Run by ./qorin test before ctest: installs what the real-window tests under a window manager
# need (tests/window/managed_window.sh): openbox, xprop and xmessage (x11-utils), Xvfb, xdotool,
# and xwd with ImageMagick for the screenshots.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages openbox x11-utils x11-apps xvfb xdotool imagemagick
