# Sourced: points Wine at the build's own prefix and creates that prefix once.
# The prefix lives under build/wine, never in ~/.wine.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

export WINEPREFIX="$SMS_BUILD/wine/prefix"
# A window test that ctest gave one of the test displays runs on that
# display's screen and in its prefix (scripts/test-displays.sh).
if [[ "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" =~ ^id:([a-z0-9_]+), ]]; then
  WINEPREFIX="$SMS_BUILD/wine/displays/${BASH_REMATCH[1]}"
  [[ -f "$WINEPREFIX/.sms-display" ]] ||
    sms_die "test display ${BASH_REMATCH[1]} is not running (tests run through scripts/ctest.sh)"
  DISPLAY="$(<"$WINEPREFIX/.sms-display")"
  export DISPLAY
fi
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No HTML engine or .NET runtime: nothing may ever prompt to install them.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
# Wine names Linux files in the Linux locale's character set: under LANG=C a
# Chinese file name could not be created at all. The program converts GBK
# itself and never relies on the system code page, so Wine always runs in the
# locale-neutral UTF-8 locale, whatever the caller's LANG.
export LC_ALL=C.UTF-8
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
SMS_WINE_STAMP="$WINEPREFIX/.sms-prefix-v1"
# The settings stamp follows the settings file, so changed settings are
# applied to an existing prefix without making it anew.
SMS_WINE_SETTINGS_STAMP="$WINEPREFIX/.sms-settings-$(md5sum "$SMS_ROOT/scripts/wine-settings.reg" | cut -c1-12)"

sms_wine_prefix_ready() { [[ -f "$SMS_WINE_STAMP" && -f "$SMS_WINE_SETTINGS_STAMP" ]]; }

sms_make_wine_prefix() {
  mkdir -p "$SMS_BUILD/wine"
  (
    flock 9
    sms_wine_prefix_ready && exit 0
    if [[ ! -f "$SMS_WINE_STAMP" ]]; then
      sms_log "creating the Wine prefix $WINEPREFIX"
      rm -rf "$WINEPREFIX"
      DISPLAY= "$WINELOADER" wineboot -i >"$SMS_BUILD/wine/wineboot.log" 2>&1 || true
      "$WINESERVER" -w
      touch "$SMS_WINE_STAMP"
    fi
    sms_log "applying the project's Wine settings"
    # Wine's own fonts (Marlett for caption buttons, symbol fonts, ...) as a
    # Windows installation has them in its Fonts folder. Not Tahoma: it has
    # no Chinese, so the UI font is replaced by a CJK font (settings below).
    local f
    for f in /usr/share/wine/fonts/*; do
      [[ "$(basename "$f")" == tahoma* ]] && continue
      ln -sf "$f" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$f")"
    done
    local reg="$SMS_BUILD/wine/settings.reg"
    iconv -f UTF-8 -t UTF-16LE "$SMS_ROOT/scripts/wine-settings.reg" | { printf '\xff\xfe'; cat; } > "$reg"
    DISPLAY= "$WINELOADER" regedit /S "$(winepath_of "$reg")" >>"$SMS_BUILD/wine/wineboot.log" 2>&1
    "$WINESERVER" -w
    grep -q 'WenQuanYi' "$WINEPREFIX/user.reg" || sms_die "Wine prefix settings were not applied"
    grep -q '"Decorated"="N"' "$WINEPREFIX/user.reg" || sms_die "Wine prefix settings were not applied"
    rm -f "$WINEPREFIX"/.sms-settings-*
    touch "$SMS_WINE_SETTINGS_STAMP"
  ) 9>"$SMS_BUILD/wine/.lock"
}

# Runs the laid-out program of a dist folder in the foreground as its users
# start it: from its bin folder (its data folders sit beside bin), in the
# Chinese locale SMS_PROGRAM_LOCALE, made first when the machine lacks it
# (without it Wine falls back to ASCII and no Chinese file name can be made).
# Arguments after the folder go to the program.
sms_run_program() { # dist folder, program arguments...
  local dist="$1"
  shift
  "$SMS_ROOT/scripts/setup-locale.sh"
  (cd "$dist/bin" && LC_ALL="$SMS_PROGRAM_LOCALE" LANG="$SMS_PROGRAM_LOCALE" exec "$WINELOADER" "$dist/bin/SmsClient.exe" "$@")
}

# Z: maps the Linux root, so a Linux path becomes Z: plus backslashes.
winepath_of() { local p; p="$(readlink -f "$1")"; echo "Z:${p//\//\\}"; }
