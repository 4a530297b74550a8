#!/usr/bin/env bash
# Frame times of the driving scene at 1280x720 on the software renderer (Mesa's llvmpipe), on all
# cores and on cores 0 and 1 (LP_NUM_THREADS=2): the city in the rain, offroad track 1, and the
# city in the rain at each graphics quality; then the start-up figures of bench/startup.sh for
# both. bench/frame_times.sh KERBSIDE BARE_WINDOW [RUNS] [FRAMES]
# Each figure is the median over RUNS runs (3) of FRAMES frames (600) with --autodrive --bench.
# Without a display it runs itself on a virtual one. A slower build shows as a ratio within one
# run's table (2 cores against all, a quality against medium), not as a time to beat.
set -euo pipefail
game=$1
bare=$2
runs=${3:-3}
frames=${4:-600}
here=$(cd "$(dirname "$0")" && pwd)
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# The software renderer even where a GPU could draw.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print v[int((NR + 1) / 2)] }'; }

# run NAME CORES ARGS...: RUNS runs; NAME.median and NAME.p95 get one figure a run.
run() {
    local name=$1 cores=$2
    shift 2
    local held=()
    [[ "$cores" == all ]] || held=(env LP_NUM_THREADS=2 taskset -c "$cores")
    for ((i = 0; i < runs; ++i)); do
        rm -f "$work"/store*
        local out line rc=0
        out=$("${held[@]}" "$game" "$@" --frames "$frames" --autodrive --bench --store "$work/store.db" \
            2>/dev/null) || rc=$?
        line=$(echo "$out" | grep '^kerbside: frames ' || true)
        if ((rc != 0)) || [[ -z "$line" ]]; then
            echo "frame times: $name ($cores): the run failed (exit $rc): $game $*" >&2
            echo "$out" | grep -v '^kerbside: ' >&2 || true
            exit 1
        fi
        echo "$line" | sed -n 's/.* median \([0-9.]*\) ms.*/\1/p' >>"$work/$name.$cores.median"
        echo "$line" | sed -n 's/.* p95 \([0-9.]*\) ms.*/\1/p' >>"$work/$name.$cores.p95"
        # The level the last frame was drawn at: what auto chose.
        echo "$out" | sed -n 's/.*drawn at \([a-z]*\) in the last frame.*/\1/p' >"$work/$name.$cores.level"
    done
}
figure() { median <"$work/$1.$2.$3"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }'; }

rows=(city offroad low medium high auto)
declare -A label=([city]="city, rain" [offroad]="offroad track 1" [low]="city, rain, low"
    [medium]="city, rain, medium" [high]="city, rain, high" [auto]="city, rain, auto")
declare -A args=([city]="--script $here/city_rain.sim" [offroad]="--track 1"
    [low]="--script $here/city_rain.sim --quality low" [medium]="--script $here/city_rain.sim --quality medium"
    [high]="--script $here/city_rain.sim --quality high" [auto]="--script $here/city_rain.sim --quality auto")
for cores in all 0,1; do
    for row in "${rows[@]}"; do
        # shellcheck disable=SC2086 # the arguments are words
        run "$row" "$cores" ${args[$row]}
    done
done

echo "frame times (ms, median and p95 of $frames frames, median of $runs runs; 1280x720, llvmpipe):"
printf '  %-20s %16s %8s %16s %8s %9s  %s\n' "" "all cores" "/medium" "cores 0,1" "/medium" "0,1/all" \
    "drawn at (all, 0,1)"
for row in "${rows[@]}"; do
    a=$(figure "$row" all median) ap=$(figure "$row" all p95)
    t=$(figure "$row" 0,1 median) tp=$(figure "$row" 0,1 p95)
    am=$(ratio "$a" "$(figure medium all median)") tm=$(ratio "$t" "$(figure medium 0,1 median)")
    printf '  %-20s %7s / %6s %8s %7s / %6s %8s %9s  %s, %s\n' "${label[$row]}" "$a" "$ap" "$am" "$t" "$tp" \
        "$tm" "$(ratio "$t" "$a")" "$(<"$work/$row.all.level")" "$(<"$work/$row.0,1.level")"
done

"$here/startup.sh" "$game" "$bare"
KERBSIDE_BENCH_CORES=0,1 "$here/startup.sh" "$game" "$bare"
