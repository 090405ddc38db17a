#!/usr/bin/env bash
# A player's journey in the real window, with real clicks: the home screen, PLAY, a pause and
# back home, PLAY resuming the game, a winnable deal chosen and won by the solution replay,
# a new deal from the choice the win brings; then a game left one card from its end,
# resumed, won by a click, its result dialog, and a new deal after it.
#   journey_window.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/x_session.sh"
x_session journey_window "$@"

echo "== home, PLAY, pause, home, PLAY resumes"
start
settled home home "$tmp/home.png" "$W" "$H" || fail "the program did not open on its home screen"
click play
settled dealt png "$tmp/dealt.png" "$W" "$H" || fail "PLAY did not deal a table"
still dealt
click menu-3
settled pause dialog "$tmp/pause.png" "$W" "$H" || fail "Pause opened no dialog"
click pause-home
settled home-again home "$tmp/home-again.png" "$W" "$H" || fail "the pause did not lead home"
click play
settled resumed same "$tmp/dealt.png" "$tmp/resumed.png" || fail "PLAY did not resume the game"

echo "== a winnable deal, won by the solution replay"
click menu-1
settled choice dialog "$tmp/choice.png" "$W" "$H" || fail "New opened no dialog"
click new-winnable
sleep 4  # the deal
click menu-4
settled question dialog "$tmp/question.png" "$W" "$H" || fail "Solve asked nothing"
click quit-yes
# The replay plays every move of the deal; its win brings the new-deal choice.
grep -q "No useful auto move" "$tmp/log" && fail "the replay got stuck"
for _ in $(seq 90); do
  shot replay 1
  python3 "$x_dir/check.py" dialog "$tmp/replay.png" "$W" "$H" > /dev/null 2>&1 && break
  if grep -q "No useful auto move" "$tmp/log"; then
    # The loop may find nothing to do while the last card still flies home: stuck only if
    # no win follows.
    shot replay 3
    python3 "$x_dir/check.py" dialog "$tmp/replay.png" "$W" "$H" > /dev/null 2>&1 && break
    grep -E "replay|auto move" "$tmp/log" | tail -n 5
    fail "the replay of a winnable deal got stuck"
  fi
done
python3 "$x_dir/check.py" dialog "$tmp/replay.png" "$W" "$H" || fail "the replay never finished"
still replay  # the choice has popped in: its buttons are where they stay
click new-random
settled random png "$tmp/random.png" "$W" "$H" || fail "no new deal after the replay's win"
stop

echo "== a game one card from its end: resumed, won by a click, its result, a new deal"
python3 - "$data/prefs.sqlite" << 'PY'
import json, sqlite3, sys
piles = [{"cards": [{"index": s * 13 + r, "isShown": True} for r in range(13)]} for s in range(3)]
piles.append({"cards": [{"index": 39 + r, "isShown": True} for r in range(12)]})
piles.append({"cards": [{"index": 51, "isShown": True}]})
piles += [{"cards": []} for _ in range(8)]
record = json.dumps({"move": 140, "time": 200, "score": 600, "savedStacks": piles},
                    separators=(",", ":"))
db = sqlite3.connect(sys.argv[1])
db.execute("DELETE FROM prefs WHERE key = 'SavedGameProgressNew'")
db.execute("INSERT INTO prefs (key, kind, value, sealed) VALUES ('SavedGameProgressNew', 1, ?, 0)",
           (record.encode(),))
db.commit()
PY
start
settled home2 home "$tmp/home2.png" "$W" "$H" || fail "no home screen at the second start"
click play
sleep 1.5
click column-0  # the king of hearts, the last card off the foundations
settled result dialog "$tmp/result.png" "$W" "$H" || fail "the won game showed no result"
grep -q "saved game: resumed at 03:20, 140 moves" "$tmp/log" || fail "the game was not resumed"
click result-done
sleep 1
click menu-1
settled choice2 dialog "$tmp/choice2.png" "$W" "$H" || fail "New opened no dialog"
click new-random
settled random2 png "$tmp/random2.png" "$W" "$H" || fail "no new deal after the result"
stop
echo "journey_window: passed"
