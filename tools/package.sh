#!/usr/bin/env bash
# Builds the Debian package marbelin_<version>-1_<arch>.deb: a Release build of the two programs
# with Debian's hardening flags, installed into a staging tree and packed by CPack (dist/debian/).
#
#   bash tools/package.sh [BUILD_DIR]
#
# BUILD_DIR (default build-package) holds the build and, at the end, the package. Set
# MARBELIN_NO_SETUP=1 to skip installing the build's Debian packages (the tests do).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -n "${MARBELIN_NO_SETUP:-}" ] || bash tools/setup.sh
build=${1:-build-package}
umask 022 # the staged files and folders get the modes a package wants

# The flags every Debian package is built with (fortified functions, stack protector, full
# RELRO); Release's own optimisation stays, and no debug information is built only to be stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# Only the two programs are built; the install step then needs nothing else of the tree.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARBELIN_GUI=ON \
  -DMARBELIN_SANITIZE=OFF -DMARBELIN_FUZZ=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build "$build" --target marbelin marbelin-check
rm -f "$build"/marbelin_*.deb
(cd "$build" && cpack --config CPackConfig.cmake)
deb=$(ls "$build"/marbelin_*.deb)
echo "Built $deb"
