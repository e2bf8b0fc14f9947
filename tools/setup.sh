#!/usr/bin/env bash
# Installs the Debian packages Orvela builds and tests with, when any is missing. Safe to run again.
set -euo pipefail

PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev libgl-dev libxcb1-dev libxcb-xtest0-dev
  libhunspell-dev hunspell-en-us libunibreak-dev libzip-dev libenchant-2-dev enchant-2
  wv xvfb xauth openbox fonts-liberation2 fonts-dejavu-core poppler-utils
  qt6-speech-dev qt6-declarative-dev
  openssl desktop-file-utils shared-mime-info
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "Missing packages (${missing[*]}) and no root or sudo to install them." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
