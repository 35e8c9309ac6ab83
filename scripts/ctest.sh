#!/usr/bin/env bash
# Runs ctest over the built trees with the test environment in place: the
# project's Wine prefix, a display (a private Xvfb when none is given) and one
# wineserver for the run, plus the test displays the window tests run on side
# by side (scripts/test-displays.sh; SMS_TEST_DISPLAYS of them, by default one
# for every two jobs). Everything started here is stopped on exit.
# Arguments go to ctest (e.g. -R skin, -L fuzz, -E window).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$SMS_ROOT/scripts/wine-session.sh"
source "$SMS_ROOT/scripts/test-displays.sh"
sms_begin_wine_session
trap 'sms_stop_test_displays; sms_end_wine_session' EXIT
"$WINESERVER" -p 60   # one server for the whole run, ended with the session
# Start Wine's own services now, detached from ctest's output pipes.
"$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true

displays="${SMS_TEST_DISPLAYS:-$(( SMS_JOBS > 1 ? SMS_JOBS / 2 : 1 ))}"
spec="$SMS_BUILD/wine/test-displays.json"
sms_start_test_displays "$displays" "$spec"

# Every Windows-side start that had to be tried again (scripts/wine-run.sh) is
# listed after ctest's summary, also when the run passes.
export SMS_RETRY_LOG="$SMS_BUILD/wine/retries.log"
: >"$SMS_RETRY_LOG"
status=0
ctest --test-dir "$SMS_BUILD" --output-on-failure -j"$SMS_JOBS" --timeout 900 \
  --resource-spec-file "$spec" "$@" || status=$?
if [[ -s "$SMS_RETRY_LOG" ]]; then
  echo
  echo "Starts tried again in this run ($(wc -l <"$SMS_RETRY_LOG")):"
  sed 's/^/  /' "$SMS_RETRY_LOG"
else
  echo "No start was tried again in this run."
fi
exit "$status"
