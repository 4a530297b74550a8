#!/usr/bin/env bash
# The window game started with what it cannot use: a stored window size no display shows, a
# screenshot that cannot be written, no temporary folder for a script's fresh stores. Each case is
# a real process under a virtual screen, with its exit code.
set -uo pipefail
game=$1
sim=$2
png_check=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'boot\nframes 1\nexpect scene.index 0\n' >"$work/ok.sim"
failed=0

# check CODE TEXT COMMAND...: the command exits with CODE and prints a line equal to TEXT.
check() {
    local want=$1 text=$2
    shift 2
    xvfb-run -a -s "-screen 0 1280x720x24" "$@" >"$work/out" 2>&1
    local code=$?
    if [[ $code -ne $want ]] || ! grep -qxF -- "$text" "$work/out"; then
        echo "desktop_start_faults: $* exited $code (want $want, with the line: $text)"
        tail -n 20 "$work/out"
        failed=1
    fi
}

# A settings file edited by hand to a window far larger than any display: the game starts.
printf 'set int Settings.WindowWidth 32768\nset int Settings.WindowHeight 32768\n' >"$work/huge.sim"
"$sim" --settings "$work/settings.db" "$work/huge.sim" >/dev/null || { echo "desktop_start_faults: no settings"; exit 1; }
check 0 "kerbside: screenshot written to $work/shot.png" \
    "$game" --store "$work/progress.db" --settings "$work/settings.db" --frames 2 --screenshot "$work/shot.png"
"$png_check" "$work/shot.png" || failed=1

# A screenshot the disk cannot take fails, with the reason.
check 1 "kerbside: could not write the screenshot /dev/full: No space left on device" \
    "$game" --store "$work/progress.db" --frames 1 --screenshot /dev/full
check 1 "kerbside: could not write the screenshot /dev/full: No space left on device" \
    "$game" --script "$work/ok.sim" --frames 1 --screenshot /dev/full

check 2 "$work/ok.sim:0: error: cannot make a temporary folder for the script's fresh store in TMPDIR=$work/none: No such file or directory (set TMPDIR to a folder that can be written, or give --store and --settings)" \
    env TMPDIR="$work/none" "$game" --script "$work/ok.sim"
exit $failed
