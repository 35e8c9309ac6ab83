#!/usr/bin/env bash
# Starts the laid-out program, build/win/dist/bin/SmsClient.exe, by hand as
# the run command does: with the build's own Wine prefix and loader, from the
# program's bin folder, in the Chinese locale its users have (made first when
# the machine lacks it). Builds nothing and starts no service: start the
# stand-in first (bash scripts/standin.sh, in another terminal). Needs a
# display (DISPLAY); arguments go to the program. Returns when it ends.
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$SMS_ROOT/scripts/wine-env.sh"
DIST="$SMS_BUILD/win/dist"
[[ -f "$DIST/bin/SmsClient.exe" ]] ||
  sms_die "the program is not built: $DIST/bin/SmsClient.exe (bash scripts/standin.sh builds it)"
[[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1 ||
  sms_die "no display: set DISPLAY to an X display (bash scripts/run.sh uses a private one when none is given)"
sms_make_wine_prefix
sms_run_program "$DIST" "$@"
