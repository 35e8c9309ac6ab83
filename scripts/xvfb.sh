# Sourced: starts a private Xvfb on a free display when no display is given,
# and stops it again. Callers trap sms_stop_xvfb on exit.
SMS_XVFB_PID=""

sms_start_xvfb() {
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  local n
  for n in $(seq 90 190); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    SMS_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then export DISPLAY=":$n"; return 0; fi
      kill -0 "$SMS_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$SMS_XVFB_PID" 2>/dev/null || true
    wait "$SMS_XVFB_PID" 2>/dev/null || true
    SMS_XVFB_PID=""
  done
  echo "error: could not start Xvfb" >&2
  return 1
}

sms_stop_xvfb() {
  if [[ -n "$SMS_XVFB_PID" ]]; then
    kill "$SMS_XVFB_PID" 2>/dev/null || true
    wait "$SMS_XVFB_PID" 2>/dev/null || true
    SMS_XVFB_PID=""
  fi
}
