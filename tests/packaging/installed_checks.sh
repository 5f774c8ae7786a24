# Checks shared by the install and package tests (sourced, not run).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A PNG's width and height, from its header.
png_size() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "${w}x${h}"
}

# check_files ROOT BINDIR BUILD_ASSETS SOURCE_DIR ICON_SIZES...
# Every part under ROOT (a prefix) where Debian keeps it, each one valid.
check_files() {
  local root=$1 bindir=$2 build_assets=$3 source=$4
  shift 4
  local program=$root/$bindir/crustling share=$root/share
  [ -x "$program" ] || fail "no program at $program"

  # The art set, every file the build made.
  diff <(cd "$build_assets" && find . -type f ! -name '.*' | sort) \
       <(cd "$share/crustling/assets" && find . -type f | sort) >&2 ||
    fail "the installed art set differs from the build's"

  local desktop=$share/applications/crustling.desktop
  [ -f "$desktop" ] || fail "no menu entry"
  desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
  local icon exec
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  exec=$(sed -n 's/^Exec=//p' "$desktop")
  [ "$exec" = "$(basename "$program")" ] || fail "the menu entry runs '$exec'"

  local size png
  for size in "$@"; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon for Icon=$icon"
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
  done

  local metainfo
  metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
  appstream-util validate-relax --nonet "$metainfo" || fail "appstream-util: $metainfo"
  grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
  # Each screenshot is a picture of docs/screens, of the size the metainfo gives.
  local shots=0 w h url shot
  while read -r w h url; do
    shot=$source/docs/screens/$(basename "$url")
    [ -f "$shot" ] || fail "the metainfo names a missing screenshot $url"
    [ "$(png_size "$shot")" = "${w}x${h}" ] || fail "$shot is $(png_size "$shot"), the metainfo says ${w}x${h}"
    shots=$((shots + 1))
  done < <(sed -n 's:.*<image [^>]*width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*:\1 \2 \3:p' "$metainfo")
  [ "$shots" -gt 0 ] || fail "the metainfo names no screenshot"

  # Every language: its catalogue, its pictures with words, the menu entry's and the metainfo's words.
  grep -q '<translation type="gettext">crustling</translation>' "$metainfo" ||
    fail "the metainfo does not name its catalogues"
  local lang
  for lang in $(grep -v '^#' "$source/po/LINGUAS"); do
    [ -f "$share/locale/$lang/LC_MESSAGES/crustling.mo" ] || fail "no $lang catalogue under share/locale"
    [ -d "$share/crustling/assets/locale/$lang" ] || fail "no $lang pictures"
    grep -q "^Name\[$lang\]=." "$desktop" || fail "the menu entry has no $lang name"
    grep -q "^Comment\[$lang\]=." "$desktop" || fail "the menu entry has no $lang comment"
    grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no $lang summary"
    grep -q "<p xml:lang=\"$lang\">" "$metainfo" || fail "the metainfo has no $lang description"
  done
  # The installed program finds them beside it, in ../share/locale.
  env -u LANGUAGE -u LANG -u LC_MESSAGES LC_ALL=C "$program" --lang fr --help | grep -q '^Utilisation' ||
    fail "the installed program does not speak French with --lang fr"

  # The man page lists every option --help gives.
  local man=$share/man/man6/crustling.6.gz option
  [ -f "$man" ] || fail "no man page"
  local page
  page=$(gzip -dc "$man" | sed 's/\\-/-/g')
  for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$page" || fail "the man page lacks $option"
  done
}

# check_run PROGRAM ASSETS WORK
# The installed program runs headless with no option naming its art, and the art it
# reads is ASSETS: a picture taken out of ASSETS is missed.
check_run() {
  local program=$1 assets=$2 work=$3
  local log=$work/run.log
  "$program" --headless --frames 60 --data-dir "$work/data" 2>"$log" || {
    cat "$log" >&2
    fail "$program --headless --frames 60 failed"
  }
  grep -q "picture: missing" "$log" && fail "a picture is missing: $(grep 'picture: missing' "$log")"

  local probe=main_screenbg.png
  mv "$assets/$probe" "$work/$probe"
  local code=0
  "$program" --headless --frames 60 --data-dir "$work/data2" 2>"$log" || code=$?
  mv "$work/$probe" "$assets/$probe"
  # The start check names the missing picture and stops with 4.
  [ "$code" -eq 4 ] && grep -q "$probe is missing" "$log" || fail "the program did not read its art from $assets"
}
