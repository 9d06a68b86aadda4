#!/usr/bin/env bash
# What a window costs the app beyond a bare SDL2 + OpenGL window
# (build/default/bench/bare_window), both drawn off-screen:
#   start-up: the median of N pairs (default 10) of runs to the first frame shown,
#             in wall-clock and in CPU time;
#   memory:   peak resident size of each game scene over 300 frames, against the bare
#             window's, and against the bare window drawing a textured quad (`bare_window N
#             quads`, the least any scene draws: what the GL driver costs for drawing at all).
# Usage: bench/windowed_costs.sh [build dir] [pairs]
set -euo pipefail
build=${1:-build/default}
pairs=${2:-10}
app="$build/app/collection"
bare="$build/bench/bare_window"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

ms() { date +%s%N; }
median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# CPU time (user + system, ms) of one run, which a loaded machine disturbs less than the wall clock.
cpu() { /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | tail -1 | awk '{printf "%d", ($1 + $2) * 1000}'; }

bareTimes=() appTimes=() bareCpu=() appCpu=()
for ((i = 0; i < pairs; ++i)); do
  t0=$(ms); "$bare" 1 >/dev/null 2>&1; t1=$(ms)
  "$app" --frames 1 --data-dir "$data" >/dev/null 2>&1; t2=$(ms)
  bareTimes+=($(((t1 - t0) / 1000000))) appTimes+=($(((t2 - t1) / 1000000)))
  bareCpu+=($(cpu "$bare" 1)) appCpu+=($(cpu "$app" --frames 1 --data-dir "$data"))
done
bareMs=$(printf '%s\n' "${bareTimes[@]}" | median)
appMs=$(printf '%s\n' "${appTimes[@]}" | median)
echo "start-up to the first frame: bare window ${bareMs} ms, app ${appMs} ms, ratio $(awk -v a="$appMs" -v b="$bareMs" 'BEGIN {printf "%.2f", a / b}') (median of $pairs pairs)"
bareCpuMs=$(printf '%s\n' "${bareCpu[@]}" | median)
appCpuMs=$(printf '%s\n' "${appCpu[@]}" | median)
echo "the same in CPU time: bare window ${bareCpuMs} ms, app ${appCpuMs} ms, ratio $(awk -v a="$appCpuMs" -v b="$bareCpuMs" 'BEGIN {printf "%.2f", a / b}')"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
# Peak memory moves by a few MB from run to run: the median of three.
peak3() { for _ in 1 2 3; do peak "$@"; echo; done | grep . | median | cut -d. -f1; }
bareKb=$(peak3 "$bare" 300)
quadsKb=$(peak3 "$bare" 300 quads)
echo "peak memory: bare window $((bareKb / 1024)) MB, the bare window drawing a textured quad $((quadsKb / 1024)) MB"
for scene in MainMenuGame _GameScene scene_Vordle Game OneSceneOnly CharacterKitDemo; do
  kb=$(peak3 "$app" --scene "$scene" --frames 300 --data-dir "$data")
  echo "peak memory: $scene $((kb / 1024)) MB, $(((kb - bareKb) / 1024)) MB over the bare window, $(((kb - quadsKb) / 1024)) MB over it drawing a quad"
done
