# Sourced: starts private Xvfb servers on free display numbers and stops them
# again. Callers trap sms_stop_xvfb on exit.
SMS_XVFB_PIDS=()

# Starts an Xvfb of its own on the first free display number and sets
# SMS_NEW_DISPLAY (":N") to it.
sms_new_xvfb() {
  local n i pid
  for n in $(seq 90 190); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      # Ours only once the number's lock file names this server: one started
      # at the same moment by another run may have taken the number.
      if [[ "$(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null)" == "$pid" ]] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        SMS_XVFB_PIDS+=("$pid")
        SMS_NEW_DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "error: could not start Xvfb" >&2
  return 1
}

# Gives the caller a display: the given one when it answers, else a private
# Xvfb.
sms_start_xvfb() {
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then return 0; fi
  sms_new_xvfb || return 1
  export DISPLAY="$SMS_NEW_DISPLAY"
}

sms_stop_xvfb() {
  local pid
  for pid in "${SMS_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  SMS_XVFB_PIDS=()
}
