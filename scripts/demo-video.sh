#!/usr/bin/env bash
# Turns a headless autoplay of the whole game into a short video with its
# sound: the program draws a frame every 1/FPS s and writes down its sounds;
# ffmpeg (Debian's, run as a program) lays the sounds at their times and
# encodes the lot.
#
#   scripts/demo-video.sh [--program build/crustling] [--fps 15] [--seed 7] [--out crustling-demo.mp4]
#                         [--poster FILE.png] [--print-command]
#
# --poster also keeps one frame (the decorated pizza); --print-command only
# plays the run and prints the ffmpeg command and its filter graph, so it
# works without ffmpeg.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$root/build/crustling" fps=15 seed=7 out="crustling-demo.mp4" poster="" print=0
while (($#)); do
  case "$1" in
    --program) program="$2"; shift 2 ;;
    --fps) fps="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --poster) poster="$2"; shift 2 ;;
    --print-command) print=1; shift ;;
    *) echo "demo-video: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ "$fps" =~ ^[0-9]+$ ]] && ((fps >= 1 && fps <= 60)) || { echo "demo-video: --fps takes 1 to 60" >&2; exit 2; }
[ -x "$program" ] || { echo "demo-video: no program at $program (build it with scripts/setup.sh build)" >&2; exit 1; }
command -v python3 > /dev/null || { echo "demo-video: python3 is needed to lay out the sounds" >&2; exit 1; }
if ((!print)) && ! command -v ffmpeg > /dev/null; then
  echo "demo-video: ffmpeg is not installed (on Debian: sudo apt-get install ffmpeg)" >&2
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/frames" "$work/data"

# A shot every frame for up to ten minutes; the run ends long before and the rest never happen.
python3 - "$fps" "$work" > "$work/shots.txt" <<'PY'
import sys
fps, work = int(sys.argv[1]), sys.argv[2]
for i in range(fps * 600):
    print(f"{i / fps:.6f} shot {work}/frames/{i + 1:06d}.png")
PY
echo "demo-video: playing the game headless (seed $seed, $fps frames a second)..."
"$program" --headless --autoplay --seed "$seed" --data-dir "$work/data" --script "$work/shots.txt" \
  --dump-at-end "$work/end.json" > "$work/log" 2>&1 || { tail -5 "$work/log" >&2; exit 1; }
frames=$(find "$work/frames" -name '*.png' | wc -l)
echo "demo-video: $frames frames"

assets="$(dirname "$program")/assets"
[ -d "$assets" ] || assets="$root/build/assets"
# The sounds of the run as ffmpeg inputs and one filter graph mixing them at their times.
python3 - "$work/end.json" "$assets" "$frames" "$fps" "$work" <<'PY'
import json, sys
dump, assets, frames, fps, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
length = frames / fps
events = json.load(open(dump))["sounds"]
music_gain = 0.2  # the game's music volume
uses = []  # (file, start, end, gain)
for i, e in enumerate(events):
    if e["event"] not in ("music", "play"):
        continue
    ends = ("music_stop", "music") if e["event"] == "music" else ("stop", "end")
    end = length
    for later in events[i + 1:]:
        same = e["event"] == "music" or later["id"] == e["id"]
        if same and later["event"] in ends:
            end = later["t"]
            break
    if end > e["t"]:
        uses.append((e["file"], e["t"], min(end, length), music_gain if e["event"] == "music" else 1.0))
files = sorted({u[0] for u in uses})
graph, mixed, taken = [], [], {f: 0 for f in files}
for k, f in enumerate(files):
    n = sum(1 for u in uses if u[0] == f)
    graph.append(f"[{k + 1}:a]asplit={n}" + "".join(f"[f{k}u{j}]" for j in range(n)))
for i, (f, start, end, gain) in enumerate(uses):
    k = files.index(f)
    graph.append(f"[f{k}u{taken[f]}]atrim=0:{end - start:.3f},volume={gain},adelay={round(start * 1000)}:all=1[s{i}]")
    taken[f] += 1
    mixed.append(f"[s{i}]")
graph.append("".join(mixed) + f"amix=inputs={len(mixed)}:normalize=0:dropout_transition=0,atrim=0:{length:.3f}[aout]")
open(f"{work}/graph.txt", "w").write(";\n".join(graph) + "\n")
# One argument a line; looping each file lets a looped effect last until its stop.
open(f"{work}/inputs.txt", "w").write("".join(f"-stream_loop\n-1\n-i\n{assets}/{f}\n" for f in files))
print(f"demo-video: {len(uses)} sounds from {len(files)} files over {length:.1f} s")
PY

cmd=(ffmpeg -hide_banner -loglevel error -y -framerate "$fps" -i "$work/frames/%06d.png")
mapfile -t more < "$work/inputs.txt"
cmd+=("${more[@]}")
cmd+=(-filter_complex_script "$work/graph.txt" -map 0:v -map "[aout]" -c:v libx264 -pix_fmt yuv420p
  -crf 28 -c:a aac -b:a 128k -shortest "$out")

if [ -n "$poster" ]; then
  # The decorated pizza: the frame just before level 6 opens.
  at=$(grep -o 'autoplay: [0-9.]* s: Level_6' "$work/log" | grep -o '[0-9.]*' | head -1)
  n=$(python3 -c "import sys; print(max(1, int((float(sys.argv[1]) - 0.6) * int(sys.argv[2]))))" "${at:-60}" "$fps")
  cp "$(printf '%s/frames/%06d.png' "$work" "$n")" "$poster"
  echo "demo-video: poster $poster"
fi
if ((print)); then
  printf '%q ' "${cmd[@]}"
  echo
  echo "--- $work/graph.txt:"
  head -5 "$work/graph.txt"
  echo "... ($(wc -l < "$work/graph.txt") lines)"
  exit 0
fi
"${cmd[@]}"
echo "demo-video: wrote $out"
