#!/usr/bin/env bash
# drawn_pass_callgrind.sh BENCH [PASSES]: instruction counts of the game's drawn pass and of the
# bare SDL loop drawing the same frame (drawn_pass_bench.cpp), per pass, and their ratio.
# Installs valgrind (Debian package) when it is missing.
set -euo pipefail
bench=$1; passes=${2:-1200}
if ! command -v valgrind >/dev/null; then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get update && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y valgrind
fi
out=$(mktemp -d)
TESSERA_BENCH_PASSES=$passes valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
  "$bench" --benchmark_filter=BM_DrawnPassOverBareSdl >/dev/null 2>"$out/log"
callgrind_annotate --inclusive=yes "$out/cg" >"$out/annotated"
count() { grep -m1 "$1" "$out/annotated" | awk '{gsub(",", "", $1); print $1}'; }
game=$(count 'timedGamePass')
bare=$(count 'timedBareFrame')
awk -v g="$game" -v b="$bare" -v n="$passes" 'BEGIN {
  printf "game drawn pass: %.0f instructions\nbare SDL frame:  %.0f instructions\nratio: %.3f\n", g / n, b / n, g / b }'
rm -r "$out"
