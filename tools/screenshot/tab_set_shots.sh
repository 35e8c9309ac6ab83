#!/usr/bin/env bash
# Photographs the tab set demo three times side by side on a private Xvfb
# display: unskinned, in skin0 and in skin2. In each window the third tab of
# the wide tab set is clicked and the narrow one's right arrow pressed twice,
# with real clicks (xdotool), before the picture is taken.
#   tools/screenshot/tab_set_shots.sh OUT.png
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 OUT.png" >&2; exit 2; }
out="$(readlink -f "$1")"
source "$(dirname "$0")/../../scripts/common.sh"
source "$SMS_ROOT/scripts/wine-session.sh"
DEMO="$SMS_BUILD/win/tools/screenshot/sms_tab_set_demo.exe"
SKINS="$SMS_BUILD/win/dist/bin"
[[ -f "$DEMO" ]] || sms_die "demo not built: $DEMO"
work="$(mktemp -d "${TMPDIR:-/tmp}/sms-tabset.XXXXXX")"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
  sms_end_wine_session
}
unset DISPLAY
sms_begin_wine_session
trap cleanup EXIT

lefts=(20 340 660)
skins=("" "$SKINS/skin0.skn" "$SKINS/skin2.skn")
for i in 0 1 2; do
  args=("${lefts[$i]}" 40)
  [[ -n "${skins[$i]}" ]] && args+=("Z:${skins[$i]//\//\\}")
  "$WINELOADER" "$DEMO" "${args[@]}" >"$work/demo$i.log" 2>&1 </dev/null &
  pids+=("$!")
  sleep 4
done
for i in 0 1 2; do
  read -r _ tx ty _ ax ay < <(grep -m1 '^tab ' "$work/demo$i.log") || sms_die "demo $i printed no positions"
  xdotool mousemove "$tx" "$ty" click 1
  sleep 0.5
  xdotool mousemove "$ax" "$ay" click 1
  sleep 0.5
  xdotool mousemove "$ax" "$ay" click 1
  sleep 0.5
done
xdotool mousemove 1000 900
sleep 1
import -display "$DISPLAY" -window root -crop 980x300+0+20 +repage "$out"
echo "Screenshot saved: $out"
