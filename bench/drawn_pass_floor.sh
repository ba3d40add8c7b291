#!/usr/bin/env bash
# drawn_pass_floor.sh [--check] BENCH: the game's drawn pass against its floor, one copy of a
# whole 640 x 480 picture, each timed beside the other pass by pass (drawn_pass_bench.cpp's
# BM_DrawnPassOverCopyFloor), five times; prints each run's ratio and their median. With
# --check, exit 1 unless the median is at most the goal, 1.3.
set -euo pipefail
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
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
echo "median ratio: $median (goal: at most $goal)"
if ((check)); then
  if awk -v r="$median" -v goal="$goal" 'BEGIN { exit !(r <= goal) }'; then
    echo "drawn pass: within the goal (at most $goal x one copy of the whole picture)"
  else
    echo "drawn pass: over the goal of $goal x one copy of the whole picture" >&2
    exit 1
  fi
fi
