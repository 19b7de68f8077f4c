#!/bin/sh
# Runs a command on a virtual X display of its own: xvfb.sh [-s "SERVER ARGS"] COMMAND...
# Xvfb picks a free display number itself (-displayfd), so runs started side
# by side never meet on one display, and the server goes when the command ends.
# Prints the command's exit status when it fails, and Xvfb's log when the
# display could not be opened. Mesa draws on the calling thread
# (LP_NUM_THREADS=0): many windows side by side would otherwise start a
# rasterizer thread per core each.
set -eu
server_args="-screen 0 1280x1024x24"
if [ "${1:-}" = "-s" ]; then
  server_args="$2"
  shift 2
fi
dir=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || :
    wait "$pid" 2>/dev/null || :
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
mkfifo "$dir/display"
# shellcheck disable=SC2086 # the server arguments are words
Xvfb -displayfd 3 -nolisten tcp $server_args 3>"$dir/display" >"$dir/log" 2>&1 &
pid=$!
display=""
read -r display <"$dir/display" || :
if [ -z "$display" ]; then
  echo "xvfb.sh: the virtual display did not start" >&2
  cat "$dir/log" >&2
  exit 1
fi
# The command's errors pass through and are kept: a leak checker that fails
# in itself at the exit (its thread-stopping helper crashing, seen now and
# then with many busy processes) gives no verdict, so the run goes once more.
mkfifo "$dir/errors"
run() {
  tee "$dir/errors.txt" <"$dir/errors" >&2 &
  tee_pid=$!
  status=0
  DISPLAY=":$display" "$@" 2>"$dir/errors" || status=$?
  wait "$tee_pid" || :
}
run "$@"
if [ "$status" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$dir/errors.txt"; then
  echo "xvfb.sh: the leak checker failed in itself (no leak report); running once more" >&2
  run "$@"
fi
[ "$status" -eq 0 ] || echo "xvfb.sh: command exit status $status" >&2
exit "$status"
