#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the Windows
# program, starts the stand-in SMS service with a ready account, points the
# program's configuration at it and starts the program under Wine.
# With no display, the program runs on a private Xvfb: the login dialog is
# photographed, 确定 is pressed for the ready account, and the main window is
# photographed (both paths are printed).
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
  # The login dialog comes up with the ready account; the script presses 确定
  # as a user would, and the main window follows.
  stamp="$(date +%Y%m%d-%H%M%S)"
  "$WINELOADER" "$PROGRAM" >"$SMS_BUILD/run.log" 2>&1 &
  sleep "${SMS_SHOT_DELAY:-8}"
  echo "No display was given: the program ran on a private Xvfb display."
  sms_save_screenshot "$SMS_BUILD/screenshots/run-$stamp-login.png"
  "$WINELOADER" "$SMS_BUILD/win/tools/screenshot/sms_press_button.exe" TfrmLogin "确定" 20 \
    || sms_die "the login dialog did not come up; see $SMS_BUILD/run.log"
  sleep "${SMS_SHOT_DELAY:-8}"
  sms_save_screenshot "$SMS_BUILD/screenshots/run-$stamp.png"
else
  echo "Starting the program on display $DISPLAY; press 确定 to log in with the"
  echo "ready account; close the main window to stop."
  "$WINELOADER" "$PROGRAM"
fi
