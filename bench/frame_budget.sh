#!/usr/bin/env bash
# The windowed frame (swap included) of missions played by the bot and of the main menu, at 1280x800 and
# 1920x1080, under Xvfb with software GL on two threads: one table row per case and size.
# usage: bench/frame_budget.sh [build dir] [frames] [extra marksman options, e.g. --render-scale 1]
#   MISSIONS="3 1 13 22 40" (or MISSIONS=all: missions 1 to 60) and SIZES="1280x800 1920x1080" choose the
#   cases; MENU=0 leaves the main menu out. The last line counts the cases over the budget.
set -euo pipefail
build=${1:-build/release}
frames=${2:-300}
shift 2 || shift $# || true
extra=${*:-}
missions=${MISSIONS:-3 1 13 22 40}
[ "$missions" = all ] && missions=$(seq 1 60)
menu=${MENU:-1}
sizes=${SIZES:-1280x800 1920x1080}
budget=16.6

display=:$((120 + RANDOM % 100))
# One screen big enough for the largest window.
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill $xvfb; rm -rf "$work"' EXIT
sleep 1

run_case() {  # name, size, options...
    local name=$1 size=$2
    shift 2
    local w=${size%x*} h=${size#*x} data="$work/$name-$size"
    mkdir -p "$data"
    DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 "$build/marksman" "$@" --frames "$frames" \
        --width "$w" --height "$h" --data-dir "$data" --stats "$data/stats.json" $extra >"$data/log" 2>&1 || true
    python3 - "$data/stats.json" "$name" "$size" "$budget" <<'PY'
import json, sys
path, name, size, budget = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
try:
    s = json.load(open(path))
except (OSError, ValueError):
    print("%-12s %-10s  no stats (the run failed; see its log)" % (name, size)); sys.exit(0)
mean = s["frame_ms_mean"]
print("%-12s %-10s %7d %9.2f %9.2f %9.2f  %s" % (name, size, s["frames"], mean, s["frame_ms_p99"],
      s["frame_ms_max"], "ok" if mean <= budget else "over"))
with open(path + ".mean", "w") as f:
    f.write("%f\n" % mean)
PY
}

printf '%-12s %-10s %7s %9s %9s %9s  %s\n' case size frames mean_ms p99_ms max_ms "<=16.6"
for size in $sizes; do
    for m in $missions; do run_case "mission_$m" "$size" --autoplay --mission "$m" --seed 1; done
    # A first run opens on the language choice: a tap on English (its place scales with the height, about
    # the middle) leaves the main panel showing, which is what the case measures.
    w=${size%x*} h=${size#*x}
    [ "$menu" = 0 ] || run_case main_menu "$size" --scene main_menu --taps "5:$((w / 2 - 330 * h / 800)),$((570 * h / 800))"
done
cat "$work"/*/stats.json.mean 2>/dev/null | python3 -c "
import sys
v = [float(x) for x in sys.stdin if x.strip()]
if v: print('%d cases, mean of means %.2f ms, worst mean %.2f ms, %d over %s ms' % (len(v), sum(v) / len(v), max(v), sum(x > $budget for x in v), '$budget'))
"
