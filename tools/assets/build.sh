#!/usr/bin/env bash
# Regenerates the game's pictures, sprite sheet, particle files, fonts and sounds under res/
# from the sources in art/. The results are committed, so building and testing the game never
# needs these tools; this script installs them when they are missing.
set -eu
cd "$(dirname "$0")/../.."

source tools/build/setup.sh
kk_install_missing librsvg2-bin lame python3-pil python3-numpy python3-fonttools fonts-noto-cjk

# Debian's own interpreter: the packages above are installed for it, not for other Pythons.
# A fixed locale keeps the fontconfig choices, and so the pictures, the same on every machine.
PYTHONDONTWRITEBYTECODE=1 LC_ALL=C.UTF-8 exec /usr/bin/python3 art/gen/build.py "$@"
