#!/usr/bin/env bash
# bench/window_cost.sh [--check] [BUILD_DIR]: the window program's cost on a virtual X server
# (xvfb-run -a, whose OpenGL is Mesa's software llvmpipe), presented each way: as chosen
# (TESSERA_PRESENT unset: the framebuffer there), and forced through the framebuffer and the GPU
# renderer. Runs tessera-bench's BM_WindowPasses (default build/release) and prints, for the
# title and for play at 60 passes a second, the CPU share and peak memory of the process (from
# /proc), the present rate, the worst interval's distance from 1/60 s, and the first frame's time
# from the process's start. --check fails when the chosen path takes more than 5 % of a core or
# 60 MB, or its rate is half a pass a second or more away from 60 (the pacing's own fault, not the
# machine's load). The intervals are only reported: their goal, 16.7 +- 2 ms and 60.00 Hz, holds on
# a quiet machine. The server runs with -noreset: each measured window is a new client, and a
# server that regenerates when its last client leaves is not there for the next one.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = "--check" ] && { check=1; shift; }
build=${1:-build/release}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
status=0
for present in chosen framebuffer gpu; do
  vars=(); [ $present != chosen ] && vars=(TESSERA_PRESENT=$present)
  env "${vars[@]}" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    "$build/tessera-bench" --benchmark_filter=BM_WindowPasses --benchmark_format=json >"$work/$present.json" 2>/dev/null
  python3 - "$work/$present.json" "$present" "$check" <<'PY' || status=1
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
present, check = sys.argv[2], sys.argv[3] == "1"
first = next((r["first_frame_ms"] for r in runs if "first_frame_ms" in r), None)
bad = False
for r in runs:
    if r.get("error_occurred"):
        print(f"{present}: {r.get('error_message')}"); sys.exit(1)
    scene = "play" if "play:1" in r["name"] else "title"
    print(f"{present:12} {scene:6} {r['cpu_pct']:5.1f} % of a core  peak {r['peak_MB']:6.1f} MB  "
          f"{r['hz']:6.2f} Hz  worst interval {r['worst_off_ms']:4.1f} ms off 16.7"
          + (f"  first frame {first:.0f} ms" if scene == "title" else ""))
    if check and present == "chosen" and (r["cpu_pct"] > 5 or r["peak_MB"] > 60 or abs(r["hz"] - 60) >= 0.5):
        print(f"  the goal is missed: at most 5 % of a core and 60 MB, 60 passes a second"); bad = True
sys.exit(1 if bad else 0)
PY
done
exit $status
