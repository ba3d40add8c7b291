#!/usr/bin/env bash
# drawn_pass_callgrind.sh [--check] BENCH [PASSES]: instruction counts of the game's drawn pass
# and of the bare SDL loop drawing the same frame (drawn_pass_bench.cpp), per pass, and their
# ratio. With --check, exit 1 unless the ratio is at most the goal, 0.2.
# Installs valgrind (Debian package) when it is missing.
set -euo pipefail
goal=0.2
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
bench=${1:?usage: drawn_pass_callgrind.sh [--check] BENCH [PASSES]}; passes=${2:-1200}
if ! command -v valgrind >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y valgrind
fi
out=$(mktemp -d)
trap 'rm -r "$out"' EXIT
TESSERA_BENCH_PASSES=$passes valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
  "$bench" --benchmark_filter=BM_DrawnPassOverBareSdl >/dev/null 2>"$out/log"
callgrind_annotate --inclusive=yes "$out/cg" >"$out/annotated"
count() { grep -m1 "$1" "$out/annotated" | awk '{gsub(",", "", $1); print $1}'; }
game=$(count 'timedGamePass')
bare=$(count 'timedBareFrame')
awk -v g="$game" -v b="$bare" -v n="$passes" 'BEGIN {
  printf "game drawn pass: %.0f instructions\nbare SDL frame:  %.0f instructions\nratio: %.3f\n", g / n, b / n, g / b }'
if ((check)); then
  if awk -v g="$game" -v b="$bare" -v goal="$goal" 'BEGIN { exit !(g / b <= goal) }'; then
    echo "drawn pass: within the goal (at most $goal x the bare SDL loop in instructions)"
  else
    echo "drawn pass: over the goal of $goal x the bare SDL loop in instructions" >&2
    exit 1
  fi
fi
