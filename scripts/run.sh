#!/usr/bin/env bash
# The README's run command: installs what is missing, builds the Windows
# program, starts the stand-in SMS service with a ready account on its fixed
# port (or uses one that already answers there), points the program's
# configuration at it and starts the program under Wine in a Chinese locale,
# as its users' Windows would be.
# With no display, the program runs on a private Xvfb: the login dialog is
# photographed, 确定 is pressed for the ready account, and the main window is
# photographed (both paths are printed).
# At the end it stops only what it started: the program, the stand-in (when
# it started it) and its private Xvfb. Other Wine programs of the prefix go on.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"
"$SMS_ROOT/scripts/setup-mingw-deps.sh"
"$SMS_ROOT/scripts/build.sh" win

# The session helpers (prefix, display, screenshots); not its end, which
# would stop every Wine program of the prefix.
source "$SMS_ROOT/scripts/wine-session.sh"
source "$SMS_ROOT/scripts/run-standin.sh"

DIST="$SMS_BUILD/win/dist"
PROGRAM="$DIST/bin/SmsClient.exe"
[[ -x "$PROGRAM" ]] || sms_die "program not built: $PROGRAM"

headless=0
if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
  headless=1
  unset DISPLAY
fi

program_pid=""
stop_what_we_started() {
  if [[ -n "$program_pid" ]]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  sms_stop_standin
  sms_stop_xvfb
}
trap stop_what_we_started EXIT

sms_make_wine_prefix
sms_start_xvfb
sms_start_standin "$DIST"

# The program in the locale its users have: system buttons and dialogs in Chinese.
run_program() { sms_run_program "$DIST" "$@"; }

if ((headless)); then
  # The login dialog comes up with the ready account; the script presses 确定
  # as a user would, and the main window follows.
  stamp="$(date +%Y%m%d-%H%M%S)"
  run_program >"$SMS_BUILD/run.log" 2>&1 &
  program_pid=$!
  sleep "${SMS_SHOT_DELAY:-8}"
  echo "No display was given: the program ran on a private Xvfb display."
  sms_save_screenshot "$SMS_BUILD/screenshots/run-$stamp-login.png"
  "$WINELOADER" "$SMS_BUILD/win/tools/screenshot/sms_press_button.exe" TfrmLogin "确定" 20 \
    || sms_die "the login dialog did not come up; see $SMS_BUILD/run.log"
  sleep "${SMS_SHOT_DELAY:-8}"
  sms_save_screenshot "$SMS_BUILD/screenshots/run-$stamp.png"
  echo "The program and the stand-in are stopped again. To use the laid-out program"
  echo "later, start the stand-in with 'bash scripts/standin.sh' and then the program"
  echo "with 'bash scripts/program.sh' (on a display)."
else
  echo "Starting the program on display $DISPLAY; press 确定 to log in with the"
  echo "ready account; close the main window to stop."
  run_program
fi
