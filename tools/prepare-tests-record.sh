#!/usr/bin/env bash
# Run by ./qorin test before ctest: installs ffmpeg for the ./qorin record tests (ImageMagick, which
# they compare frames with, comes with the other test packages).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

ensure_packages ffmpeg imagemagick
