#!/usr/bin/env bash
# `cmake --install` into a throwaway prefix: every part in its place and valid, and the
# installed program running on the installed art.
# Usage: install_check.sh BUILD_DIR BINDIR BUILD_ASSETS SOURCE_DIR ICON_SIZES...
set -euo pipefail
build=$1 bindir=$2 build_assets=$3 source=$4
shift 4
. "$(dirname "$0")/installed_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_files "$work/prefix" "$bindir" "$build_assets" "$source" "$@"
check_run "$work/prefix/$bindir/crustling" "$work/prefix/share/crustling/assets" "$work"
# Outside /usr the example config goes beside the docs, to be copied to /etc.
check_config "$work/prefix/$bindir/crustling" "$work/prefix/share/doc/crustling/crustling.conf" "$source" "$work"
echo "install check passed"
