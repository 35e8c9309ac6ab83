#!/usr/bin/env bash
# Makes the Chinese locale the program is started in (SMS_PROGRAM_LOCALE,
# zh_CN.UTF-8): with it Wine shows the system's own buttons and dialogs in
# Chinese, as on the program's users' Windows, and names files in UTF-8.
# Run by setup-packages.sh (so by the run, test and stand-in commands) and
# before every start of the program (sms_run_program in wine-env.sh).
set -euo pipefail
source "$(dirname "$0")/common.sh"
have_locale() { locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; }
have_locale && exit 0
[[ $(id -u) -eq 0 ]] || sms_die "the zh_CN.UTF-8 locale is missing; run as root to make it"
command -v localedef >/dev/null || sms_die "localedef is missing (Debian package locales)"
# Two commands started at once make it once.
mkdir -p "$SMS_BUILD"
exec 9>"$SMS_BUILD/.locale.lock"
flock 9
have_locale && exit 0
sms_log "making the zh_CN.UTF-8 locale"
localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
