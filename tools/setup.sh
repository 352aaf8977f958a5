#!/usr/bin/env bash
# Installs what building and testing need on Debian 12, as root or through sudo.
# Skips apt entirely when every package is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libbenchmark-dev libjpeg62-turbo-dev
  qt6-base-dev fonts-dejavu-core fonts-liberation2
  desktop-file-utils groff-base shared-mime-info
  xvfb openbox x11-utils xdotool weston qt6-wayland qt6ct
  dpkg-dev file lintian appstream
  dbus at-spi2-core python3 python3-gi gir1.2-atspi-2.0
  locales zlib1g-dev libexpat1-dev kdeedu-kvtml-data
  gettext qt6-translations-l10n
  libzip-dev
  libutf8proc-dev iso-codes libreoffice-calc-nogui mnemosyne
  libsqlite3-dev libzstd-dev nlohmann-json3-dev zstd nodejs strace
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" = 0 ]; then sudo=(); else sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
