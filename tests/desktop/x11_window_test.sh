#!/usr/bin/env bash
# The installed game's window on a virtual X server (xvfb-run): its WM_CLASS is the desktop
# entry's StartupWMClass, even when the program file has another name, and _NET_WM_ICON holds
# the 64 px icon. Usage: x11_window_test.sh CMAKE BUILD_DIR INSTALL_PREFIX GAMES_DIR
set -euo pipefail

if [ "${1:-}" = "--inside" ]; then
  game=$2 want_class=$3
  # A sanitizer build keeps leak detection: tests/lsan_window.supp names the system libraries
  # (D-Bus, X11, the GL drivers) whose leftovers are not the game's, and the software GL driver is
  # kept loaded, so that what it still holds at exit is neither lost nor reported as lost.
  here=$(cd "$(dirname "$0")/.." && pwd)
  dri=/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so
  preload=(); [ -f "$dri" ] && preload=(LD_PRELOAD="$dri")
  env SDL_AUDIODRIVER=dummy "${preload[@]}" LSAN_OPTIONS="suppressions=$here/lsan_window.supp" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$game" & pid=$!
  if ! win=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Tessera$' | head -1) || [ -z "$win" ]; then
    echo "no window of $game appeared"
    kill "$pid" 2>/dev/null || true
    exit 1
  fi
  class=$(xprop -id "$win" WM_CLASS)
  icon=$(xprop -id "$win" -notype _NET_WM_ICON | head -1)
  kill "$pid"
  status=0
  # The game ends cleanly on SIGTERM; a sanitizer report makes it exit 1.
  wait "$pid" || { echo "$game did not end cleanly (exit $?)"; status=1; }
  [ "$class" = "WM_CLASS(STRING) = \"$want_class\", \"$want_class\"" ] || { echo "wrong class: $class"; status=1; }
  case "$icon" in
    *"Icon (64 x 64)"*) ;;
    *) echo "no 64 px icon: $icon"; status=1 ;;
  esac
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
for game in "$root/$games/tessera" "$root/$games/tessera-renamed"; do
  echo "== $(basename "$game")"
  # Start the search for a free display away from 99, where other test runs start theirs.
  xvfb-run -a -n $((200 + $$ % 500)) -s "-screen 0 800x600x24" "$0" --inside "$game" "$want_class"
done
