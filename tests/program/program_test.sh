#!/bin/bash
# Runs the real program for one case: its console texts and exit codes.
# Usage: program_test.sh VELTHORNE_BINARY CASE WORK_FOLDER
set -u
BIN=$1; CASE=$2; WORK=$3
rm -rf "$WORK"; mkdir -p "$WORK/home"
export HOME="$WORK/home"
OUT="$WORK/out.txt"; ERR="$WORK/err.txt"
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$OUT" 2>/dev/null; echo "--- stderr"; cat "$ERR" 2>/dev/null; exit 1; }
expect_rc() { [ "$1" = "$2" ] || fail "exit code $1, expected $2"; }
expect_err() { [ "$(cat "$ERR")" = "$1" ] || fail "stderr differs from: $1"; }
USAGE="Usage: $BIN [ -fullscreen ] [ -noaudio ] [ -dir datadir ]"

# A minimal data archive: the probe image and the font are all start-up needs.
make_data() {
  mkdir -p "$WORK/data"
  convert -size 16x16 xc:'#305080' "BMP3:$WORK/data/orvy2_10.bmp" || fail "cannot make the probe image"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$WORK/data/font1.ttf" || fail "no DejaVu font"
  (cd "$WORK/data" && zip -q -r -X ../orvy2-data_10.zip .) || fail "cannot zip the data"
}

# Starts the program headless, waits for a line, asks it to quit the way the
# window system does (SDL turns SIGTERM into a quit event) and collects the code.
run_until() {
  local line=$1; shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BIN" "$@" >"$OUT" 2>"$ERR" &
  local pid=$!
  for _ in $(seq 600); do
    grep -qx -- "$line" "$OUT" && break
    kill -0 $pid 2>/dev/null || break
    sleep 0.05
  done
  grep -qx -- "$line" "$OUT" || { kill -KILL $pid 2>/dev/null; fail "never printed '$line'"; }
  kill -TERM $pid
  wait $pid
  RC=$?
}

case "$CASE" in
help)
  "$BIN" -help >"$OUT" 2>"$ERR"; expect_rc $? 0
  expect_err "$USAGE"
  [ -e "$HOME/.orvy2" ] && fail "write folder made for -help"
  grep -q "Thank you" "$OUT" && fail "thank-you line after -help"
  ;;
unknown)
  "$BIN" -noaudio -Help >"$OUT" 2>"$ERR"; expect_rc $? 1
  expect_err "$USAGE
Unrecognized argument -Help"
  [ -e "$HOME/.orvy2" ] && fail "write folder made for a bad argument"
  ;;
no-video)
  # SDL's own reason stands beside the program's line.
  SDL_VIDEODRIVER=nosuchdriver "$BIN" -noaudio >"$OUT" 2>"$ERR"; expect_rc $? 1
  grep -qx "SDL_Init error SDL_INIT_VIDEO: .*[a-z].*" "$ERR" || fail "no SDL reason on the SDL_Init line"
  [ "$(wc -l <"$ERR")" = 1 ] || fail "more than the one error line"
  ;;
dir-missing)
  "$BIN" -dir >"$OUT" 2>"$ERR"; expect_rc $? 1
  expect_err "Argument missing for -dir "
  [ -s "$OUT" ] && fail "the game started"
  ;;
no-data)
  run_until "fallback run " -noaudio -dir "$WORK/nowhere/"
  expect_rc $RC 0
  grep -qx "Loading Resources: " "$OUT" || fail "no loading line"
  grep -q "data files not found " "$ERR" || fail "no data error"
  tail -n 1 "$OUT" | grep -qx "   Thank you for playing Velthorne." || fail "no thank-you line"
  ;;
run)
  make_data
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  grep -qx "Save Directory: " "$OUT" || fail "no save folder line"
  grep -qx "$HOME/.orvy2" "$OUT" || fail "write folder not reported"
  tail -n 1 "$OUT" | grep -qx "   Thank you for playing Velthorne." || fail "no thank-you line"
  [ -s "$ERR" ] && fail "unexpected errors"
  ;;
