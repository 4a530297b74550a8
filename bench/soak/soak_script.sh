#!/usr/bin/env bash
# Writes a soak script: the game boots into the menu, then a cycle of play repeats, and prints
# "CYCLES FRAMES": the cycles written and the frames the whole script plays.
#   bench/soak/soak_script.sh [--drive SECONDS] --frames N OUT.sim   as many cycles as fit in N
#                                                                    frames (at least one)
#   bench/soak/soak_script.sh [--drive SECONDS] --cycles N OUT.sim   N cycles
# A cycle: menu -> city (the weather panel's four choices in turn), a gift-pack or a diamond
# mission to its reward, pause -> home; menu -> offroad (the four tracks in turn), a checkpoint,
# pause -> restart, the flag, the next track, pause -> home. SECONDS is the driving between the
# steps (15 by default); the script's waits are written as whole frames so the count is exact.
set -euo pipefail
usage() {
    echo "usage: soak_script.sh [--drive SECONDS] --frames N|--cycles N OUT.sim" >&2
    exit 2
}
drive=15
if [[ "${1:-}" == "--drive" ]]; then
    drive=${2:-}
    shift 2 || usage
fi
[[ $# -eq 3 && ("$1" == --frames || "$1" == --cycles) && "$2" =~ ^[0-9]+$ ]] || usage
budget=-1
wanted=-1
[[ "$1" == --frames ]] && budget=$2 || wanted=$2
out=$3
frames=0

# Frames for S seconds at 60 a second, rounded up as the script's `seconds` step rounds.
wait_s() {
    local n
    n=$(awk -v s="$1" 'BEGIN { n = s * 60; printf "%d", (n == int(n)) ? n : int(n) + 1 }')
    echo "frames $n"
    frames=$((frames + n))
}
step_frames() {
    echo "frames $1"
    frames=$((frames + $1))
}

boot() {
    echo "# The menu on a first run, with advert fill for the banners and the interstitials."
    echo "ads primary banner ready"
    echo "ads primary interstitial ready"
    echo "boot"
    wait_s 4
    echo "expect scene.index 0"
}

cycle() {
    local k=$1
    local weathers=(Rain Snow Auto NotInterested)
    local skies=(rain snow "changing weather" "a clear sky")
    local kind=GiftPack counter=GiftPackMissionNo
    if ((k % 2 == 1)); then kind=Diamond counter=DiamondPackMissionNo; fi
    echo
    echo "# Cycle $k: the city with ${skies[k % 4]} and a $kind mission, then offroad track" \
        "$((k % 4 + 1)) with ${skies[(k + 2) % 4]}."
    echo "set float Fuel 1"
    echo "set int TotalCurrency 5000"
    echo "set int $counter 0"
    echo "set int OffroadMissionNo $((k % 4))"
    echo "press button:OnPlayModsClick"
    echo "press button:OnPlayCityButton"
    echo "press button:StartMisions"
    wait_s 3.5
    echo "expect scene.index 1"
    echo "expect MainSceneHandler.WhichLevel true"
    echo "expect ScoreCollector.WeatherPanel.activeInHierarchy true"
    echo "press button:${weathers[k % 4]}"
    wait_s "$drive"
    echo "touch tag:$kind"
    step_frames 1
    echo "expect ScoreCollector.MissionDiscriptionMenu.activeInHierarchy true"
    echo "press button:OnMissionAccept"
    wait_s "$drive"
    # The first mission of each kind asks for two items; each vanishes 0.3 s after it is taken.
    echo "touch tag:MissionsThings"
    step_frames 1
    wait_s 0.4
    echo "touch tag:MissionsThings"
    step_frames 2
    echo "expect store $counter 1"
    wait_s 2.1
    echo "expect ScoreCollector.CompleteScreen.active true"
    echo "press button:Ok"
    wait_s "$drive"
    echo "press button:OnPause"
    wait_s 2.2
    echo "press button:OnHome"
    wait_s 4
    echo "expect scene.index 0"
    echo "expect MainSceneHandler.LoadingPanel.activeInHierarchy false"

    echo "press button:OnPlayModsClick"
    echo "press button:OnPlayOffRoadButton"
    echo "press button:StartMisions"
    wait_s 3.5
    echo "expect scene.index 1"
    echo "expect PlayHandler.OffRoadTracks.active true"
    echo "expect PlayHandler.Levels[$((k % 4))].active true"
    echo "expect ScoreCollector.WeatherPanel.activeInHierarchy true"
    echo "press button:${weathers[(k + 2) % 4]}"
    wait_s "$drive"
    echo "touch tag:CheckPoint"
    step_frames 1
    echo "press button:OnPause"
    wait_s 2.1
    echo "press button:OnRestart"
    wait_s "$drive"
    echo "touch tag:Destination"
    step_frames 1
    wait_s 2.1
    echo "expect PlayHandler.LevelCompleteScreen.active true"
    echo "press button:OnNextLeve"
    wait_s "$drive"
    echo "press button:OnPause"
    wait_s 2.2
    echo "press button:OnHome"
    wait_s 4
    echo "expect scene.index 0"
}

{
    boot
    cycles=0
    while ((wanted < 0 || cycles < wanted)); do
        before=$frames
        body=$(
            cycle "$cycles"
            echo "frames=$frames"
        )
        after=${body##*frames=}
        if ((wanted < 0 && cycles > 0 && after > budget)); then
            frames=$before
            break
        fi
        printf '%s\n' "${body%frames=*}"
        frames=$after
        cycles=$((cycles + 1))
    done
} >"$out"
echo "$cycles $frames"
