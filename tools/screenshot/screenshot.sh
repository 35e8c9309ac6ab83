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
source "$root/scripts/wine-env.sh"
source "$root/scripts/xvfb.sh"
sms_make_wine_prefix

prog_pid=""
cleanup() {
  [[ -n "$prog_pid" ]] && kill "$prog_pid" 2>/dev/null || true
  "$WINESERVER" -k 2>/dev/null || true
  sms_stop_xvfb
}
trap cleanup EXIT

unset DISPLAY
sms_start_xvfb
exe="$(readlink -f "$1")"; shift
(cd "$(dirname "$exe")" && exec "$WINELOADER" "$exe" "$@") >"${out%.png}.log" 2>&1 &
prog_pid=$!
sleep "${SMS_SHOT_DELAY:-5}"
mkdir -p "$(dirname "$out")"
import -display "$DISPLAY" -window root "$out"
echo "screenshot saved: $(readlink -f "$out")"
