#!/usr/bin/env bash
# make_test_pack.sh DATA_DIR PACK.zip: the pack the window tests play, "Moved Start": the shipped
# stage file with stage 1's start moved from x 55 to x 300, and its pack.txt.
set -euo pipefail
python3 - "$1" "$2" <<'PY'
import sys, zipfile
data, out = sys.argv[1], sys.argv[2]
stages = open(f"{data}/stage/stages.dat", "rb").read()
assert b"StartX=55\r\n" in stages, "stage 1 no longer starts at x 55"
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("pack.txt", "Name=Moved Start\r\nAuthor=Tessera tests\r\nStages=1\r\n")
    z.writestr("stage/stages.dat", stages.replace(b"StartX=55\r\n", b"StartX=300\r\n", 1))
PY
