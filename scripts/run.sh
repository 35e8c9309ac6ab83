#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the Windows
# program, starts the stand-in SMS service with a ready account, points the
# program's configuration at it and starts the program under Wine.
# With no display, the program runs on a private Xvfb for a few seconds and a
# screenshot is saved instead (its path is printed).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"
"$SMS_ROOT/scripts/setup-mingw-deps.sh"
"$SMS_ROOT/scripts/build.sh" win

source "$SMS_ROOT/scripts/wine-session.sh"

DIST="$SMS_BUILD/win/dist"
PROGRAM="$DIST/bin/SmsClient.exe"
[[ -x "$PROGRAM" ]] || sms_die "program not built: $PROGRAM"

headless=0
if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
  headless=1
  unset DISPLAY
fi

sms_begin_wine_session

source "$SMS_ROOT/scripts/run-standin.sh"
sms_start_standin "$DIST"

cd "$DIST/bin"
if ((headless)); then
  "$WINELOADER" "$PROGRAM" >"$SMS_BUILD/run.log" 2>&1 &
  sleep "${SMS_SHOT_DELAY:-8}"
  echo "No display was given: the program ran on a private Xvfb display."
  sms_save_screenshot "$SMS_BUILD/screenshots/run-$(date +%Y%m%d-%H%M%S).png"
else
  echo "Starting the program on display $DISPLAY; close its window to stop."
  "$WINELOADER" "$PROGRAM"
fi
