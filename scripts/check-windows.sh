#!/usr/bin/env bash
# The Windows build's tests, under Wine in a private prefix (build/windows/wine), after
# scripts/build-windows.sh has built the programs, the zip and the installer:
#   1. the shipped route and seeded random sessions through tessera-sim.exe: every dump line and
#      the last picture equal the native runner's;
#   2. tessera-sim.exe --check, run from the unpacked zip on the data beside it: clean; the zip's
#      README.txt; tessera.exe alone says its data folder (a Windows path) is missing;
#   3. the unit tests that need no window, built for Windows (ctest --preset windows);
#   4. the installer: a silent install puts the files in Program Files, the Start-menu entry and
#      the uninstaller's entry in place; a silent uninstall removes them;
#   5. a replay saved (F9) by tessera.exe replays to the same dump on Linux as on Windows, and a
#      replay saved by the Linux program to the same dump on Windows as on Linux;
#   6. a pack: tessera-sim.exe --check --data PACK.zip finds it clean, and tessera.exe --data
#      PACK.zip plays it (its saved run replays clean on the pack with the native runner).
# Usage: scripts/check-windows.sh [NATIVE_BUILD]   (default build/debug; built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
native=${1:-build/debug}
jobs=${TESSERA_JOBS:-4}

scripts/ensure-deps.sh windows

TESSERA_JOBS=$jobs scripts/build-windows.sh
win=build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $win/CMakeCache.txt)
if [[ ! -x $native/tessera-sim || ! -x $native/tessera ]]; then
  cmake --preset debug >/dev/null
  cmake --build --preset debug -j "$jobs" --target tessera tessera-sim
  native=build/debug
fi

export WINEPREFIX=$root/$win/wine WINEDEBUG=-all SDL_AUDIODRIVER=dummy TESSERA_NO_MESSAGE_BOX=1
unset TZ
[[ -f $WINEPREFIX/system.reg ]] || wineboot -i >/dev/null 2>&1
work=$(mktemp -d /tmp/tessera-windows-XXXXXX)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() { echo "check-windows: FAIL: $*" >&2; failed=1; }

echo "== route and seeded sessions: tessera-sim.exe against the native runner =="
scripts=(docs/scripts/route_stage1.txt)
for seed in 1 2 3; do
  python3 tools/soak/soak_input.py --seed "$seed" --passes 4000 >"$work/session$seed.txt"
  scripts+=("$work/session$seed.txt")
done
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  # the runner stops at the script's end; its last pass is the number of dump lines less one
  "$native/tessera-sim" --input "$script" --seed 1 --dump "$work/$name.native.jsonl"
  last=$(($(wc -l <"$work/$name.native.jsonl") - 1))
  "$native/tessera-sim" --input "$script" --seed 1 --screenshot "$last:$work/$name.native.png" >/dev/null
  wine "$win/tessera-sim.exe" --input "$script" --seed 1 --dump "$work/$name.windows.jsonl" \
    --screenshot "$last:$work/$name.windows.png"
  if cmp -s "$work/$name.native.jsonl" "$work/$name.windows.jsonl" && cmp -s "$work/$name.native.png" "$work/$name.windows.png"; then
    echo "$name: $((last + 1)) passes, every dump line and the last picture equal"
  else
    fail "$name: the Windows runner's dump or last picture differs from the native one"
  fi
done

echo "== tessera-sim.exe --check on the zip's data =="
unzip -q "$win/Tessera-$version-win64.zip" -d "$work/zip"
report=$(wine "$work/zip/Tessera-$version/tessera-sim.exe" --check | tr -d '\r')
echo "$report" | tail -1
[[ $report =~ ^"0 errors, 0 warnings in "[0-9]+" files"$ ]] || fail "the zip's data does not check clean: $report"

echo "== the zip's readme, and the game without its data folder =="
readme="$work/zip/Tessera-$version/README.txt"
if [[ -f $readme ]] && grep -q "Tessera $version for Windows"$'\r' "$readme"; then
  echo "README.txt: in the zip, with Windows' line ends"
else
  fail "the zip has no README.txt with Windows' line ends"
fi
mkdir -p "$work/nodata"
cp "$work/zip/Tessera-$version/tessera.exe" "$work/nodata/"
said=$(wine "$work/nodata/tessera.exe" 2>&1 | tr -d '\r' || true)
if [[ $said == *'its data folder is missing: '*'nodata\data is not there'* ]]; then
  echo "without data: $said"
else
  fail "tessera.exe without its data folder did not say so with the folder's Windows path: $said"
fi

echo "== unit tests built for Windows =="
ctest --preset windows -j "$jobs" --output-on-failure | tail -3 || fail "unit tests under Wine"

echo "== the installer, silent both ways =="
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Tessera"
menu_entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tessera.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessera'
wine "$win/Tessera-$version-setup.exe" /S
wineserver -w
for f in tessera.exe tessera-sim.exe uninstall.exe LICENSE.txt README.txt fonts/ipag.ttf data/chara/chara.dat; do
  [[ -f "$installed/$f" ]] || fail "the installer did not put $f in Program Files"
