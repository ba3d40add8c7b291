#!/usr/bin/env bash
# F5 in the window on a virtual X server (with_xvfb.sh, xdotool): a test play of stage 3 is started,
# the data is changed (a guard moved, the event file removed), F5 reads it again and the title
# says "Data reloaded"; the F9 replay saved after it starts where the test play started, plays
# back clean on the changed data (so the recording started again with the new data), says the
# missing file on the console as at start-up, and differs on the data as it was.
# Usage: f5_reload_test.sh BUILD_DIR
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  game=$2 work=$3
  here=$(cd "$(dirname "$0")/.." && pwd)
  dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  preload=(); [ -f "$dri" ] && preload=(LD_PRELOAD="$dri")
  env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/xdg" "${preload[@]}" \
    LSAN_OPTIONS="suppressions=$here/lsan_window.supp" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$game" --stage 3 --at 5,11 2>"$work/game.log" & pid=$!
  # all of xdotool's answer is read, then its first line: no reader in a pipe stops early
  if ! win=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Tessera$') || [ -z "$win" ]; then
    echo "no window of $game appeared"; kill "$pid" 2>/dev/null || true; exit 1
  fi
  win=${win%%$'\n'*}
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  sleep 1
  # the guard of the first valley moved, and the event file gone
  sed -i 's/^Enemy=688,300/Enemy=420,300/' "$work/data/stage/stages.dat"
  rm "$work/data/stage/event.dat"
  xdotool key --window "$win" F5
  # The reload reads every file and picture again, which a sanitizer build on a busy machine takes
  # seconds over: the title is watched until it says so (it says it for two seconds).
  title=""
  for _ in $(seq 1 300); do
    title=$(xdotool getwindowname "$win" 2>/dev/null || true)
    [ "$title" = "Data reloaded" ] && break
    sleep 0.1
  done
  xdotool keydown --window "$win" Right; sleep 1.5; xdotool keyup --window "$win" Right
  sleep 0.3
  xdotool key --window "$win" F9
  # the replay is there once its name is (it is written under another name, then renamed)
  for _ in $(seq 1 300); do
    compgen -G "$work/xdg/tessera/replays/tessera-*.txt" >/dev/null && break
    sleep 0.1
  done
  kill "$pid"
  status=0
  wait "$pid" || { echo "$game did not end cleanly (exit $?)"; status=1; }
  [ "$title" = "Data reloaded" ] || { echo "the title after F5 was '$title'"; status=1; }
  exit $status
fi

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# the program beside a data folder of its own, which the test changes
cp "$build/tessera" "$work/tessera"
cp -r "$build/data" "$work/data"
cp -r "$build/data" "$work/before"
# the server picks a free display itself
"$(dirname "$0")/with_xvfb.sh" 800x600x24 "$0" --inside "$work/tessera" "$work" || {
  cat "$work/game.log"; exit 1; }
cat "$work/game.log"
grep -q "data reloaded" "$work/game.log" || { echo "stderr does not say the data was reloaded"; exit 1; }
replay=$(ls "$work"/xdg/tessera/replays/tessera-*.txt)
grep -q '^# stage: 3 at 5,11$' "$replay" || { echo "the replay does not start where the test play did"; exit 1; }
passes=$(sed -n 's/^# passes: //p' "$replay")
[ "$passes" -lt 200 ] || { echo "the replay holds $passes passes: the recording did not start again at F5"; exit 1; }
"$build/tessera-sim" --data "$work/data" --replay "$replay" --no-render --dump "$work/after.jsonl" ||
  { echo "the replay does not play back clean on the data F5 read"; exit 1; }
last=$(tail -1 "$work/after.jsonl")
[[ $last == *'読み込みエラーEventx0'* ]] || { echo "the console does not say the event file is missing"; exit 1; }
set +e
"$build/tessera-sim" --data "$work/before" --replay "$replay" --no-render 2>"$work/before.log"
code=$?
set -e
[ "$code" = 3 ] || { echo "on the data before F5 the replay exits $code, not 3"; cat "$work/before.log"; exit 1; }
echo "F5 read the changed data: the replay of $passes passes after it plays clean on it"
