#!/bin/bash
# A quick game in the real program under X: the start of play, ten steps
# with the arrows, the keypad (its digits and its keys without num lock) and
# the letters, the world map, then every panel opened and closed by its key
# and by its HUD button. Screenshots stay in OUT_DIR.
# With VELTHORNE_TEST_SEED=1 the first play frame is compared with the
# stored picture EXPECTED.
# Usage: gui_play.sh PROGRAM OUT_DIR [EXPECTED]   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
EXPECTED=${3:-}
LINE_BUFFERED=1
source "$(dirname "$0")/gui_common.sh"
# Time for each click to reach the game.
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key --window "$WID" "$1"; sleep 0.2; }
VIEW=608x544+3+3

# "Quickstart" is the button at units (2..6, 7) of the title.
click 100 234
# A sanitizer build takes its time over the world.
for i in $(seq 4000); do
    grep -q '^play begins' "$OUT/run.log" && break
    kill -0 "$PID" 2>/dev/null || fail "the program ended while preparing the game"
    sleep 0.05
done
grep -q '^play begins' "$OUT/run.log" || fail "play never began"
sleep 0.5
shot play

# The first play frame of the test seed: the band of the view with the hero,
# the Teacher and the tower, and the HUD's buttons, level, health and gold.
# Compared exactly: with the seed fixed the frame is the same in every run
# (after half a second as after many), the window holds the program's own
# pixels and nothing scales them, so any difference is a change in what the
# game draws, and a tolerance would only let a small one through. A shot
# taken too early may still show the progress page: the frame stays until a
# key, so a later shot is the same frame.
if [ -n "$EXPECTED" ] && [ "${VELTHORNE_TEST_SEED:-}" = 1 ]; then
    grep -qx "play begins: state 3, seed 1, hero at (85, 120, 0)" "$OUT/run.log" ||
        fail "the quick start did not begin the world of seed 1"
    BAND=544x160+256+160
    for i in $(seq 20); do
        convert "$OUT/play.png" -crop $BAND +repage "$OUT/play-band.png"
        n=$(compare -metric AE "$OUT/play-band.png" "$EXPECTED" null: 2>&1 | cut -d' ' -f1)
        [ "$n" = 0 ] && break
        sleep 0.5
        shot play
    done
    [ "$n" = 0 ] || fail "the first play frame differs from $EXPECTED in $n pixels (this run's: $OUT/play-band.png)"
fi

# Ten steps: arrows, keypad digits, keypad keys without num lock, letters.
# Two equal keys in a row would look like the keyboard's own repeat.
for k in Right KP_6 Down KP_2 d x KP_Right KP_Down Up Left; do key "$k"; done
shot walked
differs play walked $VIEW || fail "the view did not change while walking"

key m
shot worldmap
differs walked worldmap $VIEW || fail "'m' did not open the world map"
key m
shot base
differs worldmap base $VIEW || fail "'m' did not close the world map"

# Every panel by its key, then by its HUD button; the HUD is at (628, 164).
hud() { click $((628 + 32 * $1 + 16)) $((164 + 32 * $2 + 16)); }
panel() {  # name key hudx hudy
    key "$2"
    shot "$1-key"
    differs base "$1-key" $VIEW || fail "'$2' did not open $1"
    key "$2"
    shot "$1-key-closed"
    differs "$1-key" "$1-key-closed" $VIEW || fail "'$2' did not close $1"
    hud "$3" "$4"
    shot "$1-hud"
    differs base "$1-hud" $VIEW || fail "the HUD button did not open $1"
    hud "$3" "$4"
    shot "$1-hud-closed"
    differs "$1-hud" "$1-hud-closed" $VIEW || fail "the HUD button did not close $1"
}
panel inventory i 3 0
panel recipes p 2 0
panel questlog t 1 0
panel worldmap2 m 0 0
panel locations F7 0 5
panel menu Escape 4 0
key h
shot help
differs base help $VIEW || fail "'h' did not open the help"
key h

kill -TERM "$PID"
for i in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PID" 2>/dev/null && fail "the program did not end"
wait "$PID"
RC=$?
[ "$RC" = 0 ] || fail "exit code $RC"
echo "ok: screenshots in $OUT"