folder)
  make_data
  mkdir -p "$WORK/pack" && mv "$WORK/orvy2-data_10.zip" "$WORK/pack/"
  run_until "mainloop" -noaudio -dir "$WORK/pack/"
  expect_rc $RC 0
  ;;
no-write-folder)
  # A file where the write folder belongs: the game starts, says once that
  # nothing can be saved, and leaves the file exactly as it was.
  make_data
  printf 'the own notes of the user\n\0and more' >"$HOME/.orvy2"
  cp "$HOME/.orvy2" "$WORK/before"
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  expect_err "no write folder: $HOME/.orvy2 is not a folder, nothing can be saved"
  cmp -s "$HOME/.orvy2" "$WORK/before" || fail "the file was changed"
  ;;
write-folder-links)
  # A link to a file, and a link to nothing, where the write folder belongs:
  # neither the link nor what it points at is touched. A link to a folder
  # is a write folder like any other.
  make_data
  printf 'kept\n' >"$WORK/target"
  cp "$WORK/target" "$WORK/before"
  ln -s "$WORK/target" "$HOME/.orvy2"
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  expect_err "no write folder: $HOME/.orvy2 is not a folder, nothing can be saved"
  cmp -s "$WORK/target" "$WORK/before" || fail "the linked file was changed"
  [ "$(readlink "$HOME/.orvy2")" = "$WORK/target" ] || fail "the link was changed"
  rm "$HOME/.orvy2"; ln -s "$WORK/nothing" "$HOME/.orvy2"
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  grep -q "^no write folder: $HOME/.orvy2 cannot be used: " "$ERR" || fail "a link to nothing was taken"
  [ -e "$WORK/nothing" ] && fail "the link's target was made"
  rm "$HOME/.orvy2"; mkdir "$WORK/saves"; ln -s "$WORK/saves" "$HOME/.orvy2"
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  [ -s "$ERR" ] && fail "a link to a folder was refused"
  grep -qx "$HOME/.orvy2" "$OUT" || fail "write folder not reported"
  ;;
stale-temporaries)
  # Temporaries of killed saves go when the folder is opened (once they are
  # over a minute old: a younger one may be another game's, not yet locked);
  # files that only look alike, and the old fixed name, stay.
  make_data
  mkdir -p "$HOME/.orvy2"
  printf 'cut' >"$HOME/.orvy2/orvy2save_auto.tmp-Ab3dE9"
  touch -d '-2 minutes' "$HOME/.orvy2/orvy2save_auto.tmp-Ab3dE9"
  printf '' >"$HOME/.orvy2/orvy2save_3.tmp-Fr3sh0"
  ln -s "$WORK/target" "$HOME/.orvy2/name.orv.tmp-x1y2z3"
  printf 'mine' >"$HOME/.orvy2/notes.tmp-1234567"
  printf 'mine' >"$HOME/.orvy2/orvy2save_2.tmp"
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  [ -e "$HOME/.orvy2/orvy2save_auto.tmp-Ab3dE9" ] && fail "a stale temporary was kept"
  [ -L "$HOME/.orvy2/name.orv.tmp-x1y2z3" ] && fail "a link of the pattern was kept"
  [ -e "$HOME/.orvy2/notes.tmp-1234567" ] && [ -e "$HOME/.orvy2/orvy2save_2.tmp" ] || fail "another file was removed"
  [ -e "$HOME/.orvy2/orvy2save_3.tmp-Fr3sh0" ] || fail "a fresh temporary was taken for stale"
  ;;
fifo)
  # FIFOs in place of the settings files: read as missing, not waited on.
  make_data
  mkdir -p "$HOME/.orvy2"
  for f in options.orv name.orv league.orv; do mkfifo "$HOME/.orvy2/$f" || fail "mkfifo"; done
  run_until "mainloop" -noaudio -dir "$WORK/orvy2-data_10.zip"
  expect_rc $RC 0
  ;;
*)
  fail "unknown case $CASE"
  ;;
esac
echo "ok: $CASE"
