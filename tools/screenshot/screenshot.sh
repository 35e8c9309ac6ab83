#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix on a private Xvfb
# display, waits, saves a PNG of the whole screen, and stops everything.
#   tools/screenshot/screenshot.sh OUT.png PROGRAM.exe [ARGS...]
# SMS_SHOT_DELAY (seconds, default 5) sets how long the program runs first.
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 OUT.png PROGRAM.exe [ARGS...]" >&2; exit 2; }
out="$1"; shift
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/common.sh"
source "$root/scripts/wine-session.sh"

unset DISPLAY   # always a private display of its own
sms_begin_wine_session
exe="$(readlink -f "$1")"; shift
(cd "$(dirname "$exe")" && exec "$WINELOADER" "$exe" "$@") >"${out%.png}.log" 2>&1 &
sleep "${SMS_SHOT_DELAY:-5}"
sms_save_screenshot "$out"
