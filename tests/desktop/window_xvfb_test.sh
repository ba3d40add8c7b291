#!/usr/bin/env bash
# The window program on a virtual X server (with_xvfb.sh), driven with xdotool:
#   light    on Xvfb's software OpenGL the window presents through its framebuffer: the GL driver
#            is never loaded and the peak memory (VmHWM, /proc) stays under 60 MB, at the title and
#            in play; the renderer probe reads llvmpipe; TESSERA_PRESENT=gpu does load it. The CPU share is printed (the goal is held
#            by bench/window_cost.sh --check, a benchmark).
#   keys     F1 shows the keys over the picture: the window differs from the picture, while F12
#            captures taken meanwhile name the same pass and equal tessera-sim --replay's picture of
#            it; the keys pressed while they show (X, then the closing Escape) never reach the game.
#   replay   tessera --replay plays on while the window is not focused; a recording stands still;
#            a replay whose check differs names that pass in the title and on stderr, and plays on.
#   pack     tessera --data PACK.zip plays the pack (a stage file that moves stage 1's start): the
#            run F9 saves names the pack and replays clean on it with tessera-sim, and asks for it
#            without it.
#   tools    the runner's tools in a window started with --speed 50: F4 stands the game still, F2
#            steps it a pass at a time (the keys held meanwhile played), F4 lets it go on, F8 slows
#            it further, F6 and F7 show the timer and the pad over the picture; the run F9 saves
#            replays clean with tessera-sim.
# Usage: window_xvfb_test.sh MODE BUILD_DIR SANITIZED(0|1)
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  shift
  mode=$1 build=$2 sanitized=$3 work=$4
  here=$(cd "$(dirname "$0")/.." && pwd)
  game=$build/tessera
  # A sanitizer build keeps leak detection, as in x11_window_test.sh: system libraries' leftovers
  # are suppressed, and where the GL driver is loaded (TESSERA_PRESENT=gpu) it is kept loaded.
  export LSAN_OPTIONS="suppressions=$here/lsan_window.supp"
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
  dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  gl_preload=(); [ "$sanitized" = 1 ] && [ -f "$dri" ] && gl_preload=(LD_PRELOAD="$dri")
  pids=()
  cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
  trap cleanup EXIT
  launch() {  # launch NAME [ENV=VALUE...] -- ARGS...: starts the game, sets $pid and $wid
    local name=$1; shift
    local vars=()
    while [ "$1" != "--" ]; do vars+=("$1"); shift; done
    shift
    env SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" XDG_PICTURES_DIR="$work/pictures" "${vars[@]}" \
      "$game" "$@" 2>"$work/$name.log" &
    pid=$!
    pids+=("$pid")
    # a guard against a game that never opens its window, not a measure of how soon it does: a
    # sanitizer build among a full ctest -j takes seconds to get there
    wid=""
    for _ in $(seq 1 600); do
      wid=$(xdotool search --pid "$pid" --name '^Tessera$' 2>/dev/null || true)
      wid=${wid%%$'\n'*}
      [ -n "$wid" ] && break
      sleep 0.1
    done
    [ -n "$wid" ] || { echo "no window of $game appeared"; cat "$work/$name.log"; exit 1; }
  }
  finish() {  # ends the game; a clean end (exit 0) is part of every check
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "the game ended with status $status"; cat "$work"/*.log; exit 1; }
  }
  ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
  peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
  gl_mapped() { grep -c -E 'libGL|libLLVM|libgallium|_dri\.so' "/proc/$1/maps" || true; }
  grab() { import -window "$wid" "$1"; }
  tap() { xdotool keydown "$1"; sleep 0.05; xdotool keyup "$1"; sleep 0.1; }
  focus() { xdotool windowfocus --sync "$wid" 2>/dev/null || true; sleep 0.3; }

  case $mode in
    light)
      { echo "# seed: 1"; grep -v '^#' "$here/../bench/play_script.txt"; } >"$work/play.txt"
      for scene in title play; do
        args=(); [ $scene = play ] && args=(--replay "$work/play.txt")
        launch "$scene" -- "${args[@]}"
        sleep 2
        t0=$(ticks "$pid"); s0=$(date +%s.%N)
        sleep 4
        t1=$(ticks "$pid"); s1=$(date +%s.%N)
        cpu=$(awk -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v a="$s0" -v b="$s1" 'BEGIN {printf "%.1f", 100 * t / hz / (b - a)}')
        peak=$(peak_kb "$pid") mapped=$(gl_mapped "$pid")
        echo "$scene, framebuffer (chosen): ${cpu} % of a core, peak ${peak} kB, GL driver files mapped: $mapped"
        [ "$mapped" -eq 0 ] || { echo "the window loaded the GL driver on a software renderer"; exit 1; }
        if [ "$sanitized" = 0 ] && [ "$peak" -gt $((60 * 1024)) ]; then echo "peak memory over 60 MB"; exit 1; fi
        finish
      done
      [ -f "$dri" ] || { echo "no Mesa GL driver here ($dri): the OpenGL checks are left out"; exit 0; }
      # The renderer probe, which a machine with a GPU device runs, reads Xvfb's llvmpipe.
      env TESSERA_EXPECT_SOFTWARE_GL=1 "$build/test_platform" --gtest_filter='RendererProbe.*' --gtest_brief=1 >"$work/probe.log" 2>&1 ||
        { cat "$work/probe.log"; exit 1; }
      if ! grep -q "1 test" "$work/probe.log" || grep -q SKIPPED "$work/probe.log"; then cat "$work/probe.log"; exit 1; fi
      echo "the renderer probe read a software renderer"
      launch gpu TESSERA_PRESENT=gpu "${gl_preload[@]}" --
      # The renderer comes with the first present, after the data is read, which on a busy machine
      # takes as long as the machine makes it: the driver is waited for until the window shows a
      # picture (the title) and a moment more, so a window that presents without it still fails.
      mapped=0 shown=0
      for _ in $(seq 1 1200); do
        mapped=$(gl_mapped "$pid")
        [ "$mapped" -gt 0 ] && break
        if [ "$shown" -eq 0 ] && grab "$work/gpu.png" 2>/dev/null &&
           [ "$(convert "$work/gpu.png" -format '%[fx:maxima>0]' info: 2>/dev/null)" = 1 ]; then
          shown=1
        elif [ "$shown" -gt 0 ]; then
          shown=$((shown + 1))
          [ "$shown" -gt 20 ] && break
        fi
        sleep 0.1
      done
      echo "title, TESSERA_PRESENT=gpu: peak $(peak_kb "$pid") kB, GL driver files mapped: $mapped"
      [ "$mapped" -gt 0 ] || { echo "TESSERA_PRESENT=gpu did not present through OpenGL"; exit 1; }
      finish
      ;;
    keys)
      launch keys --
      focus
      tap z; tap z; tap z; tap z; tap Up; tap z          # Start, Heal three times, OK
      sleep 0.5
      xdotool keydown Right; sleep 1; xdotool keyup Right; sleep 0.3
      tap F1
      sleep 0.5
      grab "$work/screen-1.png"
      tap F12
      tap x                                               # the game must not see these two
      sleep 0.6
      tap F12
      grab "$work/screen-2.png"
      tap Escape                                          # closes the keys
      sleep 0.5
      tap F9
      sleep 0.3
      finish
      shots=("$work"/pictures/Tessera/tessera-*-p*.png)
      [ ${#shots[@]} -eq 2 ] || { echo "expected two captures, got ${#shots[@]}"; exit 1; }
      # tessera-DATE-TIME-pN.png, or -pN-2.png for a second capture of the pass in the same second
      p1=${shots[0]##*-p}; p1=${p1%.png}; p1=${p1%%-*}; p2=${shots[1]##*-p}; p2=${p2%.png}; p2=${p2%%-*}
      echo "captures while the keys showed: passes $p1 and $p2"
      [ "$p1" = "$p2" ] || { echo "the game ran on while the keys showed"; exit 1; }
      cmp -s "${shots[0]}" "${shots[1]}" || { echo "the two captures differ"; exit 1; }
      replay=$(ls "$work"/data/tessera/replays/tessera-*.txt)
      "$build/tessera-sim" --replay "$replay" --screenshot "$p1:$work/replayed.png"
      cmp -s "${shots[0]}" "$work/replayed.png" || { echo "the capture differs from tessera-sim --replay's pass $p1"; exit 1; }
      echo "the capture equals tessera-sim --replay's picture of pass $p1"
      convert "${shots[0]}" -depth 8 "rgb:$work/picture.rgb"
      for screen in "$work"/screen-*.png; do
        convert "$screen" -depth 8 "rgb:$work/screen.rgb"
        [ "$(stat -c %s "$work/screen.rgb")" = "$(stat -c %s "$work/picture.rgb")" ] || { echo "the window is not 640 x 480"; exit 1; }
        if cmp -s "$work/screen.rgb" "$work/picture.rgb"; then echo "the window showed no keys over the picture"; exit 1; fi
      done
      echo "the window showed the keys over the picture"
      # The replay holds the pad words the game read: neither the X nor the Escape is among them.
      if grep -v '^#' "$replay" | grep -E '(^| |\+)(x|esc)(\+|$)' >/dev/null; then
        echo "a key pressed while the keys showed reached the game:"; grep -v '^#' "$replay"; exit 1
      fi
      echo "the keys pressed while the keys showed did not reach the game"
      ;;
    replay)
      { echo "# seed: 3"; grep -v '^#' "$here/../bench/play_script.txt"; } >"$work/play.txt"
      root=$(xwininfo -root | awk '/Window id:/ {print $4}')
      for run in replay recording; do
        args=(); [ $run = replay ] && args=(--replay "$work/play.txt")
        launch "$run" -- "${args[@]}"
        focus
        sleep 1
        xdotool windowfocus "$root"
        sleep 0.8
        [ "$(xdotool getwindowfocus)" != "$wid" ] || { echo "the window kept the focus"; exit 1; }
        grab "$work/$run-1.png"; sleep 1; grab "$work/$run-2.png"
        finish
        if [ $run = replay ]; then
          cmp -s "$work/$run-1.png" "$work/$run-2.png" && { echo "the replay stood still while not focused"; exit 1; }
          echo "the replay played on while the window was not focused"
        else
          cmp -s "$work/$run-1.png" "$work/$run-2.png" || { echo "a recording ran on while not focused"; exit 1; }
          echo "a recording stood still while the window was not focused"
        fi
      done
      # A replay with checks, its second check changed as a change of data would change it: the
      # window names that pass, once, in its title and on stderr, and plays on.
      "$build/tessera-sim" --replay "$work/play.txt" --no-render --save-replay "$work/checked.txt"
      sed -i 's/^# check: 119 [0-9a-f]*$/# check: 119 0123456789abcdef/' "$work/checked.txt"
      grep -q '^# check: 119 0123456789abcdef$' "$work/checked.txt" || { echo "no check at pass 119 to change"; exit 1; }
      said="replay differs from its recording at pass 119: the data or the game changed since it was recorded"
      launch changed -- --replay "$work/checked.txt"
      title=""
      for _ in $(seq 1 80); do
        title=$(xdotool getwindowname "$wid" 2>/dev/null || true)
        [ "$title" = "$said" ] && break
        sleep 0.1
      done
      [ "$title" = "$said" ] || { echo "the title never said the replay differs (last: '$title')"; exit 1; }
      grab "$work/changed-1.png"; sleep 0.5; grab "$work/changed-2.png"
      sleep 3
      finish
      cmp -s "$work/changed-1.png" "$work/changed-2.png" && { echo "the replay stopped where it differed"; exit 1; }
      [ "$(grep -c -F "$said" "$work/changed.log")" = 1 ] || { echo "stderr did not say it once:"; cat "$work/changed.log"; exit 1; }
      echo "a replay whose check differs says so at its pass, in the title and on stderr, and plays on"
      ;;
    pack)
      "$here/desktop/make_test_pack.sh" "$build/data" "$work/moved-start.zip"
      launch pack -- --data "$work/moved-start.zip"
      focus
      tap z; tap z; tap z; tap z; tap Up; tap z          # Start, Heal three times, OK
      sleep 0.5
      xdotool keydown Right; sleep 1; xdotool keyup Right
      tap F9
      sleep 0.5
      finish
      replay=$(ls "$work"/data/tessera/replays/tessera-*.txt)
      grep -q '^# pack: Moved Start$' "$replay" || { echo "the saved replay names no pack:"; head -8 "$replay"; exit 1; }
      "$build/tessera-sim" --data "$work/moved-start.zip" --replay "$replay" --no-render \
        || { echo "the window's run on the pack does not replay clean on it"; exit 1; }
      status=0
      "$build/tessera-sim" --replay "$replay" --no-render 2>"$work/shipped.log" || status=$?
      [ "$status" = 2 ] && grep -q 'this replay needs pack Moved Start' "$work/shipped.log" \
        || { echo "without the pack, the replay was not refused ($status):"; cat "$work/shipped.log"; exit 1; }
      echo "the window played the pack; its replay names it and replays clean on it"
      ;;
    tools)
      launch tools -- --speed 50
      focus
      tap F1; tap F1                                      # the hint goes with the keys
      tap z; tap z; tap z; tap z; tap Up; tap z          # Start, Heal three times, OK
      sleep 0.5
      tap F6; tap F7
      xdotool keydown Right; sleep 1; xdotool keyup Right
      tap F4
      sleep 0.3
      grab "$work/paused-1.png"; sleep 0.6; grab "$work/paused-2.png"
      cmp -s "$work/paused-1.png" "$work/paused-2.png" || { echo "the game ran on while paused"; exit 1; }
      xdotool keydown Right
      for _ in $(seq 1 12); do tap F2; done
      xdotool keyup Right
      sleep 0.3
      grab "$work/stepped.png"
      cmp -s "$work/paused-2.png" "$work/stepped.png" && { echo "F2 stepped nothing"; exit 1; }
      tap F4
      xdotool keydown Right; sleep 0.6; tap z; xdotool keyup Right
      tap F8                                              # 50 % to 25 %
      xdotool keydown Left; sleep 1; xdotool keyup Left
      grab "$work/slowed.png"
      tap F9
      sleep 0.5
      finish
      echo "paused, the window stood still; each F2 stepped it on"
      replay=$(ls "$work"/data/tessera/replays/tessera-*.txt)
      grep -q -E '(^| )right($|\+)' "$replay" || { echo "the keys held while stepping are not in the replay:"; cat "$replay"; exit 1; }
      "$build/tessera-sim" --replay "$replay" --no-render \
        || { echo "the run played slowed, paused and stepped does not replay clean"; exit 1; }
      echo "the run played slowed, paused and a pass at a time replays clean"
      ;;
    *) echo "unknown mode $mode"; exit 2 ;;
  esac
  exit 0
fi

mode=$1 build=$2 sanitized=${3:-0}
work=$(mktemp -d /tmp/tessera-window-xvfb-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$(dirname "$0")/with_xvfb.sh" 1024x768x24 "$0" --inside "$mode" "$build" "$sanitized" "$work"
