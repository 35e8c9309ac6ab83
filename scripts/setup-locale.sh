#!/usr/bin/env bash
# Makes the Chinese locale the run command starts the program in
# (SMS_PROGRAM_LOCALE, zh_CN.UTF-8): with it Wine shows the system's own
# buttons and dialogs in Chinese, as on the program's users' Windows.
set -euo pipefail
source "$(dirname "$0")/common.sh"
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  [[ $(id -u) -eq 0 ]] || sms_die "the zh_CN.UTF-8 locale is missing; run as root to make it"
  command -v localedef >/dev/null || sms_die "localedef is missing (Debian package locales)"
  sms_log "making the zh_CN.UTF-8 locale"
  localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
