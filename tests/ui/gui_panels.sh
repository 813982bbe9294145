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
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY, skipping"; exit 77; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy VELTHORNE_PANEL_TOUR=1
rm -rf "$OUT"
mkdir -p "$OUT/home"
export HOME="$OUT/home"

fail() { echo "FAIL: $*"; cat "$OUT/run.log"; kill "$PID" 2>/dev/null; exit 1; }
waitfor() {  # waitfor PATTERN [tenths]
    for i in $(seq "${2:-200}"); do
        grep -q "$1" "$OUT/run.log" && return 0
        kill -0 "$PID" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

"$PROGRAM" > "$OUT/run.log" 2>&1 &
PID=$!

if ! waitfor '^mainloop' 100; then
    if grep -q 'not found in' "$OUT/run.log"; then
        echo "no game data found, skipping"; kill "$PID" 2>/dev/null; wait "$PID"; exit 77
    fi
    fail "the program did not reach its main loop"
fi
WID=$(xdotool search --sync --name '^Velthorne$' | head -1)
[ -n "$WID" ] || fail "no window"

shot() {
    local name=$1 prev="" cur
    for i in $(seq 40); do
        sleep 0.1
        timeout 20 import -window "$WID" "$OUT/$name.png" 2>/dev/null || continue
        cur=$(md5sum < "$OUT/$name.png")
        [ "$cur" = "$prev" ] && return 0
        prev=$cur
    done
}
differs() {
    local n
    n=$(compare -metric AE "$OUT/$1.png" "$OUT/$2.png" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" != "0" ]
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
