# Sourced: points Wine at the build's own prefix and creates that prefix once.
# The prefix lives under build/wine, never in ~/.wine.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

export WINEPREFIX="$SMS_BUILD/wine/prefix"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No HTML engine or .NET runtime: nothing may ever prompt to install them.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
SMS_WINE_STAMP="$WINEPREFIX/.sms-prefix-v1"

sms_wine_prefix_ready() { [[ -f "$SMS_WINE_STAMP" ]]; }

sms_make_wine_prefix() {
  mkdir -p "$SMS_BUILD/wine"
  (
    flock 9
    sms_wine_prefix_ready && exit 0
    sms_log "creating the Wine prefix $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    DISPLAY= "$WINELOADER" wineboot -i >"$SMS_BUILD/wine/wineboot.log" 2>&1 || true
    "$WINESERVER" -w
    local reg="$SMS_BUILD/wine/settings.reg"
    iconv -f UTF-8 -t UTF-16LE "$SMS_ROOT/scripts/wine-settings.reg" | { printf '\xff\xfe'; cat; } > "$reg"
    DISPLAY= "$WINELOADER" regedit /S "$(winepath_of "$reg")" >>"$SMS_BUILD/wine/wineboot.log" 2>&1
    "$WINESERVER" -w
    grep -q 'WenQuanYi' "$WINEPREFIX/user.reg" || sms_die "Wine prefix settings were not applied"
    touch "$SMS_WINE_STAMP"
  ) 9>"$SMS_BUILD/wine/.lock"
}

# Z: maps the Linux root, so a Linux path becomes Z: plus backslashes.
winepath_of() { local p; p="$(readlink -f "$1")"; echo "Z:${p//\//\\}"; }
