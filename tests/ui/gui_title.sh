#!/bin/bash
# The title screen in the real program under X: a screenshot of the title,
# Options and back, one tip forward, then Escape quits with the thank-you line.
# Usage: gui_title.sh PROGRAM OUT_DIR   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY, skipping"; exit 77; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
rm -rf "$OUT"
mkdir -p "$OUT/home"
export HOME="$OUT/home"

fail() { echo "FAIL: $*"; cat "$OUT/run.log"; kill "$PID" 2>/dev/null; exit 1; }

"$PROGRAM" > "$OUT/run.log" 2>&1 &
PID=$!

for i in $(seq 200); do
    grep -q '^mainloop' "$OUT/run.log" && break
    kill -0 "$PID" 2>/dev/null || break
    sleep 0.05
done
if ! grep -q '^mainloop' "$OUT/run.log"; then
    if grep -q 'not found in' "$OUT/run.log"; then
        echo "no game data found, skipping"; kill "$PID" 2>/dev/null; wait "$PID"; exit 77
    fi
    fail "the program did not reach its main loop"
fi
WID=$(xdotool search --sync --name '^Velthorne$' | head -1)
[ -n "$WID" ] || fail "no window"

# Waits until two screenshots in a row agree, so a frame is complete.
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
differs() {  # differs A B [crop]: true when the images (or that region) differ
    local a="$OUT/$1.png" b="$OUT/$2.png"
    if [ $# -ge 3 ]; then a="$a[$3]"; b="$b[$3]"; fi
    local n
    n=$(compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" != "0" ]
}
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }

shot title
[ "$(identify -format '%wx%h' "$OUT/title.png")" = 800x600 ] || fail "window is not 800x600"

# "Options" is the button at units (2..6, 11) of the start screen.
click 74 362
shot options
differs title options || fail "Options did not open"

# Its close box: unit (18, 0) of a screen placed at (3, 3).
click 595 19
shot back
differs options back || fail "Options did not close"

# ">" at unit (19, 17) shows the next tip in the box at units (4..17, 16..17).
click 624 560
shot tip
differs back tip 448x64+128+512 || fail "the tip did not change"

xdotool key --window "$WID" Escape
for i in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PID" 2>/dev/null && fail "Escape did not quit"
wait "$PID"
RC=$?
[ "$RC" = 0 ] || fail "exit code $RC"
grep -q '   Thank you for playing ' "$OUT/run.log" || fail "no thank-you line"
echo "ok: screenshots in $OUT"
