#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Not root: prints the exact command and stops.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  librsvg2-bin fonts-dejavu-core imagemagick sox libsox-fmt-base espeak-ng python3
  xvfb xdotool xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Sky Wrench needs these Debian packages:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
