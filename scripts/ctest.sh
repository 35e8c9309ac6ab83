#!/usr/bin/env bash
# Runs ctest over the built trees with the test environment in place: the
# project's Wine prefix, a display (a private Xvfb when none is given), one
# wineserver for the run. Everything started here is stopped on exit.
# Arguments go to ctest (e.g. -R skin, -L fuzz, -E window).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$SMS_ROOT/scripts/wine-env.sh"
source "$SMS_ROOT/scripts/xvfb.sh"
sms_make_wine_prefix

cleanup() {
  "$WINESERVER" -k 2>/dev/null || true
  sms_stop_xvfb
}
trap cleanup EXIT
sms_start_xvfb
"$WINESERVER" -p 60   # one server for the whole run; -k above ends it
# Start Wine's own services now, detached from ctest's output pipes.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true

ctest --test-dir "$SMS_BUILD" --output-on-failure -j"$SMS_JOBS" --timeout 900 "$@"
