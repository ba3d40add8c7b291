#!/usr/bin/env bash
# Runs a command on a virtual X server of its own: Xvfb picks a free display itself
# (-displayfd), so runs in parallel never race for one, as xvfb-run -a's search can.
# Usage: with_xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARG...]; exits with the command's status.
set -euo pipefail
screen=$1
shift
log=$(mktemp)
# -noreset: the server stays up when its last client leaves, so that the next client of the
# same test (a second launch of the game) finds it, however late it comes on a busy machine.
coproc XVFB { exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset 2>"$log"; }
xvfb_pid=$XVFB_PID
stop() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$log"
}
trap stop EXIT
# The server writes the display it took once it accepts clients.
if ! read -r -t 30 display <&"${XVFB[0]}" || [ -z "$display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
exit $status
