#!/bin/bash
# Creatures that fight back, saved in the middle of a run and loaded by
# another process: the save and the load give the same world hash and save
# digest (the creatures' marks, goals, targets and memories included), and
# the loaded game plays on.
# Usage: fight_save_load.sh AUTOPLAY WORK_FOLDER SEED ACTIONS SAVE_AT
set -u
AUTOPLAY=$1; WORK=$2; SEED=$3; ACTIONS=$4; AT=$5
rm -rf "$WORK"; mkdir -p "$WORK/saves"
fail() { echo "FAIL: $*"; cat "$WORK"/*.txt; exit 1; }
"$AUTOPLAY" --seed "$SEED" --turns "$ACTIONS" --policy fight --hash --save-dir "$WORK/saves" --save-at "$AT" \
  >"$WORK/save.txt" 2>&1 || fail "the saving run failed"
slot=$(sed -n 's/^saved \([^ ,]*\) at action .*/\1/p' "$WORK/save.txt")
[ -n "$slot" ] || fail "no slot saved"
"$AUTOPLAY" --seed "$SEED" --turns "$AT" --policy fight --hash --save-dir "$WORK/saves" --load "$slot" \
  >"$WORK/load.txt" 2>&1 || fail "the load failed"
saved_digest=$(sed -n 's/^saved .*, save digest \(.*\)/\1/p' "$WORK/save.txt")
loaded_digest=$(sed -n 's/^loaded .*, save digest \(.*\)/\1/p' "$WORK/load.txt")
saved_hash=$(sed -n 's/^at the save: world hash //p' "$WORK/save.txt")
loaded_hash=$(sed -n 's/^at the load: world hash //p' "$WORK/load.txt")
[ -n "$saved_digest" ] && [ "$saved_digest" = "$loaded_digest" ] || fail "save digests differ"
[ -n "$saved_hash" ] && [ "$saved_hash" = "$loaded_hash" ] || fail "world hashes differ"
grep -q "^actions $AT," "$WORK/load.txt" || fail "the loaded game did not play on"
grep -E "^(actions|kills)" "$WORK/save.txt"
echo "saved at action $AT: save digest $saved_digest and world hash $saved_hash in both processes"
