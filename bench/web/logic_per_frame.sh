#!/usr/bin/env bash
# Game logic per frame, native against WebAssembly: the headless driver (kerbside-sim) plays the
# city in the rain for FRAMES frames, built both ways; the time of a short run is taken off, so
# what is left is the frames' own work. Prints each build's median of 5 runs and the ratio.
# bench/web/logic_per_frame.sh [NATIVE_SIM [WASM_SIM_JS]]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-$here/build/release/bin/kerbside-sim}
wasm=${2:-$here/build/web-cmake/bin/kerbside-sim.js}
frames=${FRAMES:-60000}
for program in "$native" "$wasm"; do
    [[ -e "$program" ]] || { echo "logic_per_frame: $program is missing (make bench builds the native one, make web the other)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ cat "$here/bench/city_rain.sim"; echo "frames 60"; } >"$work/short.sim"
{ cat "$here/bench/city_rain.sim"; echo "frames $frames"; } >"$work/long.sim"

seconds() {  # PROGRAM... : wall seconds of one run
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {print b - a}'
}
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
per_frame() {  # microseconds a frame, median of 5
    for _ in 1 2 3 4 5; do
        long=$(seconds "$@" "$work/long.sim")
        short=$(seconds "$@" "$work/short.sim")
        awk -v l="$long" -v s="$short" -v f="$frames" 'BEGIN {print (l - s) * 1000000 / (f - 60)}'
    done | median
}
n=$(per_frame "$native")
w=$(per_frame node --no-experimental-fetch "$wasm")
printf 'logic per frame, city in the rain, %d frames: native %.1f us, wasm (node %s) %.1f us, wasm/native %.2f\n' \
    "$frames" "$n" "$(node --version)" "$w" "$(awk -v w="$w" -v n="$n" 'BEGIN {print w / n}')"
