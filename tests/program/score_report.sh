#!/bin/bash
# A game that ends (autoplay, the hero killed in combat by the wolf of the
# test hook, in a world without the extra beasts that would get him first)
# reports its score to the project's score service on a loopback port and
# shows the tables.
#   score_report.sh AUTOPLAY SCORESERVER.py
set -uo pipefail
autoplay=$1
server=$2
out=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$out"' EXIT
python3 "$server" --port 0 --record "$out/reports" > "$out/port" &
pid=$!
for _ in $(seq 1 600); do
  grep -q '^port ' "$out/port" 2>/dev/null && break
  sleep 0.1
done
port=$(sed -n 's/^port //p' "$out/port")
[ -n "$port" ] || { echo "the score service did not start"; exit 1; }
VELTHORNE_SCORE_SERVER="http://127.0.0.1:$port" "$autoplay" --seed 7 --turns 200 --policy explore --creatures 0 --fragile --report
rc=$?
echo "recorded reports: $(wc -l < "$out/reports")"
grep -q '&k=71&' "$out/reports" || { echo "the report does not name the wolf as the killer"; exit 1; }
exit $rc
