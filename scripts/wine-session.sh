# Sourced: the environment every Wine run of the scripts shares. After
# sms_begin_wine_session the project's prefix exists, a display is there (a
# private Xvfb when none was usable) and, on exit, every Wine process of the
# prefix and the private Xvfb are stopped.
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

sms_end_wine_session() {
  "$WINESERVER" -k 2>/dev/null || true
  sms_stop_xvfb
}

sms_begin_wine_session() {
  sms_make_wine_prefix
  trap sms_end_wine_session EXIT
  sms_start_xvfb
}

# Saves a PNG of the whole display and prints where.
sms_save_screenshot() { # out.png
  mkdir -p "$(dirname "$1")"
  import -display "$DISPLAY" -window root "$1"
  echo "Screenshot saved: $(readlink -f "$1")"
}
