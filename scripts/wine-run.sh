#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The exit code is the program's own. Output goes through a file: Wine's
# helper processes (services, desktop) outlive the program and would otherwise
# hold the caller's pipe open, so a caller such as ctest would never see EOF.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
sms_wine_prefix_ready || sms_make_wine_prefix
out="$(mktemp "${TMPDIR:-/tmp}/sms-wine-run.XXXXXX")"
trap 'rm -f "$out"' EXIT
"$WINELOADER" "$@" >"$out" 2>&1 </dev/null
rc=$?
cat "$out"
exit $rc
