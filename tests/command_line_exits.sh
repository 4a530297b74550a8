#!/usr/bin/env bash
# The programs' exit codes for command lines, scripts and machines they cannot run with: each case
# a real process, without a display (every case ends before a window would open).
set -uo pipefail
game=$1
sim=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
printf 'boot\nframes 1\nexpect scene.index 0\n' >"$work/ok.sim"
printf 'boot\nkey Spcae\n' >"$work/key.sim"
failed=0

# check CODE TEXT COMMAND...: the command exits with CODE and prints a line equal to TEXT.
check() {
    local want=$1 text=$2
    shift 2
    timeout 120 "$@" >"$work/out" 2>&1
    local code=$?
    if [[ $code -ne $want ]] || ! grep -qxF -- "$text" "$work/out"; then
        echo "command_line_exits: $* exited $code (want $want, with the line: $text)"
        cat "$work/out"
        failed=1
    fi
}

check 2 "kerbside: --scene 99: no such scene (0 the menu, 1 the driving scene)" "$game" --scene 99
check 2 "kerbside: --track 0: no such track (1 to 4)" "$game" --track 0
check 2 "kerbside: --store \"\": an empty path" "$game" --store ""
check 2 "kerbside-sim: --store \"\": an empty path" "$sim" --store "" "$work/ok.sim"
check 2 "kerbside-sim: --seed x: not a whole number (0 or more)" "$sim" --seed x "$work/ok.sim"
check 0 "1 passed, 0 failed" "$sim" "$work/ok.sim"
check 2 "$work/key.sim:2: error: 'Spcae' is not a key name (as SDL names keys: A, Space, Return, Escape, Left Shift, Pad A ...)" \
    "$sim" "$work/key.sim"
# A device that never ends is refused once its first line is too long.
check 2 "/dev/zero:1: error: the line is over 1 MiB" "$sim" /dev/zero
# No temporary folder for the fresh stores: an error that says so, not an abort.
check 2 "$work/ok.sim:0: error: cannot make a temporary folder for the script's fresh store in TMPDIR=$work/none: No such file or directory (set TMPDIR to a folder that can be written, or give --store and --settings)" \
    env TMPDIR="$work/none" "$sim" "$work/ok.sim"
check 0 "1 passed, 0 failed" env TMPDIR="$work/none" "$sim" --store "$work/p.db" --settings "$work/s.db" "$work/ok.sim"
exit $failed
