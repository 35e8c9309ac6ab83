#!/usr/bin/env bash
# Photographs the caller-ID road of the laid-out program on a private Xvfb
# display of the given size: a pty pair stands in for the modem line (its
# near end is the program's COM61), the stand-in service answers the login,
# a demo customer with earlier bookings is in the database, and the script
# plays the modem, printing one caller-ID report on the far end.
#   tools/screenshot/frontdesk_shots.sh OUTDIR [WIDTHxHEIGHT]
# Saves OUTDIR/frontdesk-calls.png (the main window with the call list and
# the call's pop-up) and OUTDIR/frontdesk-booking.png (the booking page the
# pop-up's click opens, with the caller's history). The program's database
# and configuration are put back afterwards; only what the script started
# is stopped.
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 OUTDIR [WIDTHxHEIGHT]" >&2; exit 2; }
out="$(mkdir -p "$1" && cd "$1" && pwd)"
size="${2:-1280x1024}"
source "$(dirname "$0")/shots_session.sh"
sms_shots_session_start "$size" sms-frontdesk

cfg="$DIST/ini/config.ini"
sms_ini_set "$cfg" Application RecPhone 1
# Ports above COM9 are opened by their device name (awk unescapes the value once).
sms_ini_set "$cfg" Application ModemCom '\\\\.\\COM61'
sms_ini_set "$cfg" Application ModemComAT_VCID_AS_1 "AT+VCID=1"

# A regular guest with earlier stays, and some of today's calls.
sqlite3 "$DIST/database/data.mdb" <<'SQL'
insert or ignore into customergroup (customergroupid, customergroupname) values (1, '散客');
insert or ignore into roomtype (typename) select '标准间' where not exists (select 1 from roomtype);
insert into customer (customergroupid, name, sex, birthday, mobile, fposition, company, address, txtuserdef1)
  values ('(1)', '张伟', '男', '1982-03-15 00:00:00', '13800000001', '经理', '东方贸易公司', '中山路12号', '020-88886666');
insert into callHistory (customerid, callnum, calltime, intime, days, roomtype, roomcount, hadin) values
  ((select max(customerid) from customer), '13800000001', '2026-09-02 10:12:00', '2026-09-05 00:00:00', 2, '标准间', 1, '已入住'),
  ((select max(customerid) from customer), '13800000001', '2026-10-18 16:40:00', '2026-10-20 00:00:00', 3, '标准间', 2, '已入住'),
  ((select max(customerid) from customer), '13800000001', '2026-11-27 09:05:00', '2026-12-01 00:00:00', 1, '标准间', 1, '未入住'),
  (-1, '13912345678', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 minutes'), strftime('%Y-%m-%d', 'now', 'localtime') || ' 00:00:00', 1, '标准间', 1, '已入住'),
  (-1, '13787654321', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 minutes'), strftime('%Y-%m-%d', 'now', 'localtime') || ' 00:00:00', 0, '', 0, '');
SQL

sms_shots_login "$out/frontdesk-failed.png"

[[ -n "${SMS_SHOT_DEBUG:-}" ]] && sms_save_screenshot "$out/frontdesk-before.png"
# The modem prints its report for a call from the regular guest.
printf 'DATE=%s\r\nTIME=%s\r\nNMBR=13800000001\r\n' "$(date +%m%d)" "$(date +%H%M)" >"$far_tty"
sleep 3
sms_save_screenshot "$out/frontdesk-calls.png"
if [[ -n "${SMS_SHOT_DEBUG:-}" ]]; then for w in $(xdotool search --onlyvisible --name "" 2>/dev/null); do echo "$w $(xdotool getwindowname $w) $(xdotool getwindowgeometry $w | tr "\n" " ")"; done; fi

# A click on the pop-up's text (bottom right of the screen) opens the booking page.
w="${size%x*}" h="${size#*x}"
xdotool mousemove $((w - 100)) $((h - 60)) click 1
sleep 2
sms_save_screenshot "$out/frontdesk-booking.png"
