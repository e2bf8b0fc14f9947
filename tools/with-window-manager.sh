#!/usr/bin/env bash
# Runs one command on a display of its own with a window manager, for tests of what only a managed desktop
# does (activating windows on a click, minimising and restoring them, decorating dialogs).
# Usage: tools/with-window-manager.sh COMMAND [ARGS...]
set -euo pipefail

if [ -z "${WITH_WINDOW_MANAGER_INNER:-}" ]; then
  # A display of its own: the manager must not take over the windows of tests running beside it.
  export WITH_WINDOW_MANAGER_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$0" "$@"
fi

ready=$(mktemp -d)
trap 'rm -rf "$ready"' EXIT
openbox --sm-disable --startup "touch $ready/up" >"$ready/log" 2>&1 &
wm=$!
# The manager is up once it runs its start-up command; give up after a generous minute on a busy machine.
for _ in $(seq 600); do
  [ -e "$ready/up" ] && break
  if ! kill -0 "$wm" 2>/dev/null; then
    echo "The window manager stopped before it was up:" >&2
    cat "$ready/log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -e "$ready/up" ]; then
  echo "The window manager did not come up." >&2
  kill "$wm" 2>/dev/null || true
  exit 1
fi

status=0
ORVELA_TEST_DISPLAY=1 ORVELA_TEST_WINDOW_MANAGER=1 "$@" || status=$?
kill "$wm" 2>/dev/null || true
wait "$wm" 2>/dev/null || true
exit "$status"
