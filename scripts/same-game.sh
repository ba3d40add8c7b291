#!/usr/bin/env bash
# The same game, before and after a change: records the dumps and pictures of the shipped route,
# the benchmark's play script, the push-out script, three seeded soak runs and the shipped
# replays, then compares a later build's against them, byte for byte.
#   scripts/same-game.sh record BUILD DIR   record BUILD's tessera-sim on BUILD's data into DIR
#   scripts/same-game.sh compare BUILD DIR  run BUILD's tessera-sim on DIR's copy of the data,
#                                           exit 1 on the first run whose dump or pictures differ
# The data folder is copied into DIR at record time, so a comparison measures the code alone.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:?usage: same-game.sh record|compare BUILD DIR}
build=${2:?usage: same-game.sh record|compare BUILD DIR}
dir=${3:?usage: same-game.sh record|compare BUILD DIR}
sim="$build/tessera-sim"
[ -x "$sim" ] || { echo "same-game: no $sim" >&2; exit 2; }

case "$mode" in
  record)
    rm -rf "$dir"; mkdir -p "$dir/runs"
    cp -r "$build/data" "$dir/data"
    mkdir -p "$dir/scripts"
    cp "$here/docs/scripts/route_stage1.txt" "$here/bench/play_script.txt" \
       "$here/docs/scripts/push_out_into_rock.txt" "$dir/scripts/"
    for seed in 1 2 3; do
      "$here/tools/soak/soak_input.py" --seed "$seed" --passes 6000 >"$dir/scripts/soak$seed.txt"
    done
    mkdir -p "$dir/scripts/replays"
    find "$here/replays" -name '*.txt' | sort | while read -r f; do
      cp "$f" "$dir/scripts/replays/$(basename "$(dirname "$f")")_$(basename "$f")"
    done
    out="$dir/runs"
    ;;
  compare)
    [ -d "$dir/data" ] || { echo "same-game: $dir holds no record" >&2; exit 2; }
    out=$(mktemp -d); trap 'rm -rf "$out"' EXIT
    ;;
  *) echo "usage: same-game.sh record|compare BUILD DIR" >&2; exit 2 ;;
esac

# run NAME ARGS...: a dump and a picture every 250 passes of the first 6,000.
run() {
  local name=$1; shift
  local shots=()
  for p in $(seq 0 250 6000); do shots+=(--screenshot "$p:$out/$name.$p.png"); done
  # a pass past the run's end is not an error here: only what ran is compared
  "$sim" --data "$dir/data" --dump "$out/$name.jsonl" "${shots[@]}" "$@" >/dev/null 2>"$out/$name.err" || true
  sed -i '/was not written$/d' "$out/$name.err"
}

run route --input "$dir/scripts/route_stage1.txt"
run play --input "$dir/scripts/play_script.txt" --frames 6000
run pushout --input "$dir/scripts/push_out_into_rock.txt"
for seed in 1 2 3; do run "soak$seed" --input "$dir/scripts/soak$seed.txt" --seed "$seed"; done
for f in "$dir"/scripts/replays/*.txt; do
  [ -e "$f" ] || continue
  run "replay_$(basename "$f" .txt)" --replay "$f"
done

if [ "$mode" = record ]; then
  echo "same-game: recorded $(ls "$out" | wc -l) files into $dir"
  exit 0
fi
status=0
for f in "$dir"/runs/*; do
  name=$(basename "$f")
  if [ ! -e "$out/$name" ]; then echo "same-game: $name is missing"; status=1; continue; fi
  if ! cmp -s "$f" "$out/$name"; then
    case "$name" in
      *.jsonl) first=$(cmp "$f" "$out/$name" 2>/dev/null | head -1 || true)
               line=$(diff <(cat "$f") <(cat "$out/$name") | grep -m1 '^[0-9]' || true)
               echo "same-game: $name differs ($first; diff $line)" ;;
      *) echo "same-game: $name differs" ;;
    esac
    status=1
  fi
done
for f in "$out"/*; do [ -e "$dir/runs/$(basename "$f")" ] || { echo "same-game: $(basename "$f") is new"; status=1; }; done
[ $status -eq 0 ] && echo "same-game: all $(ls "$dir/runs" | wc -l) files equal"
exit $status
