#!/usr/bin/env bash
# The README's test command: installs what is missing, builds both trees and
# runs every test (native under the sanitizers, fuzz targets, Windows tests
# under Wine, window tests under Xvfb) with ctest.
# Extra arguments go to ctest (e.g. -R skin, -L fuzz).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"
"$SMS_ROOT/scripts/setup-mingw-deps.sh"
"$SMS_ROOT/scripts/build.sh" all
exec "$SMS_ROOT/scripts/ctest.sh" "$@"
