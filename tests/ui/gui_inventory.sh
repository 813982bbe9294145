#!/bin/bash
# The inventory in the real program under X: quick start, the HUD's
# inventory button, the wielded weapon dragged into the backpack and back
# onto the armour cell (it goes to the weapon slot), a screenshot each time.
# Usage: gui_inventory.sh PROGRAM OUT_DIR   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
source "$(dirname "$0")/gui_common.sh"
# Press on one point, move past the drag distance, let go on the other.
drag() {
    xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mousemove --window "$WID" $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
    sleep 0.1
    xdotool mousemove --window "$WID" "$3" "$4"
    sleep 0.1
    xdotool mouseup 1
}
# The centre of unit (x, y) of the inventory, a screen placed at (3, 3).
unit() { echo $(( 3 + 32 * $1 + 16 )) $(( 3 + 32 * $2 + 16 )); }

shot title
# "Quickstart" is the button at units (2..6, 7) of the start screen. A click
# that comes before the first frame is lost: click until the HUD shows (the
# program's standard output is only flushed at its end).
for i in $(seq 20); do
    click 74 234
    sleep 2
    shot play
    differs title play 32x32+740+180 && break
done
differs title play 32x32+740+180 || fail "play did not begin"

# The HUD's inventory button: unit (3, 0) of the HUD at (628, 164).
click 740 180
shot inventory
differs play inventory 600x540+3+3 || fail "the inventory did not open"

# The weapon cell (1, 4) to the backpack's cell 20, unit (1, 10).
drag $(unit 1 4) $(unit 1 10)
shot unequipped
differs inventory unequipped 32x32+35+131 || fail "the weapon cell did not change"
differs inventory unequipped 32x32+35+323 || fail "the backpack cell did not change"

# Back from the backpack onto the armour cell (3, 3): a weapon goes to the
# weapon slot whichever slot it is dropped on.
drag $(unit 1 10) $(unit 3 3)
shot equipped
differs unequipped equipped 32x32+35+131 || fail "the weapon did not go back"
differs equipped inventory 32x32+35+131 && fail "the weapon cell is not as before"

kill "$PID" 2>/dev/null
wait "$PID" 2>/dev/null
grep -q '^play begins' "$OUT/run.log" || fail "no play begins line"
echo "ok: screenshots in $OUT"
