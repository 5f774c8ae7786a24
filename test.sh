#!/usr/bin/env bash
# Installs what is missing, builds two trees and runs every test in both: build/ with GCC,
# build-asan/ with clang under AddressSanitizer and UndefinedBehaviorSanitizer. Then makes
# the Debian package from a Release tree and runs lintian on it. Warnings are errors in all.
# Last, the browser build and its tests in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

jobs="$(nproc 2>/dev/null || echo 2)"
scripts/setup.sh build -DCRUSTLING_WERROR=ON
scripts/check-format.sh
scripts/check-layers.sh
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/setup.sh build-asan -DCRUSTLING_SANITIZE=ON -DCRUSTLING_BENCH=OFF -DCRUSTLING_WERROR=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
scripts/package.sh build-deb -DCRUSTLING_WERROR=ON
lintian --fail-on error,warning build-deb/*.deb
scripts/web.sh build
tests/web/run.sh
echo "All tests passed in both builds and in the browser; the package is build-deb/$(basename build-deb/*.deb)."
