# Sourced by scripts/ctest.sh after sms_begin_wine_session: the test displays
# the window tests run on, one test at a time on each. A test display is a
# private Xvfb screen with a Wine prefix and wineserver of its own, so two
# window tests on two displays share no pixels, no foreground window, cursor
# or input queue, no registry and no COM port links. Each display's prefix is
# copied from the project's prefix at every start (the system folders, which
# Wine only reads, as hard links). ctest hands the displays out as the
# resource "displays" (sms_window_test in cmake/SmsProject.cmake) and
# scripts/wine-env.sh puts a test on the display it was given.

SMS_TEST_DISPLAY_IDS=()

# The Wine prefix of test display `id`; its file .sms-display names the X
# display.
sms_test_display_prefix() { echo "$SMS_BUILD/wine/displays/$1"; }

sms_copy_wine_prefix() { # from, to
  local from="$1" to="$2" d
  WINEPREFIX="$to" "$WINESERVER" -k 2>/dev/null || true  # left by a run that was cut short
  rm -rf "$to"
  mkdir -p "$to"
  # Not the file naming the server's socket folder: the copy gets a server
  # of its own.
  tar -C "$from" -cf - --exclude=./wineserver --exclude=./drive_c/windows/system32 \
    --exclude=./drive_c/windows/syswow64 --exclude=./drive_c/windows/winsxs . | tar -C "$to" -xf -
  for d in drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs; do
    [[ -d "$from/$d" ]] && cp -al "$from/$d" "$to/$d"
  done
  return 0
}

# Starts `count` test displays and writes the ctest resource spec file
# listing them.
sms_start_test_displays() { # count, spec file
  local count="$1" spec="$2" i id prefix entries=() pids=()
  for ((i = 0; i < count; i++)); do
    id="display$i"
    prefix="$(sms_test_display_prefix "$id")"
    sms_new_xvfb || return 1
    SMS_TEST_DISPLAY_IDS+=("$id")
    (
      sms_copy_wine_prefix "$WINEPREFIX" "$prefix"
      echo "$SMS_NEW_DISPLAY" >"$prefix/.sms-display"
      export WINEPREFIX="$prefix" DISPLAY="$SMS_NEW_DISPLAY"
      "$WINESERVER" -p 60
      "$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true
    ) &
    pids+=("$!")
    entries+=("{\"id\": \"$id\", \"slots\": 1}")
  done
  for i in "${pids[@]}"; do wait "$i" || return 1; done
  local IFS=,
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"displays": [%s]}]}\n' "${entries[*]}" >"$spec"
}

sms_stop_test_displays() {
  local id
  for id in "${SMS_TEST_DISPLAY_IDS[@]}"; do
    WINEPREFIX="$(sms_test_display_prefix "$id")" "$WINESERVER" -k 2>/dev/null || true
  done
  SMS_TEST_DISPLAY_IDS=()
}
