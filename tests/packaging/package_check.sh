#!/usr/bin/env bash
# The Debian package made by CPack: its fields (Depends from shlibdeps), its files,
# lintian, and the program run from a clean root the package was installed into.
# Usage: package_check.sh BUILD_DIR BINDIR BUILD_ASSETS SOURCE_DIR ICON_SIZES...
set -euo pipefail
build=$1 bindir=$2 build_assets=$3 source=$4
shift 4
. "$(dirname "$0")/installed_checks.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" || {
  cat "$work/cpack.log" >&2
  fail "cpack"
}
deb=$(ls "$work"/out/*.deb)

[ "$(dpkg-deb -f "$deb" Package)" = crustling ] || fail "the package is not called crustling"
listing=$(dpkg-deb -c "$deb")
grep -q " \./usr/$bindir/crustling$" <<<"$listing" || fail "no usr/$bindir/crustling in the package"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "no Depends"
# The package names alone, one a line.
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')

# A clean root: an empty dpkg database and nothing else.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# Its dependencies are not in this root: the program runs on the host's libraries.
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" >"$work/dpkg.log" 2>&1 || {
  cat "$work/dpkg.log" >&2
  fail "dpkg could not install the package into $root"
}
status=$(dpkg --root="$root" -s crustling)
grep -q "^Status: install ok installed" <<<"$status" || fail "dpkg does not list it as installed"

# Each library the installed program needs comes from a package that Depends names.
program=$root/usr/$bindir/crustling
known=$(ldconfig -p)
for lib in $(objdump -p "$program" | awk '/NEEDED/ {print $2}'); do
  path=$(awk -v l="$lib" '$1 == l && !p {p = $NF} END {print p}' <<<"$known")
  owner=$( (dpkg -S "$path" || dpkg -S "$(readlink -f "$path")" || dpkg -S "/usr$path") 2>/dev/null |
          awk -F: 'NR == 1 {print $1}')
  [ -n "$owner" ] || fail "no package owns $lib ($path)"
  grep -qxF "$owner" <<<"$depends_names" || fail "Depends lacks $owner (for $lib): $depends"
done

grep -qxF fonts-comfortaa <<<"$depends_names" || fail "Depends lacks fonts-comfortaa (the font is a link to it)"

check_files "$root/usr" "$bindir" "$build_assets" "$source" "$@"
check_run "$program" "$root/usr/share/crustling/assets" "$work"
# The system's config file, a conffile.
check_config "$program" "$root/etc/crustling.conf" "$source" "$work"
[ "$(dpkg-deb -I "$deb" conffiles)" = /etc/crustling.conf ] || fail "/etc/crustling.conf is not a conffile"

if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" || fail "lintian"
fi
echo "package check passed"
