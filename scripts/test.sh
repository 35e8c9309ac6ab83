#!/usr/bin/env bash
# The README's test command: installs what is missing, builds both trees and
# runs every test (native under the sanitizers, fuzz targets, Windows tests
# under Wine, window tests under Xvfb) with ctest.
# Extra arguments go to ctest (e.g. -R skin, -L fuzz).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"

# The native tree needs none of the MinGW libraries, so it builds while they
# and then the Windows tree are made; its output goes to a log, shown if it
# fails.
mkdir -p "$SMS_BUILD"
native_log="$SMS_BUILD/native-build.log"
sms_log "building the native tree beside the Windows one (output in $native_log)"
"$SMS_ROOT/scripts/build.sh" native >"$native_log" 2>&1 &
native_pid=$!
trap 'kill "$native_pid" 2>/dev/null || true' EXIT
"$SMS_ROOT/scripts/setup-mingw-deps.sh"
"$SMS_ROOT/scripts/build.sh" win
if ! wait "$native_pid"; then
  cat "$native_log" >&2
  sms_die "the native build failed (its output is above)"
fi
trap - EXIT
sms_log "both trees built"
exec "$SMS_ROOT/scripts/ctest.sh" "$@"
