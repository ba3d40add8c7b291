#!/usr/bin/env bash
# Plays tessera under Xvfb with real key events (xdotool), saves the run with F9 and a capture
# with F12 in the same moment, then replays the saved file with tessera-sim --replay and
# compares the runner's screenshot of the capture's pass with the capture, byte for byte; then
# plays the file in the window with tessera --replay and checks a capture taken after its end.
# Usage: docs/scripts/replay_under_xvfb.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/debug}
scripts/ensure-deps.sh check
work=$(mktemp -d /tmp/tessera-xvfb-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data XDG_PICTURES_DIR=$work/pictures

tests/desktop/with_xvfb.sh 1280x1024x24 bash -c '
  set -euo pipefail
  "$1/tessera" 2>"$2/tessera.log" &
  game=$!
  wid=$(xdotool search --sync --name "^Tessera$" | sed -n 1p)
  xdotool windowfocus --sync "$wid" || true
  sleep 1
  tap() { xdotool keydown "$1"; sleep 0.05; xdotool keyup "$1"; sleep 0.1; }
  hold() { xdotool keydown $1; sleep "$2"; xdotool keyup $1; }
  tap z; tap z; tap z; tap z; tap Up; tap z          # Start, Heal three times, OK
  sleep 0.5
  hold Right 1.2; hold "Right Up" 0.3; hold Right 0.8; hold "Left x" 0.4; tap Escape; tap Down; tap Escape
  hold "Right z" 0.6
  sleep 0.3
  # F12 first: if a pass runs between the two keys, the capture is still a pass of the replay.
  xdotool keydown --delay 0 F12 keydown --delay 0 F9 keyup --delay 0 F12 keyup --delay 0 F9
  sleep 1
  kill "$game"; wait "$game" || true
' _ "$build" "$work"

cat "$work/tessera.log"
replay=$(ls "$work"/data/tessera/replays/tessera-*.txt)
capture=$(ls "$work"/pictures/Tessera/tessera-*-p*.png)
pass=${capture##*-p}; pass=${pass%.png}
passes=$(sed -n 's/^# passes: //p' "$replay")
head -5 "$replay"
echo "replay: $replay ($passes passes, $(grep -c '^[0-9]' "$replay") lines)"
echo "capture: $capture (pass $pass)"
"$build/tessera-sim" --replay "$replay" --screenshot "$pass:$work/replayed.png"
if cmp -s "$capture" "$work/replayed.png"; then
  echo "the runner's screenshot of pass $pass equals the capture$([ "$pass" -eq $((passes - 1)) ] && echo ", the replay's last pass")"
else
  echo "the runner's screenshot of pass $pass differs from the capture" >&2
  exit 1
fi

# The same file played in the window: the keys pressed meanwhile are ignored, and after its
# end the game goes on with no key; an F12 then matches the runner fed the file and no key.
rm -rf "$work/pictures"
tests/desktop/with_xvfb.sh 1280x1024x24 bash -c '
  set -euo pipefail
  "$1/tessera" --replay "$2" 2>"$3/replay.log" &
  game=$!
  wid=$(xdotool search --sync --name "^Tessera$" | sed -n 1p)
  xdotool windowfocus --sync "$wid" || true
  for i in $(seq 1 20); do xdotool keydown Left keydown Escape; sleep 0.2; xdotool keyup Left keyup Escape; sleep 0.2; done
  sleep 1
  xdotool key F12
  sleep 1
  kill "$game"; wait "$game" || true
' _ "$build" "$replay" "$work"
cat "$work/replay.log"
watched=$(ls "$work"/pictures/Tessera/tessera-*-p*.png)
wpass=${watched##*-p}; wpass=${wpass%.png}
seed=$(sed -n 's/^# seed: //p' "$replay")
{ cat "$replay"; echo "$((wpass + 1 - passes)) -"; } >"$work/extended.txt"
"$build/tessera-sim" --input "$work/extended.txt" --seed "$seed" --screenshot "$wpass:$work/watched.png"
if cmp -s "$watched" "$work/watched.png"; then
  echo "tessera --replay: the capture of pass $wpass, after the replay's end, equals the runner's"
else
  echo "tessera --replay: the capture of pass $wpass differs from the runner's" >&2
  exit 1
fi
# TESSERA_KEEP=DIR keeps the replay and the capture.
if [ -n "${TESSERA_KEEP:-}" ]; then mkdir -p "$TESSERA_KEEP" && cp "$replay" "$capture" "$watched" "$TESSERA_KEEP"/; fi
