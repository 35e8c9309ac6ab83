# Shared paths for the project's scripts; sourced, never run.
SMS_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SMS_BUILD="${SMS_BUILD:-$SMS_ROOT/build}"
SMS_DEPS="${SMS_DEPS:-$SMS_BUILD/deps}"
SMS_MINGW_PREFIX="$SMS_DEPS/mingw"
SMS_JOBS="${SMS_JOBS:-$(nproc)}"
SMS_PROGRAM_LOCALE="${SMS_PROGRAM_LOCALE:-zh_CN.UTF-8}"
export SMS_ROOT SMS_BUILD SMS_DEPS SMS_MINGW_PREFIX SMS_JOBS SMS_PROGRAM_LOCALE

sms_log() { printf '[%s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }
sms_die() { printf 'error: %s\n' "$*" >&2; exit 1; }
