#!/usr/bin/env bash
# The real program in a real X window: a screenshot run, then a session that is clicked in
# and closed with SIGTERM (the same way out as closing the window), which must leave with
# status 0 having saved the preference store.
#   window_smoke.sh path/to/klondike
set -euo pipefail
klondike="$1"
here="$(cd "$(dirname "$0")" && pwd)"

# shellcheck source=x_session.sh
source "$here/x_session.sh"
x_session window_smoke "xdotool python3 timeout" "$@"

echo "== bad options exit 2"
for bad in "--window 0x10" "--window big" "--frames 3" "--frames 0 --screenshot x.png" "--nope" \
  "--seed" "--seed x" "--seed -1" "--seed 18446744073709551616"; do
  set +e
  # shellcheck disable=SC2086  # the options are meant to split
  "$klondike" $bad > /dev/null 2>&1
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || fail "'klondike $bad' exited $rc, not 2"
done

echo "== screenshots of the dealt table, portrait and landscape"
# 360 frames of 1/60 s: the deal has ended.
for size in 360x640 640x360; do
  timeout 60 "$klondike" --screenshot "$tmp/shot-$size.png" --frames 360 --window "$size" \
    --data-dir "$tmp/data" || fail "the $size screenshot run exited $?"
  python3 "$here/check.py" png "$tmp/shot-$size.png" "${size%x*}" "${size#*x}" ||
    fail "the $size screenshot is wrong"
done

echo "== a seed deals the same cards again, another seed others"
for run in a:7 b:7 c:8; do
  name="${run%%:*}"
  timeout 60 "$klondike" --seed "${run#*:}" --screenshot "$tmp/seed-$name.png" --frames 120 \
    --window 360x640 --data-dir "$tmp/seed-data-$name" 2> "$tmp/seed-$name.log" ||
    fail "the seed ${run#*:} run exited $?"
  grep -q "random seed ${run#*:} " "$tmp/seed-$name.log" || fail "the seed ${run#*:} was not logged"
done
cmp -s "$tmp/seed-a.png" "$tmp/seed-b.png" || fail "two runs with seed 7 dealt differently"
cmp -s "$tmp/seed-a.png" "$tmp/seed-c.png" && fail "seeds 7 and 8 dealt the same table"

echo "== a session closed with SIGTERM"
python3 "$here/check.py" seed "$tmp/data/prefs.sqlite"
"$klondike" --data-dir "$tmp/data" &
pid=$!
wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
  fail "no window named Klondike appeared"
xdotool mousemove --window "$wid" 120 300 click 1
xdotool mousemove --window "$wid" 150 320 mousedown 1 mousemove --window "$wid" 250 420 mouseup 1
x_stop
python3 "$here/check.py" sealed "$tmp/data/prefs.sqlite" || fail "the store was not saved at exit"
echo "window_smoke: passed"
