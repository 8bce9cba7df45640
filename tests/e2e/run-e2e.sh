#!/usr/bin/env bash
# Runs the end-to-end test on a private X server with a window manager and a private session bus
# carrying the accessibility bus.
#   run-e2e.sh <snippora program> <work folder> <screenshot folder> [python test script]
# Both folders are emptied first. Everything started here
# is stopped on the way out, whatever happened; the whole run is limited to SNIPPORA_E2E_TIMEOUT
# seconds (default 240).
set -euo pipefail

Here="$(cd "$(dirname "$0")" && pwd)"
Program="$(realpath "$1")"
Out="$(realpath -m "$2")"
Shots="$(realpath -m "$3")"
Script="${4:-$Here/e2e_test.py}"

if [ -z "${SNIPPORA_E2E_INNER:-}" ]; then
  for Tool in xvfb-run Xvfb dbus-run-session openbox wmctrl import /usr/bin/python3; do
    command -v "$Tool" >/dev/null || { echo "e2e: $Tool is missing (run tools/deps)" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi, dbus' 2>/dev/null || { echo "e2e: python3-pyatspi is missing" >&2; exit 1; }
  rm -rf "$Out" "$Shots"
  mkdir -p "$Out" "$Shots"
  export SNIPPORA_E2E_INNER=1
  # No bytecode caches in the source tree.
  export PYTHONDONTWRITEBYTECODE=1
  # timeout leads its own process group and ends the whole group when time runs out;
  # xvfb-run stops its X server when the inner part returns.
  exec timeout -k 5 "${SNIPPORA_E2E_TIMEOUT:-240}" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    dbus-run-session -- "$0" "$@"
fi

# Inside the X server and the session bus.
Pids=()
Cleanup() {
  for Pid in "${Pids[@]}"; do kill "$Pid" 2>/dev/null || true; done
  for Pid in "${Pids[@]}"; do wait "$Pid" 2>/dev/null || true; done
}
trap Cleanup EXIT
trap 'exit 143' TERM INT

Runtime="$(mktemp -d "$Out/runtime.XXXXXX")"
chmod 700 "$Runtime"
export XDG_RUNTIME_DIR="$Runtime"
export HOME="$Out/home"
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME SESSION_MANAGER

echo "display $DISPLAY" >"$Out/openbox.log"
# The window manager, started again should it fail to reach a display that is still coming up.
for Attempt in 1 2 3; do
  openbox --sm-disable >>"$Out/openbox.log" 2>&1 &
  Pids+=($!)
  for _ in $(seq 1 100); do
    wmctrl -m >/dev/null 2>&1 && break 2
    kill -0 "${Pids[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  echo "e2e: the window manager did not start (attempt $Attempt)" >&2
  kill "${Pids[-1]}" 2>/dev/null || true
  sleep 0.5
done
wmctrl -m >/dev/null 2>&1 || { cat "$Out/openbox.log" >&2; echo "e2e: no window manager" >&2; exit 1; }

# Starts the accessibility bus (and its registry) on this session bus.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null

/usr/bin/python3 "$Script" "$Program" "$Out" "$Shots" &
Pids+=($!)
wait "${Pids[-1]}"
