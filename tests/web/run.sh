#!/usr/bin/env bash
# Runs the browser tests against build-web/site/ (scripts/web.sh build) in headless
# Chromium, driven through the DevTools protocol; the replay test also runs the
# desktop program (build/crustling, CRUSTLING_NATIVE=... for another).
# Usage: tests/web/run.sh [TEST...]   e.g. tests/web/run.sh test_storage.OfflineTest
# $CHROMIUM names the browser when it is not `chromium` on PATH.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

packages=(python3-websocket python3-pil)
[ -n "${CHROMIUM:-}" ] || packages+=(chromium)
# shellcheck source=scripts/install-missing.sh
source "$here/../../scripts/install-missing.sh"
install_missing "${packages[@]}"

cd "$here"
if (($#)); then
  exec /usr/bin/python3 -m unittest -v "$@"
fi
exec /usr/bin/python3 -m unittest discover -v -s "$here" -p 'test_*.py'
