# The one start-up of every real-window check. Sourced by the check, then
#
#   xvfb_start NAME SCRIPT ARGS...
#
# runs SCRIPT again as `bash SCRIPT --inside ARGS...` on a fresh Xvfb screen of
# 1280x1024 (xvfb-run picks a free display), with SDL on X11 and silent audio,
# and never returns. NAME prefixes the complaint when a tool is missing.

xvfb_start() {
  local name="$1" script="$2"
  shift 2
  local tool
  for tool in xvfb-run xdotool xauth; do
    command -v "$tool" > /dev/null || { echo "$name: $tool is not installed" >&2; exit 1; }
  done
  exec xvfb-run -a -s "-screen 0 1280x1024x24" \
    env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 bash "$script" --inside "$@"
}
