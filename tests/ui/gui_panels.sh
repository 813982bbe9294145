#!/bin/bash
# The panels in a quick game of the real program under X: each screen of the
# tour (locations as compass and as teleport list, quest log, talents,
# recipes, conversation, post-game, score, online scores) opened in turn by
# the test hook's F12 and screenshotted; every screenshot must differ from
# the plain game screen and from the one before.
# Usage: gui_panels.sh PROGRAM OUT_DIR   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
export VELTHORNE_PANEL_TOUR=1
source "$(dirname "$0")/gui_common.sh"
waitfor() {  # waitfor PATTERN [tenths]
    for i in $(seq "${2:-200}"); do
        grep -q "$1" "$OUT/run.log" && return 0
        kill -0 "$PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

shot title
# "Quickstart": units (2..6, 7) of the start screen.
xdotool mousemove --window "$WID" 74 234
sleep 0.3
xdotool click 1
waitfor '^play begins' 600 || fail "the quick game did not begin"
shot play

prev=play
for step in location teleport questlog stats recipes conversation postgame score onlinescore; do
    xdotool key --window "$WID" F12
    waitfor "^panel tour: $step\$" 50 || fail "the tour did not open $step"
    shot "$step"
    differs play "$step" || fail "$step looks like the plain game screen"
    differs "$prev" "$step" || fail "$step looks like $prev"
    prev=$step
done
xdotool key --window "$WID" F12
waitfor '^panel tour: end$' 50 || fail "the tour did not end"

kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null
echo "ok: screenshots in $OUT"
