#!/usr/bin/env bash
# Start-up and loading figures of the game beside the floor of a bare window, on the current
# display: bench/startup.sh KERBSIDE BARE_WINDOW [RUNS]. With KERBSIDE_BENCH_CORES=0,1 every run
# is held to those cores and Mesa's software renderer to as many threads.
set -euo pipefail
game=$1
bare=$2
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "startup: no display; run it under a virtual one: xvfb-run -a make bench" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

run=()
label="all cores"
if [[ -n "${KERBSIDE_BENCH_CORES:-}" ]]; then
    count=$(echo "$KERBSIDE_BENCH_CORES" | tr ',' '\n' | wc -l)
    run=(env LP_NUM_THREADS="$count" taskset -c "$KERBSIDE_BENCH_CORES")
    label="cores $KERBSIDE_BENCH_CORES"
fi

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }
# The figure after "presented frame ... " up to " ms from the process's start".
start_ms() { sed -n "s/.*start to the first presented frame.* \([0-9.]*\) ms from the process's start.*/\1/p"; }

for ((i = 0; i < runs; ++i)); do
    rm -f "$work"/store*
    "${run[@]}" "$game" --bench --frames 3 --store "$work/store.db" 2>/dev/null | start_ms >>"$work/game"
    "${run[@]}" "$bare" | start_ms >>"$work/bare"
done
game_ms=$(median <"$work/game")
bare_ms=$(median <"$work/bare")
ratio=$(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { if (b > 0) printf "%.2f", g / b; else print "nan" }')
echo "startup ($label, median of $runs): first menu frame ${game_ms} ms after the process started;" \
    "bare window ${bare_ms} ms; ratio ${ratio}"

# The menu's start when the menu answers it; else the same activation asked for with `load 1`.
script=$here/menu_to_driving.sim
rm -f "$work"/store*
if ! "${run[@]}" "$game" --bench --script "$script" --frames 0 --store "$work/store.db" 2>/dev/null |
    grep -q "scene 0 -> 1:"; then
    script=$here/menu_to_driving_load.sim
fi
for ((i = 0; i < runs; ++i)); do
    rm -f "$work"/store*
    line=$("${run[@]}" "$game" --bench --script "$script" --frames 0 --store "$work/store.db" 2>/dev/null |
        grep "scene 0 -> 1:" | head -n 1)
    echo "$line" | sed -n 's/.*first presented frame \([0-9.]*\) ms.*/\1/p' >>"$work/activation"
    echo "$line" | sed -n 's/.*longest frame of the load \([0-9.]*\) ms.*/\1/p' >>"$work/longest"
done
echo "menu -> driving ($label, median of $runs, $(basename "$script")): activating frame" \
    "$(median <"$work/activation") ms, longest frame of the load $(median <"$work/longest") ms"
