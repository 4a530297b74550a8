#!/usr/bin/env bash
# Soak runs of the game: bench/soak/soak.sh BIN_DIR (the folder of kerbside and soak_headless).
#
# Desktop: kerbside under Xvfb (1280x720, dummy audio) plays SOAK_FRAMES frames (216000 by
# default, an hour of game time at 60 a second) with --autodrive: a script repeats a cycle of
# menu -> city, a mission, pause -> home, menu -> offroad, ... (bench/soak/soak_script.sh), then
# the frames left over go on in the menu. Its frames are fixed 1/60 s steps run flat out, so the
# hour takes less wall time. The resident memory (VmRSS) is sampled every SOAK_INTERVAL seconds
# (2); a sample's game time is its wall time at the run's mean frame rate. It prints the growth
# from the first minute of game time to the end, per hour of game time; the aim is at most
# 1 MiB an hour.
#
# Headless: soak_headless restarts the game SOAK_ROUNDS times (400) in one process, each time
# playing the same cycle SOAK_ROUND_CYCLES times (4), and prints the growth after its warm-up.
#
# It exits non-zero only when a run fails (a script's check fails, the game crashes), never on a
# figure. SOAK_ONLY=desktop or SOAK_ONLY=headless runs one of the two.
set -euo pipefail
bin=${1:?usage: bench/soak/soak.sh BIN_DIR}
frames=${SOAK_FRAMES:-216000}
interval=${SOAK_INTERVAL:-2}
rounds=${SOAK_ROUNDS:-400}
round_cycles=${SOAK_ROUND_CYCLES:-4}
only=${SOAK_ONLY:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

desktop() {
    local script=$work/desktop.sim cycles scripted left
    read -r cycles scripted < <("$here/soak_script.sh" --frames "$frames" "$script")
    left=$((frames > scripted ? frames - scripted : 0))
    echo "soak desktop: $cycles cycles of play in $scripted frames, then $left in the menu;" \
        "resident memory every ${interval} s"

    local start end rc=0 pid=
    start=$EPOCHREALTIME
    # shellcheck disable=SC2016 # the inner shell expands them: its own pid, then the game's command
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
        bash -c 'echo $$ >"$0"; exec "$@"' "$work/pid" \
        "$bin/kerbside" --script "$script" --frames "$left" --autodrive --bench --store "$work/store.db" \
        >"$work/out" 2>"$work/err" &
    local runner=$!
    while [[ -z "$pid" ]] && kill -0 "$runner" 2>/dev/null; do
        [[ -s "$work/pid" ]] && pid=$(<"$work/pid")
        sleep 0.05
    done
    # Only the game's own process: xvfb-run and Xvfb are not sampled.
    while [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; do
        local rss
        rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n "$rss" ]] && echo "$EPOCHREALTIME $rss" >>"$work/samples"
        sleep "$interval"
    done
    wait "$runner" || rc=$?
    end=$EPOCHREALTIME

    local bench
    bench=$(sed -n 's/^kerbside: \(frames [0-9]*, .*\), [0-9]* triangles.*/\1/p' "$work/out")
    if ((rc != 0)) || [[ -z "$bench" ]]; then
        echo "soak desktop: FAILED (exit $rc)"
        grep -v '^kerbside:' "$work/out" | tail -n 20 || true
        tail -n 20 "$work/err" || true
        failed=1
        return
    fi
    local played=${bench#frames }
    played=${played%%,*}
    echo "soak desktop: $bench"
    awk -v start="$start" -v end="$end" -v frames="$played" -f "$here/growth.awk" "$work/samples" |
        sed 's/^/soak desktop: /'
}

headless() {
    local script=$work/headless.sim rc=0
    "$here/soak_script.sh" --cycles "$round_cycles" "$script" >/dev/null
    "$bin/soak_headless" --rounds "$rounds" --store "$work/headless.db" "$script" >"$work/headless" || rc=$?
    if ((rc != 0)); then
        echo "soak headless: FAILED (exit $rc)"
        tail -n 20 "$work/headless"
        failed=1
        return
    fi
    sed 's/^/soak headless: /' "$work/headless"
}

[[ "$only" == headless ]] || desktop
[[ "$only" == desktop ]] || headless
if ((failed)); then
    echo "soak: a run failed"
    exit 1
fi
echo "soak: every run passed"
