#!/usr/bin/env bash
# catalogue_check.sh SOURCE_DIR CMAKE "XGETTEXT_ARGS" "SOURCES" DESKTOP_IN METAINFO_IN ITS
# Every language of po/LINGUAS: msgfmt -c passes and every message is
# translated, none fuzzy; po/crustling.pot holds the sources' texts; and the
# build's compile step refuses broken copies.
set -euo pipefail
src="$1" cmake="$2" xargs="$3" sources="$4" desktop="$5" metainfo="$6" its="$7"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mapfile -t langs < <(grep -v '^#' "$src/po/LINGUAS" | grep .)
[ "${#langs[@]}" -ge 8 ] || fail "only ${#langs[@]} languages in LINGUAS"
for lang in "${langs[@]}"; do
  po="$src/po/$lang.po"
  [ -f "$po" ] || { fail "$lang: no $po"; continue; }
  msgfmt -c -o /dev/null "$po" 2>"$work/err" || fail "$lang: msgfmt -c: $(cat "$work/err")"
  # "N translated messages." alone: none fuzzy, none untranslated.
  stats="$(LC_ALL=C msgfmt --statistics -o /dev/null "$po" 2>&1)"
  [[ "$stats" =~ ^[0-9]+\ translated\ messages?\.$ ]] || fail "$lang: $stats"
  grep -q "^\"Language: $lang\\\\n\"" "$po" || fail "$lang: its header names another language"
  # Every message of the template is in the catalogue, and no other.
  msgcmp "$po" "$src/po/crustling.pot" 2>"$work/err" || fail "$lang: differs from the template: $(cat "$work/err")"
done

# The template against what xgettext finds in the sources now.
(cd "$src" && eval xgettext $xargs -o "$work/now.pot" $sources &&
  xgettext --join-existing --language=Desktop -o "$work/now.pot" "$desktop" &&
  xgettext --join-existing --its="$its" -o "$work/now.pot" "$metainfo")
extract() { msgattrib --no-location --no-wrap --sort-output "$1" | grep -E '^(msgctxt|msgid|msgid_plural) '; }
if ! diff <(extract "$src/po/crustling.pot") <(extract "$work/now.pot") >"$work/diff"; then
  fail "po/crustling.pot is out of date (build the crustling_pot target):"; cat "$work/diff"
fi

# Broken copies: a format that lost its argument, and a string left open.
cp "$src/po/fr.po" "$work/format.po"
perl -0pi -e 's/(msgid "%s needs a value"\nmsgstr ")[^"]*"/${1}il manque une valeur"/' "$work/format.po"
grep -q 'il manque une valeur' "$work/format.po" || fail "could not plant the format fault"
cp "$src/po/fr.po" "$work/syntax.po"
perl -0pi -e 's/msgstr "Oui"/msgstr "Oui/' "$work/syntax.po"
for broken in format syntax; do
  if "$cmake" -DPO="$work/$broken.po" -DMO="$work/out/$broken.mo" -P "$src/po/compile_po.cmake" >"$work/log" 2>&1; then
    fail "the compile step took the broken ($broken) catalogue"
  fi
  [ ! -e "$work/out/$broken.mo" ] || fail "a broken ($broken) catalogue left a .mo behind"
done
# And the good one it compiles.
"$cmake" -DPO="$src/po/fr.po" -DMO="$work/out/fr.mo" -P "$src/po/compile_po.cmake" || fail "fr.po did not compile"

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "catalogues: ${#langs[@]} languages complete and up to date; broken copies refused"
