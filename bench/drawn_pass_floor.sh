#!/usr/bin/env bash
# drawn_pass_floor.sh [--check] BENCH: the game's drawn pass against its floor, one copy of a
# whole 640 x 480 picture, each timed beside the other pass by pass (drawn_pass_bench.cpp's
# BM_DrawnPassOverCopyFloor), five times; prints each run's ratio and their median. With
# --check, exit 1 unless the median is at most the goal, 1.3. The passes are those of
# bench/play_script.txt, or of the input script TESSERA_BENCH_SCRIPT names (for one whose camera
# moves in most passes, docs/scripts/route_stage1.txt).
set -euo pipefail
source "$(dirname "$0")/median_goal.sh"
goal=1.3
runs=5
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
bench=${1:?usage: drawn_pass_floor.sh [--check] BENCH}
ratios=()
for ((i = 0; i < runs; ++i)); do
  report=$("$bench" --benchmark_filter='^BM_DrawnPassOverCopyFloor' 2>/dev/null)
  line=$(grep 'BM_DrawnPassOverCopyFloor' <<<"$report" || true)
  ratio=$(sed -n 's/.*ratio=\([0-9.]*\).*/\1/p' <<<"$line")
  [[ -n $ratio ]] || { echo "drawn_pass_floor: no ratio in the benchmark's report" >&2; exit 2; }
  echo "$line"
  ratios+=("$ratio")
done
median_goal "drawn pass" "one copy of the whole picture" "$goal" "$check" "${ratios[@]}"
