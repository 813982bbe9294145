#!/bin/bash
# The title screen in the real program under X: a screenshot of the title,
# Options and back, one tip forward, F10's screenshot, then Escape quits with
# the thank-you line.
# Usage: gui_title.sh PROGRAM OUT_DIR   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
source "$(dirname "$0")/gui_common.sh"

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

# F10 writes the screen into the write folder, whole, under a shot's name;
# its temporary is gone.
xdotool key --window "$WID" F10
SHOT=""
for i in $(seq 100); do
    SHOT=$(find "$HOME" -name 'orvy2_screenshot_*.bmp' | head -1)
    [ -n "$SHOT" ] && break
    sleep 0.05
done
[ -n "$SHOT" ] || fail "F10 wrote no screenshot"
[ "$(identify -format '%wx%h' "$SHOT")" = 800x600 ] || fail "the screenshot is not 800x600"
[ -z "$(find "$HOME" -name 'orvy2_screenshot_*.tmp-*')" ] || fail "the screenshot's temporary was left"

xdotool key --window "$WID" Escape
for i in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$PID" 2>/dev/null && fail "Escape did not quit"
wait "$PID"
RC=$?
[ "$RC" = 0 ] || fail "exit code $RC"
grep -q '   Thank you for playing ' "$OUT/run.log" || fail "no thank-you line"
echo "ok: screenshots in $OUT"
