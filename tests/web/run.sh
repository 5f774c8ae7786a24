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
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cd "$here"
if (($#)); then
  exec /usr/bin/python3 -m unittest -v "$@"
fi
exec /usr/bin/python3 -m unittest discover -v -s "$here" -p 'test_*.py'
