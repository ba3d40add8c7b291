#!/usr/bin/env bash
# The installed game's window on a virtual X server (Xvfb): its WM_CLASS is the desktop entry's
# StartupWMClass, even when the program file has another name, and _NET_WM_ICON holds the 64 px
# icon. Usage: x11_window_test.sh CMAKE BUILD_DIR INSTALL_PREFIX GAMES_DIR
# The server picks its own free display (with_xvfb.sh), so parallel runs never collide, and no
# reader here stops before its writer ends (no `| head` under pipefail).
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

firstLine() { printf '%s\n' "${1%%$'\n'*}"; }

# Plays $1 on DISPLAY and checks its window against the class $2; prints what is wrong.
checkWindow() {
  local game=$1 want_class=$2
  # A sanitizer build keeps leak detection: tests/lsan_window.supp names the system libraries
  # (D-Bus, X11, the GL drivers) whose leftovers are not the game's, and the software GL driver is
  # kept loaded, so that what it still holds at exit is neither lost nor reported as lost.
  local dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  local preload=(); [ -f "$dri" ] && preload=(LD_PRELOAD="$dri")
  env SDL_AUDIODRIVER=dummy "${preload[@]}" LSAN_OPTIONS="suppressions=$here/lsan_window.supp" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" & local pid=$!
  local wins win
  if ! wins=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Tessera$') || [ -z "$wins" ]; then
    echo "no window of $game appeared"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    return 1
  fi
  win=$(firstLine "$wins")
  # The window is named when it is made and given its icon just after: wait for the icon.
  local class icon="" tries
  for tries in $(seq 100); do
    icon=$(firstLine "$(xprop -id "$win" -notype _NET_WM_ICON 2>&1 || true)")
    case "$icon" in *"Icon (64 x 64)"*) break ;; esac
    sleep 0.1
  done
  class=$(xprop -id "$win" WM_CLASS)
  kill "$pid"
  local status=0
  # The game ends cleanly on SIGTERM; a sanitizer report makes it exit 1.
  wait "$pid" || { echo "$game did not end cleanly (exit $?)"; status=1; }
  [ "$class" = "WM_CLASS(STRING) = \"$want_class\", \"$want_class\"" ] || { echo "wrong class: $class"; status=1; }
  case "$icon" in
    *"Icon (64 x 64)"*) ;;
    *) echo "no 64 px icon: $icon"; status=1 ;;
  esac
  return $status
}

if [ "${1:-}" = "--inside" ]; then
  folder=$2 want_class=$3 status=0
  for game in "$folder/tessera" "$folder/tessera-renamed"; do
    echo "== $(basename "$game")"
    checkWindow "$game" "$want_class" || status=1
  done
  exit $status
fi

cmake=$1 build=$2 prefix=$3 games=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR=$scratch/dest "$cmake" --install "$build" >/dev/null
root=$scratch/dest$prefix
want_class=$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/tessera.desktop")
[ -n "$want_class" ] || { echo "the desktop entry has no StartupWMClass"; exit 1; }
cp "$root/$games/tessera" "$root/$games/tessera-renamed"
"$here/desktop/with_xvfb.sh" 800x600x24 "$0" --inside "$root/$games" "$want_class"
