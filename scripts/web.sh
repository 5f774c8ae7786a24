#!/usr/bin/env bash
# The browser build, with Debian's emscripten.
# Usage: scripts/web.sh build   installs what is missing, builds the wasm libraries once
#                               into ~/.cache/crustling, the art set natively (build/assets)
#                               and icons natively (build/), and the game into build-web/
#                               (the site in build-web/site/)
#        scripts/web.sh serve   serves build-web/site/ on 127.0.0.1:${PORT:-8080}
# CRUSTLING_WEB_ASSETS=DIR packages that art set instead of building build/assets.
set -euo pipefail
shopt -s inherit_errexit

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web_build="$root/build-web"
jobs="$(nproc 2>/dev/null || echo 2)"

# emcc's JavaScript tools need Debian's node modules, and Debian's python
# (a pyenv shim can't run its htmlmin and friends).
export NODE_PATH=/usr/share/nodejs
export EMSDK_PYTHON=/usr/bin/python3

# shellcheck source=scripts/web-libs.sh
source "$root/scripts/web-libs.sh"

# shellcheck source=scripts/install-missing.sh
source "$root/scripts/install-missing.sh"
web_packages=(emscripten cmake ninja-build pkg-config dpkg-dev xz-utils python3)

# The art set and the icons are drawn by the native tools (cairo, lame); the
# browser build only packages them.
native_assets() {
  if [ -n "${CRUSTLING_WEB_ASSETS:-}" ]; then
    assets="$(cd "$CRUSTLING_WEB_ASSETS" && pwd)"
    CRUSTLING_BUILD_TARGETS=crustling_icon "$root/scripts/setup.sh" "$root/build"
  else
    CRUSTLING_BUILD_TARGETS="crustling_assets crustling_icon" "$root/scripts/setup.sh" "$root/build"
    assets="$root/build/assets"
  fi
  [ -f "$assets/manifest.txt" ] || {
    echo "web: no art set at $assets" >&2
    exit 1
  }
  # The web app's icons, the title's pizza as the packages' are.
  icons="$web_build/icons"
  mkdir -p "$icons"
  local size
  for size in 192 512; do
    "$root/build/packaging/crustling_icon" "$assets/Main_pizza_plate.png" "$size" "$icons/icon-$size.png"
  done
}

build() {
  install_missing "${web_packages[@]}"
  web_libs_ensure
  native_assets
  # CMake keeps what pkg-config found: a tree configured with another cache starts afresh.
  local fresh=() stamp="$web_build/web-libs-prefix.txt"
  if [ -f "$web_build/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$prefix" ]; then
    fresh=(--fresh)
  fi
  EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig" emcmake cmake "${fresh[@]}" -S "$root" -B "$web_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-msimd128 -DCMAKE_CXX_FLAGS=-msimd128 -DCRUSTLING_ART=OFF -DCRUSTLING_TESTS=OFF -DCRUSTLING_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCRUSTLING_ASSETS_DIR="$assets" -DCRUSTLING_WEB_ICONS_DIR="$icons" "$@"
  echo "$prefix" >"$stamp"
  cmake --build "$web_build" -j "$jobs"
}

serve() {
  local site="$web_build/site"
  [ -d "$site" ] || {
    echo "web: nothing to serve yet; run scripts/web.sh build" >&2
    exit 1
  }
  exec /usr/bin/python3 -m http.server "${PORT:-8080}" --bind 127.0.0.1 --directory "$site"
}

case "${1:-}" in
  build) shift && build "$@" ;;
  serve) serve ;;
  *)
    echo "usage: scripts/web.sh build [cmake args...] | serve" >&2
    exit 2
    ;;
esac
