#!/usr/bin/env bash
# Remakes the game screenshots under docs/ with the headless runner, from the input scripts in
# this folder. With --plan it first searches a new route through stage 1 (needed after a change
# to the stages, the hero's sheet or the enemies' behaviour) and rewrites route_stage1.txt; with
# --routes it plays the route through every stage and each stage's replay instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD:-$root/build/debug}"
sim="$build/tessera-sim"
data="$build/data"
[ -x "$sim" ] || { echo "build tessera-sim first: cmake --preset debug && cmake --build --preset debug" >&2; exit 1; }

# the game's own sources with this system's files (each system's have their own names)
srcs=()
for d in view shell datafiles characters combat stages menus core platform platform/recording; do
  for f in "$root"/src/$d/*.cpp; do case "$f" in *_windows.cpp|*_web.cpp) ;; *) srcs+=("$f") ;; esac; done
done

# the platform reads packs with minizip
zip="$(pkg-config --cflags --libs minizip) -lz"

if [ "${1:-}" = "--plan" ]; then
  planner="$build/plan_route"
  c++ -std=c++20 -O2 -I"$root/src" "$here/plan_route.cpp" "${srcs[@]}" $zip -o "$planner"
  "$planner" "$data" "$here/route_stage1.txt"
fi

# --routes: the route through every stage (route_all_stages.txt), made by robust_route.cpp on
# seeds 1 to 100 at once so that it holds at other seeds too, and each stage's replay
# (replays/stageN/to_the_door.txt; the last room's, which has no door, a walk to its letters),
# played by the practised player of tests/data/newcomer.h.
if [ "${1:-}" = "--routes" ]; then
  robust="$build/robust_route"
  c++ -std=c++20 -O2 -I"$root/src" "$here/robust_route.cpp" "$root/tests/data/newcomer.cpp" "${srcs[@]}" $zip -o "$robust"
  "$robust" "$data" "$here/route_all_stages.txt" 1 100
  maker="$build/make_routes"
  c++ -std=c++20 -O2 -I"$root/src" "$here/make_routes.cpp" "$root/tests/data/newcomer.cpp" "${srcs[@]}" $zip -o "$maker"
  # the same as a replay, which the window plays at its own seed: tessera --replay FILE
  "$sim" --data "$data" --input "$here/route_all_stages.txt" --no-render --save-replay "$here/route_all_stages_replay.txt"
  tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
  last=$(sed -n 's/^StageNumber=\([0-9]\)$/\1/p' "$root/tools/sheets/stages.txt" | tail -1)
  rm -f "$root"/replays/stage*/*.txt
  for n in $(sed -n 's/^StageNumber=\([0-9]\)$/\1/p' "$root/tools/sheets/stages.txt"); do
    mkdir -p "$root/replays/stage$n"
    "$maker" "$data" stage "$n" "$tmp/stage$n.txt"
    out="$root/replays/stage$n/to_the_door.txt"
    if [ "$n" = "$last" ]; then out="$root/replays/stage$n/the_end.txt"; fi
    "$sim" --data "$data" --stage "$n" --input "$tmp/stage$n.txt" --no-render --save-replay "$out"
    echo "wrote ${out#$root/}"
  done
  # a picture of each stage a third of the way through its replay, and of the route's end
  mkdir -p "$root/docs/screenshots"
  for r in "$root"/replays/stage*/*.txt; do
    n=$(basename "$(dirname "$r")")
    passes=$(sed -n 's/^# passes: //p' "$r")
    "$sim" --data "$data" --replay "$r" --screenshot "$((passes * 35 / 100)):$root/docs/screenshots/$n.png" >/dev/null
  done
  passes=$(grep -v '^#' "$here/route_all_stages.txt" | awk '{ n += $1 } END { print n }')
  "$sim" --data "$data" --input "$here/route_all_stages.txt" --screenshot "$((passes - 5)):$root/docs/screenshots/the_end.png" >/dev/null
  echo "wrote docs/screenshots/stage*.png and the_end.png"
  exit 0
fi

route="$here/route_stage1.txt"
warden=$(sed -n 's/^# shot warden \([0-9]*\)$/\1/p' "$route")
stage2=$(sed -n 's/^# shot stage2 \([0-9]*\)$/\1/p' "$route")
"$sim" --data "$data" --input "$route" \
  --screenshot "$warden:$root/docs/boss.png" --screenshot "$stage2:$root/docs/stage2.png"
echo "wrote docs/boss.png (pass $warden) and docs/stage2.png (pass $stage2)"
