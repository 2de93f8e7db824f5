#!/usr/bin/env bash
# Runs a test executable on real windows: a private X server (Xvfb) with
# openbox managing it, and Qt's xcb platform. The tests of a `wm/` folder run
# through here, so that what a person meets through the window manager
# (minimise and restore, the title bar's close, stacking) is what the test
# meets. Every run gets a display of its own, so these tests run in parallel.
set -euo pipefail
# Listing the tests (GoogleTest's discovery after each link, which CMake runs
# through here as it runs the tests, and so `ctest -N`) needs no display: the
# executable lists its tests without starting the toolkit, so the build never
# waits on a server, however loaded the machine is, nor needs one installed.
for arg in "${@:2}"; do
  case "$arg" in
    --gtest_list_tests | --gtest_list_tests= | --gtest_list_tests=[!0fF]*) exec "$@" ;;
  esac
done
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "under_window_manager: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelvrin-wm.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
# Qt wants a private runtime folder; a test's own keeps the runs apart.
chmod 700 "$scratch"
export XDG_RUNTIME_DIR="$scratch"

# One try at a server with openbox managing it. Many runs start at once, and
# now and then a server is gone again before openbox reaches it; the pair is
# then made anew on another display.
start_session() {
  pids=()
  # The server picks a free display and writes its number once it listens.
  local fd display=""
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1600x1000x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
  local server=$!
  pids+=("$server")
  # This shell holds the pipe's other end too, so a server that ends never
  # closes it: it is looked at between reads.
  for _ in $(seq 60); do
    read -r -t 1 -u "$fd" display && break
    kill -0 "$server" 2>/dev/null || break
  done
  exec {fd}>&-
  [ -n "$display" ] || return 1
  export DISPLAY=":$display"
  HOME="$scratch" XDG_CONFIG_HOME="$scratch/.config" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  local wm=$!
  pids+=("$wm")
  # openbox manages the screen once it names itself on the root window.
  for _ in $(seq 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$wm" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
started=0
for _ in 1 2 3 4 5; do
  if start_session; then started=1; break; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
done
if [ "$started" != 1 ]; then
  cat "$scratch/xvfb.log" "$scratch/openbox.log" >&2 2>/dev/null || true
  echo "under_window_manager: no server with openbox could be started" >&2
  exit 1
fi
export QT_QPA_PLATFORM=xcb
# Under the address sanitizer: the X keyboard library hands strndup a name
# from the server that holds no terminating zero, which the strict string
# check reads past at every start on xcb; that check stays on for the other
# tests.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
status=0
"$@" || status=$?
exit "$status"
