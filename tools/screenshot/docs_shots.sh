#!/usr/bin/env bash
# Photographs the laid-out program as a person drives it, for the pictures
# under docs/: on a private Xvfb display of the given size, logged in to the
# stand-in service with demo rows in its database (and caller ID on for the
# dialogs, a pty pair standing in for the modem line, the near end the
# program's COM61), it opens each named subject with real keys and clicks
# and saves OUTDIR/NAME.png.
#   tools/screenshot/docs_shots.sh OUTDIR WIDTHxHEIGHT NAME...
# The docs pictures are taken with
#   tools/screenshot/docs_shots.sh docs 800x600 about-box password-dialog settings-dialog
#   tools/screenshot/docs_shots.sh docs 1280x1024 excel-sms-page phrase-page phrase-import
#   tools/screenshot/docs_shots.sh docs 1024x768 main-window status-bar-balance
#   tools/screenshot/docs_shots.sh docs 800x600 main-window
# Names: about-box, password-dialog, settings-dialog (three pictures:
# settings-dialog-basic, -room-types, -booking-texts), excel-sms-page,
# phrase-page, phrase-import (tests/messaging/phrases/fixtures/phrases.xls
# imported), main-window (the window as the login leaves it, the send page
# in front; main-window-WIDTHxHEIGHT), status-bar-balance (the account's
# balance changed at the service, then 余额查询 and its box closed;
# status-bar-balance-WIDTHxHEIGHT). The sub-account page, which no visible command opens, comes
# from tools/skintour/skin_tour.sh; docs/address-book-page.png from
# tools/addressbookshot (tools/screenshot/screenshot.sh, cut to the page's
# 980 x 600 at 10,10).
# The program's database and configuration are put back afterwards; only
# what the script started is stopped.
set -euo pipefail
[[ $# -ge 3 ]] || { echo "usage: $0 OUTDIR WIDTHxHEIGHT NAME..." >&2; exit 2; }
out="$(mkdir -p "$1" && cd "$1" && pwd)"
size="$2"
shift 2
source "$(dirname "$0")/shots_session.sh"
sms_shots_session_start "$size" sms-docshots

cfg="$DIST/ini/config.ini"
# Caller ID is on (the call list at the right) for the dialogs, whose
# settings show its tabs; the pages are photographed without it.
callerid=0
for name in "$@"; do
  case "$name" in settings-dialog | about-box | password-dialog) callerid=1 ;; esac
done
# The first skin (香蕉黄), as a fresh installation has it.
sms_ini_set "$cfg" SKINFACE iFaceIndex 0
sms_ini_set "$cfg" Application RecPhone "$callerid"
sms_ini_set "$cfg" Application ModemCom '\\\\.\\COM61'
sms_ini_set "$cfg" Application AutoRecSMS 1
# The version an installation writes (the about box shows it).
sms_ini_set "$cfg" Application Version 2.0.1
# The program reads its configuration in the Chinese code page.
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
sms_ini_set "$cfg" SMS SuccRecMessage "$(gbk "尊敬的客户：您预订的房间已确认，欢迎光临！")"
sms_ini_set "$cfg" SMS FailRecMessage "$(gbk "很抱歉，您预订的日期已满房，欢迎改期再订。")"

sqlite3 "$DIST/database/data.mdb" <<'SQL'
insert into roomtype (typename) values ('标准间'), ('大床房'), ('豪华套房');
insert or ignore into phrasetype values (1, '节日祝福'), (2, '会议通知'), (3, '客户关怀'), (4, '促销活动');
insert into phrase values (1, '新春快乐，万事如意！感谢您一年来的支持。'), (1, '中秋佳节，月圆人团圆，祝您阖家幸福！'),
  (1, '元旦快乐！新的一年，愿您事业蒸蒸日上。'), (2, '明天上午九点开会，请准时参加。'), (2, '会议室改在三楼，请相互转告。'),
  (4, '周末特惠：双人间八折，提前一天预订即可享受。'), (4, '会员日全场九折，积分双倍，欢迎光临！'),
  (4, '新店开业，前一百位来电预订的客人赠送早餐券。');
insert into smssendlist (loginid, sendtext, sendlist, listcount, sendstatus, smsfolder) values
  ('demo', '张先生您好：您预订的豪华标准间已确认，入住日期5月1日，共2晚，请携带身份证办理入住。', '13812345678', 1, 0, 4),
  ('demo', '李女士您好：您的会员积分已到账1200分，可在前台兑换礼品，谢谢惠顾！', '13987654321', 1, 0, 4),
  ('demo', '王经理：明天上午九点在三楼会议室召开季度总结会，请准时参加。', '18912345670', 1, 0, 4),
  ('demo', '前台：308房客人需要加床一张，请安排。', '01062345678', 1, 0, 4);
SQL

sms_shots_login "$out/docs-shots-failed.png"

main="$(xdotool search --onlyvisible --name '短信客户端' | head -1 || true)"
[[ -n "$main" ]] || { sms_save_screenshot "$out/docs-shots-failed.png"; cat "$work/run.log" >&2; sms_die "no main window"; }
focus() { xdotool windowactivate --sync "$main" 2>/dev/null || true; sleep 0.5; }
# Opens the menu bar's drop-down at INDEX (0 = 系统) and picks its item at
# ITEM (0 = the first, highlighted as the drop-down opens) with the keyboard.
menu() {
  focus
  xdotool key F10
  sleep 0.8
  for _ in $(seq "$1"); do xdotool key Right; sleep 0.3; done
  for _ in $(seq "$2"); do xdotool key Down; sleep 0.3; done
  xdotool key Return
  sleep 2
}
# Clicks the tool-bar button at INDEX (0 = 发送短信), buttons being 72 pixels wide.
tool() {
  focus
  local x y
  eval "$(xdotool getwindowgeometry --shell "$main")"
  [[ -n "${SMS_SHOT_DEBUG:-}" ]] && echo "main window at $X,$Y ${WIDTH}x$HEIGHT" >&2
  xdotool mousemove $((X + 38 + 72 * $1)) $((Y + 70))
  sleep 0.5
  xdotool click 1
  sleep 2
  xdotool mousemove $((X + 600)) $((Y + 400))
  sleep 1
}
shot() { sms_save_screenshot "$out/$1.png"; }

for name in "$@"; do
  case "$name" in
    about-box) menu 5 1; shot about-box; xdotool key Return; sleep 1 ;;
    password-dialog) menu 0 2; shot password-dialog; xdotool key Escape; sleep 1 ;;
    settings-dialog)
      menu 0 1
      # A proxy ticked and typed in (the login went without one), then a
      # click on each of the other two tabs; places are the dialog's own.
      dialog="$(xdotool search --onlyvisible --name '^系统设置$' | head -1)"
      eval "$(xdotool getwindowgeometry --shell "$dialog")"
      [[ -n "${SMS_SHOT_DEBUG:-}" ]] && echo "settings dialog at $X,$Y ${WIDTH}x$HEIGHT" >&2
      xdotool mousemove $((X + 37)) $((Y + 112)) click 1; sleep 0.5
      for field in "154 156 127.0.0.1" "323 156 8080" "154 187 office" "323 187 secret"; do
        read -r dx dy text <<<"$field"
        xdotool mousemove $((X + dx)) $((Y + dy)) click 1; sleep 0.3
        xdotool key End; for _ in 1 2 3 4 5 6 7 8; do xdotool key BackSpace; done
        xdotool type --delay 40 "$text"
      done
      sleep 1
      shot settings-dialog-basic
      xdotool mousemove $((X + 96)) $((Y + 46)) click 1; sleep 1; shot settings-dialog-room-types
      xdotool mousemove $((X + 165)) $((Y + 46)) click 1; sleep 1; shot settings-dialog-booking-texts
      xdotool key Escape; sleep 1 ;;
    excel-sms-page)
      tool 0
      # The send page's second tab (its tabs are at the bottom).
      eval "$(xdotool getwindowgeometry --shell "$main")"
      xdotool mousemove $((X + 105)) $((Y + HEIGHT - 32)) click 1
      sleep 2
      shot excel-sms-page ;;
    phrase-page) tool 4; shot phrase-page ;;
    main-window) shot "main-window-$size" ;;
    status-bar-balance)
      sms_standin_get "$SMS_STANDIN_PORT" "/control/account?user=demo&pwd=demo123&balance=555" >/dev/null
      tool 5
      xdotool key Return
      sleep 1
      shot "status-bar-balance-$size" ;;
    phrase-import)
      # 导入短语 on the phrase page, a phrase sheet typed into the open dialog.
      tool 4
      "$WINELOADER" "$SMS_BUILD/win/tools/screenshot/sms_press_button.exe" TfrmMainForm "导入短语" 10
      sleep 3
      xdotool type --delay 30 "$(winepath_of "$SMS_ROOT/tests/messaging/phrases/fixtures/phrases.xls")"
      xdotool key Return
      sleep 5
      shot phrase-import
      xdotool key Escape; sleep 1 ;;
    *) sms_die "no such subject: $name" ;;
  esac
done
