# What the window tests share, sourced first thing by a test that has set $klondike (the
# program) and $here (its own folder):
#   source "$here/../window/x_session.sh"; x_session NAME "$@"
# x_session runs the test again under Xvfb when there is no display, skips it (77) where Xvfb
# or an X tool is missing, and sets up $tmp (removed at exit), $pid (the program started,
# killed at exit if still running), $data, $W and $H (a 540 x 960 window) and the helpers
# below. Their checks are check.py's, beside this file.
x_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

x_session() {
  x_name="$1"
  shift
  if [ -z "${DISPLAY:-}" ]; then
    if command -v xvfb-run > /dev/null; then
      # A random first display number: two xvfb-run -a starting together can pick the same one.
      exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    echo "$x_name: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
    exit 77
  fi
  for tool in xdotool python3 timeout import; do
    if ! command -v "$tool" > /dev/null; then
      echo "$x_name: SKIPPED: $tool is missing (see scripts/setup)"
      exit 77
    fi
  done
  tmp="$(mktemp -d)"
  pid=""
  trap x_cleanup EXIT
  # LeakSanitizer's tracer crashes now and then at the exit of a program with a real window
  # (under load, among the GL driver's threads), failing a run that did nothing wrong. Leaks
  # are looked for by every headless test; here the sanitizers still catch memory errors.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  export SDL_AUDIODRIVER=dummy
  data="$tmp/data"
  W=540
  H=960
}

x_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null || true; fi
  rm -rf "$tmp"
}

fail() {
  echo "$x_name: FAILED: $*"
  [ -f "$tmp/log" ] && tail -n 20 "$tmp/log"
  exit 1
}

# --- helpers for one running program ---
start() { # start [OPTION...]: the program in a W x H window, with any more options given
  "$klondike" --data-dir "$data" --window "${W}x${H}" "$@" >> "$tmp/log" 2>&1 &
  pid=$!
  wid="$(timeout 15 xdotool search --sync --onlyvisible --name '^Klondike$' | head -n 1)" ||
    fail "no window named Klondike appeared"
  sleep 1
}
click() { # click WHAT: a point check.py knows, in the window as it is now
  read -r x y < <(python3 "$x_dir/check.py" point "$1" "$W" "$H")
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}
shot() {
  sleep "${2:-1.5}"
  import -window "$wid" "$tmp/$1.png"
}
settled() { # settled NAME CHECK ARGS...: screenshots NAME until the check passes, 15 tries
  local name="$1"
  shift
  for _ in $(seq 15); do
    shot "$name" 1
    python3 "$x_dir/check.py" "$@" > "$tmp/check.out" && return 0
  done
  cat "$tmp/check.out"
  return 1
}
still() { # still NAME: screenshots NAME until two in a row show the same table
  shot "$1" 1
  for _ in $(seq 15); do
    cp "$tmp/$1.png" "$tmp/previous.png"
    shot "$1" 0.5
    python3 "$x_dir/check.py" same "$tmp/previous.png" "$tmp/$1.png" > /dev/null && return 0
  done
  fail "the table never came to rest for the screenshot $1"
}
finished() { # waits for the program to end by itself; fails unless it exits 0
  for _ in $(seq 150); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2> /dev/null && fail "still running 15 s after $1"
  set +e
  wait "$pid"
  local rc=$?
  set -e
  pid=""
  [ "$rc" -eq 0 ] || fail "exited $rc after $1, not 0"
}
stop() { # ends the program with SIGTERM, the same way out as closing the window
  kill -TERM "$pid"
  finished "SIGTERM"
}
