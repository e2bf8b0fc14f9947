#!/usr/bin/env bash
# Builds Orvela and starts it. The program runs in the caller's folder, so files named on the command line
# are found where the caller sees them, and a first save is not offered inside the source tree.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
BUILD="$HERE/build/release"

# Word .doc files keep every character only through LibreOffice's converter; without it they go through
# wvRTF, which keeps nothing beyond Latin-1. The converter (LibreOffice Writer without its user interface)
# is installed when it is missing. Orvela starts either way; the tests never need it.
install_doc_converter() {
  if command -v soffice >/dev/null 2>&1 ||
     dpkg-query -W -f='${Status}' libreoffice-writer-nogui 2>/dev/null | grep -q "install ok installed"; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "LibreOffice Writer is not installed and there is no root or sudo to install it: Word .doc files" \
           "are read by wvRTF, which keeps only Latin-1 characters." >&2
      return 0
    fi
    sudo=(sudo)
  fi
  echo "Installing LibreOffice Writer without its user interface (libreoffice-writer-nogui), which reads Word .doc files."
  export DEBIAN_FRONTEND=noninteractive
  if ! { "${sudo[@]}" apt-get update -q && \
         "${sudo[@]}" apt-get install -y -q --no-install-recommends libreoffice-writer-nogui; }; then
    echo "LibreOffice Writer could not be installed: Word .doc files are read by wvRTF, which keeps only" \
         "Latin-1 characters." >&2
  fi
  return 0
}

(
  cd "$HERE"
  tools/setup.sh
  install_doc_converter
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVELA_TESTS=OFF >/dev/null
  cmake --build "$BUILD"
)
if [ -x "$BUILD/app/Orvela" ]; then
  exec "$BUILD/app/Orvela" "$@"
fi
echo "Orvela's libraries are built, but the application window is not built yet: there is nothing to start."
