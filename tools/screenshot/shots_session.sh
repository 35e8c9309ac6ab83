# Sourced by the picture scripts that drive the laid-out program: it keeps
# the program's database and configuration to put back afterwards, starts a
# private Xvfb display of the given size, the Wine prefix, the stand-in
# service and the modem line (a pty pair, each end held by a process of its
# own session as in tests/serialport/run_with_pty_pair.sh, the near end the
# program's COM61, the far end COM62), and stops on exit only what it or the
# script started (program_pid). Sets DIST, PROGRAM, work, near_tty, far_tty
# and DISPLAY. sms_shots_login then starts the program and logs it in.
#   source tools/screenshot/shots_session.sh
#   sms_shots_session_start WIDTHxHEIGHT WORKDIR-PREFIX
#   sms_shots_login FAILED-PICTURE.png
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
source "$SMS_ROOT/scripts/wine-session.sh"
source "$SMS_ROOT/scripts/run-standin.sh"

DIST="$SMS_BUILD/win/dist"
PROGRAM="$DIST/bin/SmsClient.exe"
xvfb_pid="" socat_pid="" program_pid=""
holder_pids=()

stop() { [[ -n "$1" ]] && { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }; }
sms_shots_session_cleanup() {
  stop "$program_pid"
  stop "$socat_pid"
  for pid in "${holder_pids[@]}"; do stop "$pid"; done
  rm -f "$devices/com61" "$devices/com62"
  sms_stop_standin
  stop "$xvfb_pid"
  cp "$work/data.mdb" "$DIST/database/data.mdb"
  cp "$work/config.ini" "$DIST/ini/config.ini"
  rm -rf "$work"
}

sms_shots_session_start() {
  local size="$1" prefix="$2" n tty
  [[ -x "$PROGRAM" ]] || sms_die "program not built: $PROGRAM"
  work="$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")"
  cp "$DIST/database/data.mdb" "$work/data.mdb"
  cp "$DIST/ini/config.ini" "$work/config.ini"
  devices="$WINEPREFIX/dosdevices"
  trap sms_shots_session_cleanup EXIT

  for n in $(seq 150 250); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    export DISPLAY=":$n"
    break
  done
  sms_make_wine_prefix
  sms_start_standin "$DIST"

  socat -d -d "pty,raw,echo=0,link=$work/near" "pty,raw,echo=0,link=$work/far" 2>"$work/socat.log" &
  socat_pid=$!
  for _ in $(seq 100); do [[ -e "$work/near" && -e "$work/far" ]] && break; sleep 0.1; done
  near_tty="$(readlink -f "$work/near")"
  far_tty="$(readlink -f "$work/far")"
  for tty in "$near_tty" "$far_tty"; do
    setsid bash -c 'exec sleep 100000 <"$0"' "$tty" &
    holder_pids+=("$!")
  done
  sleep 0.5
  mkdir -p "$devices"
  ln -sfn "$near_tty" "$devices/com61"
  ln -sfn "$far_tty" "$devices/com62"
}

# Starts the program in its users' locale (its output in $work/run.log) and
# presses 确定 in its login dialog as a user would; when the dialog does not
# come up, saves the screen to the given picture, shows the log and stops.
sms_shots_login() {
  local failed="$1"
  sms_run_program "$DIST" >"$work/run.log" 2>&1 &
  program_pid=$!
  sleep "${SMS_SHOT_DELAY:-10}"
  "$WINELOADER" "$SMS_BUILD/win/tools/screenshot/sms_press_button.exe" TfrmLogin "确定" 20 \
    || { sms_save_screenshot "$failed"; cat "$work/run.log" >&2; sms_die "the login dialog did not come up"; }
  sleep "${SMS_SHOT_DELAY:-10}"
}
