#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Not root: prints the exact command and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev
  librsvg2-bin fonts-dejavu-core imagemagick sox libsox-fmt-base espeak-ng python3
  xvfb xdotool xauth
  gnupg  # signs the small test archive of tests/scripts/debian_source_verify.sh
)

source "$(dirname "$0")/packages.sh"
need_packages "Sky Wrench" "${packages[@]}"
