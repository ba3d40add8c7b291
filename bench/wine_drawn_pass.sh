#!/usr/bin/env bash
# wine_drawn_pass.sh [--check] [WINDOWS_BUILD [NATIVE_BUILD]]: the Windows drawn pass under Wine
# against the native one. Both runners play bench/play_script.txt, drawn, for PASSES passes
# (default 40000) and for one pass, in turn, five times; a pass costs the difference in processor
# time (user and system) over the passes between, so start-up is left out and a busy machine's
# waits are not counted. Prints each round and the median ratio; with
# --check, exit 1 unless the median is at most the goal, 1.1.
# WINDOWS_BUILD defaults to build/windows (scripts/build-windows.sh), NATIVE_BUILD to
# build/release; Wine runs in the Windows build's own prefix, as scripts/check-windows.sh does.
# DATA=FOLDER plays both on that data folder instead of the one beside each program.
set -euo pipefail
source "$(dirname "$0")/median_goal.sh"
goal=1.1
rounds=5
passes=${PASSES:-40000}
check=0
if [[ ${1:-} == --check ]]; then check=1; shift; fi
root=$(cd "$(dirname "$0")/.." && pwd)
win=$(cd "${1:-$root/build/windows}" && pwd)
native=$(cd "${2:-$root/build/release}" && pwd)
[[ -f $win/tessera-sim.exe && -x $native/tessera-sim ]] || {
  echo "wine_drawn_pass: needs $win/tessera-sim.exe and $native/tessera-sim" >&2
  exit 2
}
export WINEPREFIX=$win/wine WINEDEBUG=-all SDL_AUDIODRIVER=dummy TESSERA_NO_MESSAGE_BOX=1
[[ -f $WINEPREFIX/system.reg ]] || wineboot -i >/dev/null 2>&1
wineserver -p 2>/dev/null || true  # one server for every run, so no run pays for starting it
trap 'wineserver -k 2>/dev/null || true' EXIT
script=$root/bench/play_script.txt
native_data=() windows_data=()
if [[ -n ${DATA:-} ]]; then
  native_data=(--data "$DATA")
  windows_data=(--data "$(winepath -w "$DATA" 2>/dev/null)")
fi
seconds() {  # the processor seconds (user and system) of one run of "$@", its children's included
  local TIMEFORMAT='%U %S' spent
  spent=$({ time "$@" --input "$script" >/dev/null 2>&1; } 2>&1)
  awk -v t="$spent" 'BEGIN { split(t, a, " "); printf "%.4f", a[1] + a[2] }'
}
ratios=()
for ((i = 0; i < rounds; ++i)); do
  n_long=$(seconds "$native/tessera-sim" "${native_data[@]}" --frames "$passes")
  n_one=$(seconds "$native/tessera-sim" "${native_data[@]}" --frames 1)
  w_long=$(seconds wine "$win/tessera-sim.exe" "${windows_data[@]}" --frames "$passes")
  w_one=$(seconds wine "$win/tessera-sim.exe" "${windows_data[@]}" --frames 1)
  line=$(awk -v nl="$n_long" -v no="$n_one" -v wl="$w_long" -v wo="$w_one" -v p="$passes" 'BEGIN {
    n = (nl - no) / (p - 1) * 1e6; w = (wl - wo) / (p - 1) * 1e6
    printf "native %.1f us, Wine %.1f us a drawn pass: %.3f", n, w, w / n }')
  echo "$line"
  ratios+=("${line##*: }")
done
median_goal "Windows drawn pass" "native under Wine" "$goal" "$check" "${ratios[@]}"
