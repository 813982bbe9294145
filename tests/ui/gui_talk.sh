#!/bin/bash
# Every kind of talking person in a quick game of the real program under X:
# the test hook brings one of each type with a script beside the hero (a
# real one of the world where there is one), the hero walks into it, and
# its conversation must open on a page with words and at least one answer.
# A few pages, and the quest log after each step of the main quest, are
# screenshotted.
# Usage: gui_talk.sh PROGRAM OUT_DIR   (run under xvfb-run; exit 77 = skipped)
set -u
PROGRAM=$1
OUT=$2
LINE_BUFFERED=1
export VELTHORNE_TALK_TOUR=0
source "$(dirname "$0")/gui_common.sh"
count() { grep -c "$1" "$OUT/run.log"; }
waitcount() {  # waitcount PATTERN N: until N lines match
    for i in $(seq 200); do
        [ "$(count "$1")" -ge "$2" ] && return 0
        kill -0 "$PID" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}
# Who may stay silent when walked into: the kobold talks only while it
# carries a stolen gem, and the witches of Aureyn and Nerauta trade with
# anyone who is not enslaved.
silent=" 4 58 59 "
# Pages worth a look, and the speakers of the main quest's first steps,
# after whom the quest log is screenshotted.
pictured=" 5 153 158 165 203 234 "
logged=" 3 153 158 165 "

click 74 234
for i in $(seq 4000); do
    grep -q '^play begins' "$OUT/run.log" && break
    kill -0 "$PID" 2>/dev/null || fail "the program ended while preparing the game"
    sleep 0.05
done
grep -q '^play begins' "$OUT/run.log" || fail "play never began"
sleep 0.5
shot play

# One xdotool call per step: the walk and the page, then the close and the
# next person.
tours=0 pages=0 talked=0
xdotool key --window "$WID" F8
while :; do
    tours=$((tours + 1))
    waitcount '^talk tour:' $tours || fail "the tour did not answer"
    set -- $(grep '^talk tour:' "$OUT/run.log" | sed -n "${tours}p")
    type=$3
    [ "$type" = end ] && break
    [ "$4" = none ] && fail "type $type: $*"
    xdotool key --window "$WID" "$5" shift+F8
    pages=$((pages + 1))
    waitcount '^talk options end\|^talk option: none' $pages || fail "type $type: no page printed"
    page=$(awk -v n=$pages '/^talk options end|^talk option: none/ { if (++c == n) { print; exit } } c == n - 1 && /^talk (text|option)/' "$OUT/run.log")
    last=$(grep '^talk options end\|^talk option: none' "$OUT/run.log" | sed -n "${pages}p")
    if [ "$last" = "talk option: none" ]; then
        [[ "$silent" == *" $type "* ]] || fail "type $type ($6): walking into it opened no conversation"
        xdotool key --window "$WID" F8
        continue
    fi
    talked=$((talked + 1))
    text=$(sed -n 's/^talk text: //p' <<< "$page")
    [ ${#text} -ge 10 ] || fail "type $type ($6): the first page has no words: '$text'"
    grep -q '^talk option: [0-9]' <<< "$page" || fail "type $type ($6): the first page has no answer"
    if [[ "$pictured" == *" $type "* ]]; then
        shot "talk-$type"
        differs play "talk-$type" 608x544+3+3 || fail "type $type: the conversation was not drawn"
    fi
    if [[ "$logged" == *" $type "* ]]; then
        xdotool key --window "$WID" Escape t
        shot "questlog-$type"
        differs play "questlog-$type" 608x544+3+3 || fail "'t' did not open the quest log"
        xdotool key --window "$WID" t F8
    else
        xdotool key --window "$WID" Escape F8
    fi
done
[ $talked -ge 60 ] || fail "only $talked types talked"

kill -TERM "$PID"
for i in $(seq 100); do kill -0 "$PID" 2>/dev/null || break; sleep 0.05; done
wait "$PID"
echo "ok: $talked types talked; screenshots in $OUT"
