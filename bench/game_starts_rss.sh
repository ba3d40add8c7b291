#!/usr/bin/env bash
# bench/game_starts_rss.sh [SIM]: peak RSS of tessera-sim (default build/release/tessera-sim, drawn)
# after 10 and after 100 game starts (pause, Title, OK, Start, OK, over and over); fails when the
# hundred take 2 MiB or more beyond the ten.
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${1:-build/release/tessera-sim}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
peak() {
  tools/soak/soak_input.py --game-starts "$1" >"$work/starts.txt"
  /usr/bin/time -f %M -o "$work/rss" "$sim" --input "$work/starts.txt" >/dev/null
  cat "$work/rss"
}
ten=$(peak 10); hundred=$(peak 100)
growth=$((hundred - ten))
echo "peak RSS: ${ten} KiB after 10 game starts, ${hundred} KiB after 100, growth ${growth} KiB"
[ "$growth" -lt 2048 ]
