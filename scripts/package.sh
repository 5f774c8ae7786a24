#!/usr/bin/env bash
# Makes the Debian package: a Release tree for /usr with Debian's hardening flags, then
# `cpack -G DEB` (dpkg-shlibdeps fills in Depends). The .deb lands in BUILD_DIR.
# Usage: scripts/package.sh [BUILD_DIR [extra cmake args...]]   (default: build-deb)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-deb}"
shift || true
mkdir -p "$build"
build="$(cd "$build" && pwd)"

# Read by CMake when the tree is first configured.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if command -v dpkg-buildflags >/dev/null; then
  CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)"
  CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
  export CFLAGS CXXFLAGS LDFLAGS
fi

"$root/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCRUSTLING_TESTS=OFF -DCRUSTLING_BENCH=OFF "$@"
cd "$build"
rm -f ./*.deb
cpack -G DEB
ls "$build"/*.deb
