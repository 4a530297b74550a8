#!/usr/bin/env bash
# Runs a scenario script in the window (kerbside --script) and with kerbside-sim, and checks
# that both drivers give the same expectations, the same summary and the same exit code; then
# that the frame after the script shows a picture. Needs a display (ctest runs it under
# helpers/with_display.sh).
set -uo pipefail
game=$1
sim=$2
png_check=$3
script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$sim" "$script" >"$work/sim.out" 2>&1
sim_code=$?
"$game" --script "$script" --frames 1 --screenshot "$work/shot.png" >"$work/window.out" 2>"$work/window.err"
window_code=$?

# Expectation lines and the summary; the window's own lines (screenshot, distance) differ.
results() { grep -E '^[^ ]+:[0-9]+: |^[0-9]+ passed, [0-9]+ failed$' "$1"; }
if [[ $sim_code -ne $window_code ]] || ! diff <(results "$work/sim.out") <(results "$work/window.out"); then
    echo "desktop_script: $script differs between kerbside-sim (exit $sim_code) and the window (exit $window_code)"
    echo "--- kerbside-sim"; cat "$work/sim.out"
    echo "--- window"; cat "$work/window.out"; tail -n 20 "$work/window.err"
    exit 1
fi
results "$work/window.out" | tail -n 1
# A script that ends with its game stopped leaves no frame to picture.
if grep -q "screenshot written" "$work/window.out"; then
    "$png_check" "$work/shot.png" || exit 1
fi
