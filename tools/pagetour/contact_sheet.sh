#!/usr/bin/env bash
# Renders a contact sheet of the pages in the four skins from the pictures
# pagetour saved (SHOTDIR/skinN-PAGE.bmp): one row per skin, one column per
# page and per tab of the settings dialog, each scaled down and captioned.
#   tools/pagetour/contact_sheet.sh SHOTDIR OUT.png
# Needs ImageMagick and the WenQuanYi font.
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 SHOTDIR OUT.png" >&2; exit 2; }
shots="$(readlink -f "$1")"
out="$(readlink -f "$(dirname "$2")")/$(basename "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

font="WenQuanYi-Micro-Hei"
skins=("skin0 香蕉黄" "skin1 海洋蓝" "skin2 复古灰" "skin3 太空蓝")
pages=(compose excelsms received sent addressbook phrases subaccounts booking
       settings-basic settings-roomtypes settings-texts)
captions=("发送短信 compose" "Excel短信 excelsms" "收件箱 received" "已发送 sent" "通讯录 addressbook"
          "短语管理 phrases" "帐户管理 subaccounts" "订房 booking" "系统设置·基本设置"
          "系统设置·房型设置" "系统设置·订房短信设置")
rows=()
for i in 0 1 2 3; do
  tiles=()
  for k in "${!pages[@]}"; do
    src="$shots/skin$i-${pages[$k]}.bmp"
    [[ -f "$src" ]] || { echo "missing $src" >&2; exit 1; }
    convert "$src" -resize 400x320 -background '#c8cdd3' -gravity center -extent 400x320 \
      -bordercolor '#9aa3ad' -border 1 "$work/$i-$k.png"
    tiles+=(-label "${captions[$k]}" "$work/$i-$k.png")
  done
  montage -font "$font" -pointsize 14 "${tiles[@]}" -tile "${#pages[@]}x1" -geometry +6+4 \
    -background '#c8cdd3' "$work/strip$i.png"
  convert "$work/strip$i.png" -gravity northwest -background '#c8cdd3' -splice 0x30 -font "$font" \
    -pointsize 20 -annotate +12+4 "${skins[$i]}" +repage "$work/row$i.png"
  rows+=("$work/row$i.png")
done
convert "${rows[@]}" -background '#aab1b9' -gravity northwest -splice 0x12 -append +repage -strip -depth 8 -define png:compression-level=9 "$out"
echo "$out"
