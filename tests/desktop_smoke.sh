#!/usr/bin/env bash
# Starts the desktop game on the display (ctest gives it a virtual one, helpers/with_display.sh),
# lets it drive itself, and checks that the picture shows a scene and that the car moved.
set -euo pipefail
game=$1
png_check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

output=$("$game" --scene 1 --autodrive --frames 300 \
    --screenshot "$work/shot.png" --store "$work/progress.db" 2>&1) || {
    echo "$output"
    echo "desktop_smoke: the game failed"
    exit 1
}
echo "$output" | tail -n 5
"$png_check" "$work/shot.png"
metres=$(echo "$output" | sed -n 's/.*the player car travelled \([0-9.]*\) m.*/\1/p' | tail -n 1)
if [[ -z "$metres" ]] || ! awk -v m="$metres" 'BEGIN { exit !(m >= 5) }'; then
    echo "desktop_smoke: the car did not move (travelled '${metres}' m)"
    exit 1
fi
echo "desktop_smoke: the car travelled $metres m"
