#!/usr/bin/env bash
# Starts the stand-in SMS service alone, on loopback at its fixed port
# (SMS_STANDIN_PORT, default 9080) with the ready account demo / demo123, and
# points the laid-out program's configuration (build/win/dist/ini/config.ini)
# at it, so that build/win/dist/bin/SmsClient.exe can be started by hand.
# Runs until interrupted (Ctrl+C), then stops the service.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"
"$SMS_ROOT/scripts/setup-mingw-deps.sh"
"$SMS_ROOT/scripts/build.sh" win
source "$SMS_ROOT/scripts/wine-env.sh"
source "$SMS_ROOT/scripts/run-standin.sh"
sms_make_wine_prefix
trap sms_stop_standin EXIT
trap "exit 130" INT TERM
sms_start_standin "$SMS_BUILD/win/dist"
((SMS_STANDIN_STARTED)) || exit 0
echo "Press Ctrl+C to stop it."
wait "$SMS_STANDIN_PID" || true
