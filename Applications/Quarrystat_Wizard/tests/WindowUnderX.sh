#!/usr/bin/env bash
# Opens the wizard on a private X server and checks the window as the X
# server sees it: title "Quarrystat_Wizard", 1198 x 720. Then ends it.
# Usage: WindowUnderX.sh <path of Quarrystat_Wizard>
set -euo pipefail
program="$1"

if [ -z "${INSIDE_XVFB:-}" ]; then
  # The tests run offscreen by default; this one needs the X platform.
  unset QT_QPA_PLATFORM
  INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$program"
fi

runtime="$(mktemp -d)"
chmod 700 "$runtime"
export XDG_RUNTIME_DIR="$runtime"
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$runtime"' EXIT

info=""
# A busy machine (or a sanitizer build) can take a while to show it.
for _ in $(seq 1 300); do
  # The window counts once it is shown; before that it may still be 1 x 1.
  if info="$(xwininfo -name Quarrystat_Wizard 2>/dev/null)" &&
     grep -q 'Map State: IsViewable' <<<"$info"; then
    break
  fi
  info=
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the program ended before its window appeared" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$info" ]; then
  echo "no window titled Quarrystat_Wizard appeared" >&2
  exit 1
fi

width="$(sed -n 's/^ *Width: *//p' <<<"$info")"
height="$(sed -n 's/^ *Height: *//p' <<<"$info")"
title="$(xprop -name Quarrystat_Wizard WM_NAME)"
echo "window: ${width} x ${height}, ${title}"

status=0
if [ "$width" != 1198 ] || [ "$height" != 720 ]; then
  echo "expected a window of 1198 x 720" >&2
  status=1
fi
if [ "$title" != 'WM_NAME(STRING) = "Quarrystat_Wizard"' ]; then
  echo "expected the title Quarrystat_Wizard" >&2
  status=1
fi
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the program did not keep its window open" >&2
  status=1
fi
exit "$status"
