#!/bin/bash
# Starts the real program in a real window (under Xvfb), takes a screenshot
# of the title, quits with Escape and checks the exit code and the last line.
# With MODE "fallback" it starts without data and quits the fallback screen
# with a key instead. With MODE "reset" it starts the program again and
# again, as the only client of a server that resets whenever its last client
# leaves.
# Usage: gui_test.sh VELTHORNE_BINARY WORK_FOLDER [MODE]
set -u
BIN=$1; WORK=$2; MODE=${3:-title}
if [ -z "${DISPLAY:-}" ] || [ "$MODE" = reset ]; then
  # A server of our own. Xvfb picks a free display itself (-displayfd), so
  # tests started at the same moment never share one, as "xvfb-run -a" can.
  # -noreset keeps the other modes off the server's reset, which "reset" is
  # about: SDL opens the display twice at start (a probe, then the real
  # connection), and a server resetting after the probe may drop the second.
  command -v Xvfb >/dev/null || { echo "no display and no Xvfb: skipped"; exit 77; }
  NUMBER=$(mktemp)
  NORESET=-noreset
  [ "$MODE" = reset ] && NORESET=
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp $NORESET 3>"$NUMBER" 2>/dev/null &
  XVFB=$!
  trap 'kill $XVFB 2>/dev/null; rm -f "$NUMBER"' EXIT
  for _ in $(seq 200); do [ -s "$NUMBER" ] && break; sleep 0.05; done
  [ -s "$NUMBER" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n 1 "$NUMBER")"
fi
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
rm -rf "$WORK"; mkdir -p "$WORK/home"
export HOME="$WORK/home"
OUT="$WORK/out.txt"; ERR="$WORK/err.txt"
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$OUT"; echo "--- stderr"; cat "$ERR"; kill -KILL ${PID:-0} 2>/dev/null; exit 1; }

if [ "$MODE" = reset ]; then
  # Without the program's guard against it, one start in five to ten failed
  # here with "Couldn't open X11 display" (a race, so twenty starts find it in
  # most runs, not all). The fallback screen (no data) is the quickest way
  # past the video start.
  for n in $(seq 20); do
    "$BIN" -noaudio -dir "$WORK/nowhere/" >"$OUT" 2>"$ERR" &
    PID=$!
    for _ in $(seq 600); do
      grep -qx "fallback run " "$OUT" && break
      kill -0 $PID 2>/dev/null || break
      sleep 0.02
    done
    grep -qx "fallback run " "$OUT" || fail "start number $n did not reach the fallback screen"
    kill -TERM $PID
    wait $PID
    RC=$?
    [ $RC = 0 ] || fail "start number $n: exit code $RC"
  done
  echo "ok: 20 starts on a resetting server"
  exit 0
fi

# The generated data next to the program when the build made it, else a
# minimal archive: the probe image and the font.
ARGS=()
READY=mainloop
if [ "$MODE" = fallback ]; then
  ARGS=(-dir "$WORK/nowhere/")
  READY="fallback run "
elif [ ! -f "$(dirname "$BIN")/orvy2-data_10.zip" ]; then
  mkdir -p "$WORK/data"
  convert -size 16x16 xc:'#305080' "BMP3:$WORK/data/orvy2_10.bmp" || fail "cannot make the probe image"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$WORK/data/font1.ttf"
  (cd "$WORK/data" && zip -q -r -X ../orvy2-data_10.zip .)
  ARGS=(-dir "$WORK/orvy2-data_10.zip")
fi

"$BIN" "${ARGS[@]}" >"$OUT" 2>"$ERR" &
PID=$!
for _ in $(seq 600); do
  grep -qx "$READY" "$OUT" && break
  kill -0 $PID 2>/dev/null || fail "the program ended early"
  sleep 0.05
done
grep -qx "$READY" "$OUT" || fail "never printed '$READY'"
WID=$(timeout 20 xdotool search --sync --name '^Velthorne$' | head -1)
[ -n "$WID" ] || fail "no window titled Velthorne"
sleep 0.5 # let a few frames reach the window
SHOT="$WORK/$MODE.png"
timeout 20 import -window "$WID" "$SHOT" || fail "no screenshot"
[ "$(identify -format '%wx%h' "$SHOT")" = 800x600 ] || fail "the window is not 800x600"
if [ "$MODE" = fallback ]; then
  # The log is on the screen: white text on the first log line's row.
  [ "$(convert "$SHOT" -crop 400x20+80+100 -format '%[fx:maxima.r]' info:)" = 1 ] || fail "no log text drawn"
  xdotool key --window "$WID" x
else
  # Two screenshots in a row never overwrite each other. The second key waits
  # for the first file: SDL takes two identical sent key presses in a row for
  # the keyboard's own repeat and drops the second.
  shots() { ls "$HOME/.orvy2" | grep -c '^orvy2_screenshot_[0-9]*\.bmp$'; }
  for n in 1 2; do
    xdotool key --window "$WID" F10
    for _ in $(seq 200); do [ "$(shots)" = $n ] && break; sleep 0.05; done
    [ "$(shots)" = $n ] || fail "F10 number $n gave no new screenshot"
  done
  xdotool key --window "$WID" Escape
fi
wait $PID
RC=$?
[ $RC = 0 ] || fail "exit code $RC"
tail -n 1 "$OUT" | grep -qx "   Thank you for playing Velthorne." || fail "no thank-you line"
echo "ok: screenshot in $SHOT"