done
[[ -f $menu_entry ]] || fail "the installer made no Start-menu entry for all users"
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep "$version" >/dev/null \
  || fail "Add/Remove Programs has no Tessera $version"
report=$(wine "C:\\Program Files\\Tessera\\tessera-sim.exe" --check | tr -d '\r')
[[ $report =~ ^"0 errors, 0 warnings" ]] || fail "the installed game's data does not check clean: $report"
wine "C:\\Program Files\\Tessera\\uninstall.exe" /S
wineserver -w
[[ ! -e $installed ]] || fail "the uninstaller left $(ls "$installed" | tr '\n' ' ')in Program Files"
[[ ! -e $menu_entry ]] || fail "the uninstaller left the Start-menu entry"
! wine reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstaller left its Add/Remove Programs entry"
[[ $failed == 0 ]] && echo "installed, entry and uninstaller in place; all removed again"

echo "== replays saved on one system, played on the other =="
# Plays a few seconds in the window under Xvfb and saves the run with F9.
play_and_save() {
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    "$@" 2>/dev/null &
    game=$!
    wid=$(timeout 60 xdotool search --sync --name "^Tessera$")
    wid=${wid%%$'"'"'\n'"'"'*}
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 2
    tap() { xdotool keydown "$1"; sleep 0.05; xdotool keyup "$1"; sleep 0.1; }
    hold() { xdotool keydown $1; sleep "$2"; xdotool keyup $1; }
    tap z; tap z; tap z; tap z; tap Up; tap z
    sleep 0.5
    hold Right 1.0; hold "Right Up" 0.3; hold "Right z" 0.5
    xdotool key F9
    sleep 1.5
    kill "$game" 2>/dev/null; wait "$game" 2>/dev/null || true
  ' _ "$@"
}
replays_win=$(winepath -u "$(wine cmd /c 'echo %LOCALAPPDATA%' | tr -d '\r')")/Tessera/replays
rm -rf "$replays_win"
# A Wine program started without a display leaves a desktop process that would host the window.
wineserver -w
play_and_save wine "$win/tessera.exe"
wineserver -w 2>/dev/null || true
saved_win=$(ls "$replays_win"/tessera-*.txt 2>/dev/null | head -1 || true)
export XDG_DATA_HOME=$work/xdg
play_and_save "$native/tessera"
saved_linux=$(ls "$XDG_DATA_HOME"/tessera/replays/tessera-*.txt 2>/dev/null | head -1 || true)
for saved in "$saved_win" "$saved_linux"; do
  if [[ -z $saved ]]; then
    fail "no replay was saved by $([[ $saved == "$saved_linux" ]] && echo Linux || echo Windows)'s window program"
    continue
  fi
  from=$([[ $saved == "$saved_win" ]] && echo Windows || echo Linux)
  "$native/tessera-sim" --replay "$saved" --dump "$work/replay-$from.native.jsonl"
  wine "$win/tessera-sim.exe" --replay "$saved" --dump "$work/replay-$from.windows.jsonl"
  passes=$(sed -n 's/^# passes: //p' "$saved")
  if cmp -s "$work/replay-$from.native.jsonl" "$work/replay-$from.windows.jsonl" \
    && [[ $(wc -l <"$work/replay-$from.native.jsonl") -ge ${passes:-1} ]]; then
    echo "a replay saved on $from ($passes passes) gives the same dump on Linux and on Windows"
  else
    fail "the replay saved on $from gives different dumps on Linux and on Windows"
  fi
done

echo "== a pack, played by tessera.exe and checked by tessera-sim.exe =="
# The pack of the window tests: stage 1's start moved. The run tessera.exe saves on it names the
# pack and replays clean on it natively: had the window not played the pack, the checks would differ.
tests/desktop/make_test_pack.sh data "$work/moved-start.zip"
pack_win=$(winepath -w "$work/moved-start.zip")
report=$(wine "$win/tessera-sim.exe" --check --data "$pack_win" | tr -d '\r')
[[ $report =~ ^"0 errors, 0 warnings in "[0-9]+" files"$ ]] || fail "the pack does not check clean under Wine: $report"
rm -rf "$replays_win"
wineserver -w 2>/dev/null || true
play_and_save wine "$win/tessera.exe" --data "$pack_win"
wineserver -w 2>/dev/null || true
saved_pack=$(ls "$replays_win"/tessera-*.txt 2>/dev/null | head -1 || true)
if [[ -z $saved_pack ]]; then
  fail "tessera.exe saved no replay on the pack"
elif ! grep -q '^# pack: Moved Start' "$saved_pack"; then
  fail "the replay tessera.exe saved on the pack does not name it"
elif ! "$native/tessera-sim" --data "$work/moved-start.zip" --replay "$saved_pack" --no-render; then
  fail "the run tessera.exe saved on the pack does not replay clean on it"
elif wine "$win/tessera-sim.exe" --replay "$saved_pack" --no-render 2>/dev/null; then
  fail "tessera-sim.exe replayed a pack's replay without the pack"
else
  echo "tessera.exe played the pack; its replay names it and replays clean on it, and asks for it without it"
fi

[[ $failed == 0 ]] || exit 1
echo "check-windows: all passed"
