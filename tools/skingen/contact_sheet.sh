#!/usr/bin/env bash
# Renders a contact sheet of the four generated skins: for each skin its
# preview window and its main pictures (magnified twice, the key colour shown
# as it is), one row per skin.
#   tools/skingen/contact_sheet.sh OUT.png
# Needs the win tree's skingen.exe (SMS_BUILD as for the other scripts) and
# ImageMagick.
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: $0 OUT.png" >&2; exit 2; }
out="$(readlink -f "$(dirname "$1")")/$(basename "$1")"
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/common.sh"
skingen="$SMS_BUILD/win/tools/skingen/skingen.exe"
[[ -x "$skingen" ]] || sms_die "build the win tree's skingen first: $skingen"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$root/scripts/wine-run.sh" "$skingen" skins --pictures pics >/dev/null)

font="WenQuanYi-Micro-Hei"
names=("skin0 香蕉黄" "skin1 海洋蓝" "skin2 复古灰" "skin3 太空蓝")
main=(top left right bottom titleback btnclose btnmax btnrestore btnmin menubar menuitem menubg
      buttons checkbox radio tabs tabpane sunkedge combobutton extra scrollbar hthumb vthumb
      hscroll progress header statusbar toolbars updownv updownv_glyph thumbhorz track mdicontrols)
rows=()
for i in 0 1 2 3; do
  dir="$work/pics/skin$i"
  tiles=()
  for name in "${main[@]}"; do
    convert "$dir/$name.bmp" -scale 200% -bordercolor '#9aa3ad' -border 1 "$work/$i-$name.png"
    tiles+=("$work/$i-$name.png")
  done
  montage "${tiles[@]}" -tile 4x -geometry +6+6 -background '#c8cdd3' "$work/strips$i.png"
  convert "$dir/preview.bmp" "$work/strips$i.png" -background '#c8cdd3' -gravity northwest +append \
    -gravity northwest -splice 0x30 -font "$font" -pointsize 20 -annotate +12+4 "${names[$i]}" \
    +repage "$work/row$i.png"
  rows+=("$work/row$i.png")
done
convert "${rows[@]}" -background '#aab1b9' -gravity northwest -splice 0x12 -append +repage "$out"
echo "$out"
