#!/usr/bin/env bash
# Installs what is missing (Debian 12), then configures and builds one tree.
# Usage: scripts/setup.sh BUILD_DIR [extra cmake args...]
# CRUSTLING_BUILD_TARGETS="a b" builds only those targets (and what they need).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:?build dir}"
shift

packages=(cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libpixman-1-dev libfreetype-dev libspng-dev libpugixml-dev
  libcairo2-dev libmp3lame-dev fonts-comfortaa gettext
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth bc
  clang clang-format-14 libclang-rt-14-dev
  help2man desktop-file-utils appstream-util appstream dpkg-dev fakeroot lintian)

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"
install_missing "${packages[@]}"

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for t in ${CRUSTLING_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$jobs" "${targets[@]}"
