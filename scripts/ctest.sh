#!/usr/bin/env bash
# Runs ctest over the built trees with the test environment in place: the
# project's Wine prefix, a display (a private Xvfb when none is given), one
# wineserver for the run. Everything started here is stopped on exit.
# Arguments go to ctest (e.g. -R skin, -L fuzz, -E window).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$SMS_ROOT/scripts/wine-session.sh"
sms_begin_wine_session
"$WINESERVER" -p 60   # one server for the whole run, ended with the session
# Start Wine's own services now, detached from ctest's output pipes.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true

ctest --test-dir "$SMS_BUILD" --output-on-failure -j"$SMS_JOBS" --timeout 900 "$@"
