#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The exit code is the program's own. Output goes through a file: Wine's
# helper processes (services, desktop) outlive the program and would otherwise
# hold the caller's pipe open, so a caller such as ctest would never see EOF.
#
# A start that ends before the program writes a single byte is tried again,
# at most twice, and the output says so with the exit code of each such
# start: Wine did not bring the program up (its wineserver went away under it,
# for one, which ends the program with exit code 0). That is a start that
# failed with a nonzero code, or any silent end of a test program
# (SMS_TEST_PROGRAM=1, set by ctest): its test framework always writes its
# first line. A program that wrote anything is never run again, and a test
# program that never wrote anything fails. So does a test program that ended
# with 0 before its framework's closing summary: it was cut off, not passed.
#
# A program that crashed fails whatever its exit code: under Wine a crash ends
# the program with exit code 0 about as often as not (a test program that
# crashes in a destructor after its closing summary would pass half the
# time), so the output is searched for Wine's report of an unhandled
# exception.
#
# Every start that is tried again is also written, with the program's name,
# to the file SMS_RETRY_LOG names (when set): scripts/ctest.sh lists them at
# the end of a run, passed or not.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
sms_wine_prefix_ready || sms_make_wine_prefix
out="$(mktemp "${TMPDIR:-/tmp}/sms-wine-run.XXXXXX")"
trap 'rm -f "$out"' EXIT
run=("$WINELOADER" "$@")
# A window test that ctest gave no test display of its own (a ctest run
# without scripts/ctest.sh's displays) waits for its turn on the one display.
if [[ "${SMS_WINDOW_TEST:-}" == 1 && -z "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]]; then
  run=(flock -o "$SMS_BUILD/wine/.display.lock" "${run[@]}")
fi
silent_start() { [[ ! -s "$out" ]] && [[ $rc -ne 0 || "${SMS_TEST_PROGRAM:-}" == 1 ]]; }
for attempt in 1 2 3; do
  "${run[@]}" >"$out" 2>&1 </dev/null
  rc=$?
  silent_start || break
  note="$(printf 'wine-run: %s ended with exit code %d before writing anything' "$(basename "$1")" "$rc")"
  if ((attempt == 3)); then note+="; giving up"; else note+="; starting it again"; fi
  echo "$note"
  [[ -n "${SMS_RETRY_LOG:-}" ]] && echo "$note" >>"$SMS_RETRY_LOG"
  ((attempt == 3)) && break
  sleep 1  # a wineserver that went away may still hold its socket for a moment
done
cat "$out"
# Wine's own line when a thread dies of an exception nobody handled, and the
# first line of the crash report its debugger writes.
if grep -qE 'wine: Unhandled |^Unhandled exception: ' "$out"; then
  printf 'wine-run: %s crashed (Wine reported an unhandled exception above); exit code %d\n' "$(basename "$1")" "$rc"
  exit $((rc == 0 ? 1 : rc))
fi
if [[ "${SMS_TEST_PROGRAM:-}" == 1 ]] && ((rc == 0)) && ! grep -q '^\[  PASSED  \]' "$out"; then
  printf 'wine-run: %s ended with exit code 0 before its tests finished\n' "$(basename "$1")"
  exit 1
fi
exit $rc
