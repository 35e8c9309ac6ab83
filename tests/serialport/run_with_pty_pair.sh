#!/usr/bin/env bash
# Runs a Windows test program against a pseudo-terminal pair standing in for
# the modem line:
#   run_with_pty_pair.sh WINE_RUN PROGRAM.exe [ARGS...]
# socat joins two ptys; each end is mapped as a COM port of the Wine prefix
# (a device link in dosdevices), and the program is told both names through
# SMS_TEST_COMM_PORT (the component's side) and SMS_TEST_COMM_FAR (the
# modem's side, driven by the test itself). socat and the links are removed
# on every way out.
#
# Each pty end is first opened by a small holder process in a session of its
# own, so it becomes that session's controlling terminal. Otherwise the first
# pty the (session-leading, terminal-less) wineserver opens would become its
# controlling terminal, and stopping socat would hang the wineserver up.
set -euo pipefail
wine_run="$1"; shift
# The prefix the program runs in: a window test's own test display's.
source "$(dirname "$wine_run")/wine-env.sh"

# Numbers far above anything Wine maps for real serial devices; a second
# program run at the same time takes other numbers (SMS_PTY_NEAR, SMS_PTY_FAR).
near_port="${SMS_PTY_NEAR:-com57}"
far_port="${SMS_PTY_FAR:-com58}"
devices="$WINEPREFIX/dosdevices"
work="$(mktemp -d "${TMPDIR:-/tmp}/sms-pty.XXXXXX")"
socat_pid=""
holder_pids=()

stop() { # pid
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

cleanup() {
  [[ -n "$socat_pid" ]] && stop "$socat_pid"
  for pid in "${holder_pids[@]}"; do stop "$pid"; done
  rm -f "$devices/$near_port" "$devices/$far_port"
  rm -rf "$work"
}
trap cleanup EXIT

socat -d -d "pty,raw,echo=0,link=$work/near" "pty,raw,echo=0,link=$work/far" \
  2>"$work/socat.log" &
socat_pid=$!

for _ in $(seq 100); do
  [[ -e "$work/near" && -e "$work/far" ]] && break
  kill -0 "$socat_pid" 2>/dev/null || { cat "$work/socat.log" >&2; echo "socat ended" >&2; exit 1; }
  sleep 0.1
done
[[ -e "$work/near" && -e "$work/far" ]] || { cat "$work/socat.log" >&2; echo "no pty pair" >&2; exit 1; }

near_tty="$(readlink -f "$work/near")"
far_tty="$(readlink -f "$work/far")"

# Not a process-group leader here (no job control), so setsid does not fork
# and $! is the holder itself.
for tty in "$near_tty" "$far_tty"; do
  setsid bash -c 'exec sleep 100000 <"$0"' "$tty" &
  holder_pids+=("$!")
done
for pid in "${holder_pids[@]}"; do
  for _ in $(seq 100); do
    [[ "$(ps -o tty= -p "$pid" 2>/dev/null)" == pts/* ]] && break
    sleep 0.05
  done
  [[ "$(ps -o tty= -p "$pid" 2>/dev/null)" == pts/* ]] || { echo "pty holder not ready" >&2; exit 1; }
done

mkdir -p "$devices"
ln -sfn "$near_tty" "$devices/$near_port"
ln -sfn "$far_tty" "$devices/$far_port"

export SMS_TEST_COMM_PORT="\\\\.\\${near_port^^}"
export SMS_TEST_COMM_FAR="\\\\.\\${far_port^^}"
"$wine_run" "$@"
