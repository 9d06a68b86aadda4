#!/usr/bin/env bash
# Frames a second of the window drawn unpaced (`collection --unpaced`) on one
# core, off-screen with Mesa's software renderer on the calling thread: the
# character kit's demo while moving, the race from PLAY on the main menu
# through the search into a race with runners, and the race's main menu. Each run's figure is of its
# second half (past the scene load); printed is the median of the runs.
# Usage: bench/windowed_fps.sh [build dir] [runs] [core]
set -euo pipefail
build=${1:-build/default}
runs=${2:-5}
core=${3:-$(($(nproc) - 1))}
here=$(cd "$(dirname "$0")" && pwd)
app="$build/app/collection"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

median() { sort -n | awk '{v[NR]=$1} END {print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

# name scene frames script
measure() {
  local name=$1 scene=$2 frames=$3 script=$4 fps=() cpu=() line
  for ((i = 0; i < runs; ++i)); do
    rm -rf "${data:?}"/*
    line=$(taskset -c "$core" "$app" --unpaced --seed 7 --scene "$scene" --frames "$frames" \
             --input-script "$script" --data-dir "$data" 2>/dev/null | grep '^unpaced window')
    fps+=($(sed -E 's/.*: ([0-9.]+) frames a second.*/\1/' <<<"$line"))
    cpu+=($(sed -E 's/.*, ([0-9.]+) ms of CPU a frame.*/\1/' <<<"$line"))
  done
  echo "$name: $(printf '%s\n' "${fps[@]}" | median) frames a second, $(printf '%s\n' "${cpu[@]}" | median) ms of CPU a frame" \
       "(median of $runs runs on core $core; runs: ${fps[*]} fps)"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "character kit, moving" CharacterKitDemo 2400 "$here/scripts/kit_moving.txt"
measure "race, racing" Game 1500 "$here/scripts/race_running.txt"
measure "race, main menu" Game 800 "$here/scripts/race_menu.txt"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
