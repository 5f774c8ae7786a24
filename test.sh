#!/usr/bin/env bash
# Installs what is missing, builds the normal and the sanitizer trees and runs every test in both.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"

jobs="$(nproc 2>/dev/null || echo 2)"
scripts/setup.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/setup.sh build-asan -DCRUSTLING_SANITIZE=ON -DCRUSTLING_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "All tests passed in both builds."
