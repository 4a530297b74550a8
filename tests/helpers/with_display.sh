#!/usr/bin/env bash
# Runs a command on a virtual screen of its own (Xvfb, 1280x720) and returns its exit code.
# Xvfb picks a free display itself and says which, so window tests can run side by side;
# xvfb-run -a guesses one and can hand two tests the same.
set -uo pipefail
if [[ $# -eq 0 ]]; then
    echo "usage: with_display.sh COMMAND [ARG...]" >&2
    exit 2
fi

log=$(mktemp)
xvfb=
stop() {
    if [[ -n "$xvfb" ]]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -f "$log"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The display number arrives on the pipe once the server takes connections; EOF if it failed.
exec {numbers}< <(exec Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>&1 >/dev/null 2>"$log")
xvfb=$!
if ! read -r -t 30 -u "$numbers" display; then
    echo "with_display: Xvfb did not start" >&2
    cat "$log" >&2
    exit 1
fi
exec {numbers}<&-

# Only this screen: a desktop session's Wayland display would draw elsewhere.
env -u WAYLAND_DISPLAY DISPLAY=":$display" "$@"
