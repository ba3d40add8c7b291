#!/usr/bin/env bash
# Remakes the game screenshots under docs/ with the headless runner, from the input scripts in
# this folder. With --plan it first searches a new route through stage 1 (needed after a change
# to the stages, the hero's sheet or the enemies' behaviour) and rewrites route_stage1.txt.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${BUILD:-$root/build/debug}"
sim="$build/tessera-sim"
data="$build/data"
[ -x "$sim" ] || { echo "build tessera-sim first: cmake --preset debug && cmake --build --preset debug" >&2; exit 1; }

if [ "${1:-}" = "--plan" ]; then
  planner="$build/plan_route"
  srcs=()
  for d in shell datafiles characters combat stages menus platform platform/recording; do srcs+=("$root"/src/$d/*.cpp); done
  c++ -std=c++20 -O2 -I"$root/src" "$here/plan_route.cpp" "${srcs[@]}" -o "$planner"
  "$planner" "$data" "$here/route_stage1.txt"
fi

route="$here/route_stage1.txt"
warden=$(sed -n 's/^# shot warden \([0-9]*\)$/\1/p' "$route")
stage2=$(sed -n 's/^# shot stage2 \([0-9]*\)$/\1/p' "$route")
"$sim" --data "$data" --input "$route" \
  --screenshot "$warden:$root/docs/boss.png" --screenshot "$stage2:$root/docs/stage2.png"
echo "wrote docs/boss.png (pass $warden) and docs/stage2.png (pass $stage2)"
