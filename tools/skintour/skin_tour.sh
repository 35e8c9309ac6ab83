#!/usr/bin/env bash
# Screenshots of the skinned client: the login dialog and the main window in
# each of the four skins, the main window with every page it hosts and the
# settings dialog's three tabs (side by side in skin-skinN-settings.png) in
# each skin, on demo rows (tools/pagetour), and a skinned message box, as PNG
# files in OUTDIR (default docs/), with the contact sheet of the pages in the
# four skins (skins-pages-contact-sheet.png). Runs the client against the stand-in service on a private
# Xvfb display.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/common.sh"
outdir="$(readlink -f "${1:-$root/docs}")"
"$root/scripts/build.sh" win
source "$root/scripts/wine-session.sh"
unset DISPLAY
sms_begin_wine_session
source "$root/scripts/run-standin.sh"
DIST="$SMS_BUILD/win/dist"
tour="$SMS_BUILD/win/tools/skintour/skintour.exe"
shots="$SMS_BUILD/skintour"
mkdir -p "$shots" "$outdir"
sms_start_standin "$DIST"
for i in 0 1 2 3; do
  sms_ini_set "$DIST/ini/config.ini" SKINFACE iFaceIndex "$i"
  (cd "$DIST/bin" && exec "$WINELOADER" SmsClient.exe) >"$shots/client-$i.log" 2>&1 &
  client=$!
  "$WINELOADER" "$tour" "$(winepath_of "$shots")" "skin$i" || true
  sleep 2
  kill "$client" 2>/dev/null || true
  wait "$client" 2>/dev/null || true
done
# The page tour shows the program's name and icon from the same files.
cp "$DIST/bin/version.dat" "$DIST/bin/sms.ico" "$SMS_BUILD/win/tools/pagetour/bin/"
"$WINELOADER" "$SMS_BUILD/win/tools/pagetour/bin/pagetour.exe" "$(winepath_of "$shots")" || true
"$WINELOADER" "$tour" --box "$(winepath_of "$DIST/bin/skin1.skn")" "$(winepath_of "$shots")\\messagebox.bmp" || true
# Full-size pictures of the windows and of the pages without a picture of
# their own under docs/; the other pages show in the contact sheet.
for f in "$shots"/*.bmp; do
  name="$(basename "${f%.bmp}")"
  case "${name#skin[0-9]-}" in
    login | main | menu | sysmenu | toolbar | 800x600 | messagebox | compose | addressbook | received | sent) ;;
    *) continue ;;
  esac
  convert "$f" -strip "$outdir/skin-$name.png"
  echo "Saved $outdir/skin-$name.png"
done
# The sub-account page has no tool-bar button or menu item a person sees
# (its action is reached only from the program), so its picture comes from
# the page tour, in the first skin.
convert "$shots/skin0-subaccounts.bmp" -strip "$outdir/sub-account-page.png"
echo "Saved $outdir/sub-account-page.png"
for i in 0 1 2 3; do
  convert "$shots/skin$i-settings-basic.bmp" "$shots/skin$i-settings-roomtypes.bmp" "$shots/skin$i-settings-texts.bmp" \
    -background '#c8cdd3' -bordercolor '#c8cdd3' -border 6 +append -strip "$outdir/skin-skin$i-settings.png"
  echo "Saved $outdir/skin-skin$i-settings.png"
done
"$root/tools/pagetour/contact_sheet.sh" "$shots" "$outdir/skins-pages-contact-sheet.png"
