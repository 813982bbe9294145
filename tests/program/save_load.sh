#!/bin/bash
# A played game saved by one process and loaded by another: both print the
# same world hash and save digest (the things with their effects and
# experience, the flags, the recipes, the level changes).
# Usage: save_load.sh AUTOPLAY WORK_FOLDER
set -u
AUTOPLAY=$1; WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK/saves"
fail() { echo "FAIL: $*"; cat "$WORK"/*.txt; exit 1; }
"$AUTOPLAY" --seed 7 --turns 3000 --policy explore --hash --save-dir "$WORK/saves" --save >"$WORK/save.txt" 2>&1 ||
  fail "the saving run failed"
slot=$(sed -n 's/^saved \([^,]*\), save digest .*/\1/p' "$WORK/save.txt")
[ -n "$slot" ] || fail "no slot saved"
"$AUTOPLAY" --turns 0 --hash --save-dir "$WORK/saves" --load "$slot" >"$WORK/load.txt" 2>&1 || fail "the load failed"
saved_digest=$(sed -n 's/^saved .*, save digest \(.*\)/\1/p' "$WORK/save.txt")
loaded_digest=$(sed -n 's/^loaded .*, save digest \(.*\)/\1/p' "$WORK/load.txt")
saved_hash=$(grep '^world hash' "$WORK/save.txt")
loaded_hash=$(grep '^world hash' "$WORK/load.txt")
[ -n "$saved_digest" ] && [ "$saved_digest" = "$loaded_digest" ] || fail "save digests differ"
[ -n "$saved_hash" ] && [ "$saved_hash" = "$loaded_hash" ] || fail "world hashes differ"
# A cut copy of the save fails to load in the same way.
head -c 5000 "$WORK/saves${slot}" >"$WORK/saves/orvy2save_9"
"$AUTOPLAY" --turns 0 --save-dir "$WORK/saves" --load /orvy2save_9 >"$WORK/cut.txt" 2>&1 && fail "a cut save loaded"
grep -q "state 8" "$WORK/cut.txt" || fail "a cut save did not end in state 8"
echo "save digest $saved_digest and $saved_hash in both processes"
