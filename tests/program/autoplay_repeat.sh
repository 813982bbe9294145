#!/bin/bash
# The same seed and policy give the same run: two runs print the same
# figures, levels and world hash (the time per action aside).
# Usage: autoplay_repeat.sh AUTOPLAY SEED TURNS
set -u
run() { "$1" --seed "$2" --turns "$3" --policy explore --hash 2>&1 | grep -v "us per action"; }
first=$(run "$@") || { echo "FAIL: the first run failed"; exit 1; }
second=$(run "$@") || { echo "FAIL: the second run failed"; exit 1; }
[ "$first" = "$second" ] || { echo "FAIL: the runs differ"; diff <(echo "$first") <(echo "$second"); exit 1; }
echo "$first" | grep -E "levels visited|world hash"
echo "both runs alike"
