# Shared start of the window tests, sourced first thing:
#   source "$here/../window/x_session.sh"; x_session NAME "TOOL ..." "$@"
# Runs the test again under Xvfb when there is no display, skips it (77) where Xvfb or a
# tool it needs is missing, and sets up $tmp (removed at exit), $pid (a program the test
# started, killed at exit if still running), fail MESSAGE and x_stop.
x_session() {
  x_name="$1"
  local tools="$2"
  shift 2
  if [ -z "${DISPLAY:-}" ]; then
    if command -v xvfb-run > /dev/null; then
      # A random first display number: two xvfb-run -a starting together can pick the same one.
      exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$@"
    fi
    echo "$x_name: SKIPPED: no DISPLAY and no Xvfb (Debian package xvfb, see scripts/setup)"
    exit 77
  fi
  for tool in $tools; do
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
}

x_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null; then kill -KILL "$pid" 2> /dev/null || true; fi
  rm -rf "$tmp"
}

# Ends the program in $pid with SIGTERM, the same way out as closing the window; it must
# leave within 10 s with status 0.
x_stop() {
  kill -TERM "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2> /dev/null && fail "still running 10 s after SIGTERM"
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exited $rc after SIGTERM, not 0"
}

fail() {
  echo "$x_name: FAILED: $*"
  exit 1
}
