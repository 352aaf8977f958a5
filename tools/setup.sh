#!/usr/bin/env bash
# Installs the Debian 12 packages a command needs, as root or through sudo:
#
#   bash tools/setup.sh run     what building and running the program need (tools/run.sh)
#   bash tools/setup.sh         that, and what the tests, the fuzz targets and the package
#                               build need (tools/test.sh, tools/package.sh)
#
# Skips apt entirely when every package is already there. Without root and without sudo it says
# what to install and exits 1.
set -euo pipefail

# Building and running the program.
packages=(
  cmake ninja-build g++
  qt6-base-dev fonts-dejavu-core fonts-liberation2
  qt6-wayland
  libexpat1-dev
  gettext qt6-translations-l10n
  libzip-dev
  libutf8proc-dev iso-codes python3 pkg-config
  libsqlite3-dev libzstd-dev nlohmann-json3-dev
  fonts-noto-cjk
)

# The tests, the fuzz targets, the benchmarks and the Debian package.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev
  desktop-file-utils groff-base shared-mime-info
  xvfb openbox x11-utils xdotool weston qt6ct
  dpkg-dev file lintian appstream
  dbus at-spi2-core python3-gi gir1.2-atspi-2.0
  locales zlib1g-dev kdeedu-kvtml-data
  libreoffice-calc-nogui mnemosyne
  zstd nodejs strace
  libjpeg-turbo-progs
)

case "${1:-test}" in
  run) wanted=("${packages[@]}") ;;
  test) wanted=("${packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: bash tools/setup.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

if [ "$(id -u)" = 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root, then run this again:" >&2
  echo "  su -c 'apt-get install --no-install-recommends ${missing[*]}'" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
