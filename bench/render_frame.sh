#!/usr/bin/env bash
# Frame time (swap included) of one scene in the window at 1280x800 under Xvfb with software GL on two
# threads (LP_NUM_THREADS overrides); bench/frame_budget.sh tables the budget cases.
# usage: bench/render_frame.sh [build dir] [marksman options]   (default: mission 1, 300 frames)
set -euo pipefail
build=${1:-build/release}
shift || true
args=${*:---mission 1 --frames 300}
display=:$((70 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
data=$(mktemp -d)
DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=${LP_NUM_THREADS:-2} "$build/marksman" $args --data-dir "$data" --stats "$data/stats.json" >/dev/null 2>&1
python3 -c "import json,sys; s=json.load(open('$data/stats.json')); print('frames %d  mean %.2f ms  p99 %.2f ms  worst %.2f ms' % (s['frames'], s['frame_ms_mean'], s['frame_ms_p99'], s['frame_ms_max']))"
rm -rf "$data"
