# Helpers for playing a level in the real window with xdotool; sourced by the
# levels' window_play.sh once the program runs. Needs $wid (the window), $data
# (the writable folder) and $out (where screenshots go).

fail() { echo "window_play: $*" >&2; cat "$data/log" >&2 || true; exit 1; }

# Design units (origin bottom left) to window pixels of the 1024x768 window.
px() { printf '%.0f %.0f' "$1" "$(echo "768 - $2" | bc)"; }
at() { xdotool mousemove --window "$wid" $(px "$1" "$2"); }
tap() { at "$1" "$2"; xdotool mousedown 1; sleep 0.05; xdotool mouseup 1; }
drag() {  # x1 y1 x2 y2
  at "$1" "$2"; xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    at "$(echo "$1 + ($3 - $1) * $i / 8" | bc -l)" "$(echo "$2 + ($4 - $2) * $i / 8" | bc -l)"
    sleep 0.03
  done
  xdotool mouseup 1
}

# The window's F12 screenshot, moved to $out/$1.
screenshot() {
  local shot="$data/crustling-window.png"
  rm -f "$shot"
  xdotool key F12
  for _ in $(seq 100); do [ -s "$shot" ] && break; sleep 0.1; done
  [ -s "$shot" ] || fail "no screenshot"
  mv "$shot" "$out/$1"
}

# settings.xml in $data with levels 1 to N unlocked.
unlock_levels() {
  {
    echo '<?xml version="1.0"?>'
    echo '<settings>'
    for ((n = 1; n <= $1; n++)); do echo "  <bool key=\"Level_Compelet_$n\">true</bool>"; done
    echo '</settings>'
  } > "$data/settings.xml"
}

# Starts $program in its window on $assets and $data with ARGS, away from
# the machine's config files; sets $pid and $wid.
launch_game() {
  XDG_CONFIG_HOME="$data/config" CRUSTLING_SYSTEM_CONFIG="$data/system.conf" \
    "$program" --assets "$assets" --data-dir "$data" "$@" > "$data/log" 2>&1 &
  pid=$!
  wid="$(timeout 30 xdotool search --sync --name '^Crustling$' | head -1)" || fail "no window"
  xdotool mousemove --window "$wid" 900 700
}

# Whether the run stored level N's unlock flag.
unlocked() { grep "Level_Compelet_$1" "$data/settings.xml" | grep -q true; }
