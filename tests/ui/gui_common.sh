# Shared by the GUI tests of the real program: sourced with PROGRAM and OUT
# set (and LINE_BUFFERED=1 when the test waits for lines printed with C's
# buffered output). Starts the program in a fresh home, waits for its main
# loop and its window (WID), and gives the helpers below. Exits 77 without a
# display or without data.
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY, skipping"; exit 77; }
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
rm -rf "$OUT"
mkdir -p "$OUT/home"
export HOME="$OUT/home"

fail() { echo "FAIL: $*"; cat "$OUT/run.log"; kill "$PID" 2>/dev/null; exit 1; }

if [ "${LINE_BUFFERED:-0}" = 1 ]; then
    # stdbuf preloads its library ahead of a sanitizer build's runtime,
    # which is harmless here.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    stdbuf -oL "$PROGRAM" > "$OUT/run.log" 2>&1 &
else
    "$PROGRAM" > "$OUT/run.log" 2>&1 &
fi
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
# differs A B [crop]: true when the images (or that region) differ.
differs() {
    local a="$OUT/$1.png" b="$OUT/$2.png"
    if [ $# -ge 3 ]; then a="$a[$3]"; b="$b[$3]"; fi
    local n
    n=$(compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1)
    [ "${n%.*}" != "0" ]
}
click() { xdotool mousemove --window "$WID" "$1" "$2" click 1; }
