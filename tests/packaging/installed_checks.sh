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

  # The art set, every file the build made; the font is a link to the system's, without
  # the licence of the build's copy.
  diff <(cd "$build_assets" && find . -type f ! -name '.*' ! -name timerfont-LICENSE.txt | sort) \
       <(cd "$share/crustling/assets" && find . ! -type d | sort) >&2 ||
    fail "the installed art set differs from the build's"
  local font=$share/crustling/assets/timerfont.ttf system_font
  system_font=$(dpkg -L fonts-comfortaa | grep '/Comfortaa-Bold\.ttf$')
  # Absolute from any prefix; relative within the package's /usr, as Debian wants.
  local target
  target=$(readlink "$font") || fail "the installed font is not a link"
  case "$target" in
    /*) [ "$target" = "$system_font" ] ;;
    *) [ "/usr/$(realpath -m --relative-to="$root" "$(dirname "$font")/$target")" = "$system_font" ] ;;
  esac || fail "the installed font links to $target, not to $system_font"

  local desktop
  desktop=$(ls "$share"/applications/*.desktop)
  [ -f "$desktop" ] || fail "no menu entry"
  desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
  local icon exec
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  exec=$(sed -n 's/^Exec=//p' "$desktop")
  [ "$exec" = "$(basename "$program")" ] || fail "the menu entry runs '$exec'"
  # The window's class, so that a dock matches the window to the entry.
  [ "$(sed -n 's/^StartupWMClass=//p' "$desktop")" = crustling ] || fail "the menu entry has no StartupWMClass=crustling"

  local size png
  for size in "$@"; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    [ -f "$png" ] || fail "no ${size}x${size} icon for Icon=$icon"
    [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
  done

  local metainfo
  metainfo=$(ls "$share"/metainfo/*.metainfo.xml)
  appstream-util validate --nonet "$metainfo" || fail "appstream-util: $metainfo"
  appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli: $metainfo"
  local id
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] && [ "$(basename "$desktop")" = "$id.desktop" ] ||
    fail "the metainfo and the menu entry are not named for the id $id"
  grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
  # Every attribute of OARS 1.1 is rated.
  [ "$(grep -c '<content_attribute id="[a-z-]*">none</content_attribute>' "$metainfo")" = 28 ] ||
    fail "the metainfo does not rate all 28 attributes of OARS 1.1"
  # The releases are NEWS's, the newest the program's own version.
  local newest
  newest=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -1)
  [ "crustling $newest" = "$("$program" --version)" ] || fail "the newest release $newest is not the program's"
  [ "$(grep -c '<release ' "$metainfo")" = "$(grep -c '^Crustling [0-9]' "$source/NEWS")" ] ||
    fail "the metainfo's releases are not NEWS's"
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

# check_config PROGRAM CONF SOURCE_DIR WORK
# The installed example config is the source's; the installed program reads it without a
# problem, as it is (changing nothing) and with every setting taken in.
check_config() {
  local program=$1 conf=$2 source=$3 work=$4
  [ -f "$conf" ] || fail "no example config at $conf"
  cmp "$conf" "$source/packaging/crustling.conf" || fail "$conf is not packaging/crustling.conf"
  sed 's/^# \([a-z-]* = \)/\1/' "$conf" > "$work/uncommented.conf"
  local file out
  for file in "$conf" "$work/uncommented.conf"; do
    out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CRUSTLING_SYSTEM_CONFIG="$file" \
          XDG_CONFIG_HOME="$work/no-config" "$program" --nosound --frames 5 --data-dir "$work/config-data" 2>&1) ||
      fail "$program with $file: $out"
    ! grep -F "$file" <<<"$out" || fail "$file has lines the program cannot use"
  done
}
