#!/usr/bin/env bash
# The dialog and the toast in a real window: seen on screen, answered with a real click. Then,
# given the game, its own dialogs in its own window: the pause over the table PLAY dealt,
# Continue, and the new-deal choice closed again.
#   dialog_window_test.sh path/to/dialog_window_check [path/to/klondike]
set -euo pipefail
program="$1"
game="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
# A random first display number: two xvfb-run -a starting together can pick the same one.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x1024x24" "$0" "$@"
fi
# LeakSanitizer's tracer crashes now and then at the exit of a program with a real window
# (under load, among the GL driver's threads), failing a run that did nothing wrong. Leaks
# are looked for by every headless test; here the sanitizers still catch memory errors.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
work=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy "$program" "$work/data" > "$work/out" 2> "$work/err" &
pid=$!
for _ in $(seq 300); do grep -q yes-button "$work/out" && break; sleep 0.1; done
read -r _ x y < <(grep yes-button "$work/out") || { echo "no dialog reported"; cat "$work/err"; exit 1; }
wid=$(timeout 10 xdotool search --sync --name "Dialog check" | head -1)
import -window "$wid" "$work/shot.png"
# The dialog's light panel in the middle, the dimmed felt at the top, the dark toast near the bottom.
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" +repage -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" info:; }
read -r r g b <<< "$(pixel 55 500)"
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 190 ] || { echo "no dialog panel at the centre ($r $g $b)"; exit 1; }
read -r r g b <<< "$(pixel 270 40)"
[ "$g" -lt 100 ] || { echo "the table is not dimmed behind the dialog ($r $g $b)"; exit 1; }
read -r r g b <<< "$(pixel 270 810)"
[ "$r" -lt 80 ] && [ "$g" -lt 80 ] || { echo "no toast near the bottom ($r $g $b)"; exit 1; }
xdotool mousemove --window "$wid" "$x" "$y" click 1
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=""
grep -q "answered yes" "$work/out" || { echo "the question was not answered"; exit 1; }
[ "$status" -eq 0 ] || { echo "the program failed ($status)"; tail -20 "$work/err"; exit 1; }
echo "dialog seen and answered"
[ -n "$game" ] || exit 0

SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/game" --window 540x960 > "$work/out" 2> "$work/err" &
pid=$!
wid=$(timeout 10 xdotool search --sync --onlyvisible --name "^Klondike$" | head -1)
sleep 1
click() {
  read -r x y < <(python3 "$here/../window/check.py" point "$1" 540 960)
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep "${2:-1}"
  import -window "$wid" "$work/shot.png"
}
dimmed() { read -r r g b <<< "$(pixel 270 800)"; [ "$g" -lt 60 ]; }
light() { read -r r g b <<< "$(pixel "$1" "$2")"; [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 190 ]; }
click play 4
dimmed && { echo "the table is dimmed with no dialog open"; exit 1; }
click menu-3
light 100 540 || { echo "no pause panel"; exit 1; }
dimmed || { echo "the table is not dimmed behind the pause"; exit 1; }
click pause-continue
dimmed && { echo "Continue left the pause dialog open"; exit 1; }
click menu-1
light 90 330 || { echo "no new-deal panel"; exit 1; }
click new-close
dimmed && { echo "the new-deal choice did not close"; exit 1; }
python3 "$here/../window/check.py" close "$wid"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { echo "the game failed ($status)"; tail -20 "$work/err"; exit 1; }
echo "the game's dialogs seen, answered and closed"
