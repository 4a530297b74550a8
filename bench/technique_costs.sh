#!/usr/bin/env bash
# What each technique of the renderer costs: the driving scene's frame times (median and p95 of
# FRAMES frames with --autodrive --bench, the median of RUNS runs) with all on, then with each
# switched off through KERBSIDE_RENDER_OFF, at one graphics quality, on the software renderer.
# bench/technique_costs.sh KERBSIDE [QUALITY] [CORES] [RUNS] [FRAMES] [SCRIPT]
# CORES is "all" or a taskset list such as 0,1 (then Mesa gets as many threads). A technique's
# cost is the "all on" median minus its row's.
set -euo pipefail
game=$1
quality=${2:-medium}
cores=${3:-0,1}
runs=${4:-3}
frames=${5:-600}
here=$(cd "$(dirname "$0")" && pwd)
script=${6:-$here/city_rain.sim}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
held=()
if [[ "$cores" != all ]]; then
    held=(env LP_NUM_THREADS="$(echo "$cores" | tr ',' '\n' | wc -l)" taskset -c "$cores")
fi
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }

echo "technique costs ($quality, cores $cores, $(basename "$script"), median of $runs runs of $frames frames):"
for off in none sky textures blended glow shadows effects weather; do
    : >"$work/median"
    : >"$work/p95"
    for ((i = 0; i < runs; ++i)); do
        rm -f "$work"/store*
        line=$(KERBSIDE_RENDER_OFF=$([[ $off == none ]] || echo "$off") "${held[@]}" "$game" --script "$script" \
            --quality "$quality" --frames "$frames" --autodrive --bench --store "$work/store.db" 2>/dev/null |
            grep '^kerbside: frames ')
        echo "$line" | sed -n 's/.* median \([0-9.]*\) ms.*/\1/p' >>"$work/median"
        echo "$line" | sed -n 's/.* p95 \([0-9.]*\) ms.*/\1/p' >>"$work/p95"
    done
    printf '  %-10s %7s / %7s ms\n' "$([[ $off == none ]] && echo "all on" || echo "no $off")" \
        "$(median <"$work/median")" "$(median <"$work/p95")"
done
