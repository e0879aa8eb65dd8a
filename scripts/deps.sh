#!/bin/sh
# Installs the Debian packages that building and testing Tessel need, when any
# is missing. Quiet when everything is there; uses sudo only when not root.
set -e

PACKAGES="
cmake
ninja-build
g++
qt6-base-dev
qt6-base-dev-tools
libgl-dev
googletest
libgtest-dev
libgmock-dev
libbenchmark-dev
clang
fonts-dejavu-core
poppler-utils
pkgconf
qt6-multimedia-dev
gstreamer1.0-plugins-base
gstreamer1.0-plugins-good
libfluidsynth-dev
timgm6mb-soundfont
dbus
libx11-dev
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "deps: installing$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
