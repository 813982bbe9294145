#!/bin/bash
# autoplay --save-dir given a file, or a link to one: refused, and the file
# is left byte for byte as it was.
# Usage: save_dir.sh AUTOPLAY WORK_FOLDER
set -u
AUTOPLAY=$1; WORK=$2
rm -rf "$WORK"; mkdir -p "$WORK"
fail() { echo "FAIL: $*"; cat "$WORK"/out.txt 2>/dev/null; exit 1; }
printf 'a file of the user\n\0with bytes' >"$WORK/file"
cp "$WORK/file" "$WORK/before"
ln -s "$WORK/file" "$WORK/link"
for dir in "$WORK/file" "$WORK/link"; do
  "$AUTOPLAY" --seed 1 --turns 0 --save-dir "$dir" --save >"$WORK/out.txt" 2>&1 && fail "$dir was taken as a save folder"
  grep -q "cannot save into $dir" "$WORK/out.txt" || fail "no refusal for $dir"
  cmp -s "$WORK/file" "$WORK/before" || fail "the file behind $dir was changed"
done
[ -L "$WORK/link" ] || fail "the link was replaced"
echo "both refused, the file unchanged"
