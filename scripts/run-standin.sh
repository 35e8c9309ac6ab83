# Sourced by run.sh: starts the stand-in SMS service on a free loopback port
# with a ready account, and points the laid-out program's configuration at it.
SMS_DEMO_USER="${SMS_DEMO_USER:-demo}"
SMS_DEMO_PASSWORD="${SMS_DEMO_PASSWORD:-demo123}"

# Sets KEY=VALUE in [SECTION] of an ini file (names compared without regard
# to case), adding the section or key when missing; other lines stay as they are.
sms_ini_set() { # file section key value
  local file="$1" section="$2" key="$3" value="$4" tmp
  tmp="$(mktemp)"
  [[ -f "$file" ]] || : >"$file"
  LC_ALL=C awk -v sec="$section" -v key="$key" -v val="$value" '
    function flush() { if (insec && !done) { print key "=" val; done = 1 } }
    BEGIN { lsec = tolower(sec); lkey = tolower(key) }
    /^[ \t]*\[/ {
      flush()
      name = $0; sub(/^[ \t]*\[/, "", name); sub(/\].*$/, "", name)
      insec = (tolower(name) == lsec); seen = seen || insec
      print; next
    }
    insec && !done {
      k = $0; sub(/=.*$/, "", k); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (index($0, "=") && tolower(k) == lkey) { print key "=" val; done = 1; next }
    }
    { print }
    END { flush(); if (!seen) { print "[" sec "]"; print key "=" val } }
  ' "$file" | LC_ALL=C sed 's/\r\?$/\r/' >"$tmp"
  mv "$tmp" "$file"
}

sms_start_standin() { # dist folder
  local dist="$1"
  local standin="$SMS_BUILD/win/tools/standin/sms_standin.exe"
  [[ -f "$standin" ]] || sms_die "the stand-in service is not built: $standin"
  local portfile="$SMS_BUILD/standin.port"
  rm -f "$portfile"
  "$WINELOADER" "$standin" --port 0 --port-file "$(winepath_of "$(dirname "$portfile")")\\standin.port" \
    --account "$SMS_DEMO_USER:$SMS_DEMO_PASSWORD:1000" \
    --message "$SMS_DEMO_USER,13800000000,$(date '+%Y-%m-%d %H:%M:%S'),欢迎使用短信客户端。" \
    --notice "欢迎使用。这是本机的模拟短信服务。" \
    --support "客服|010-00000000" \
    >"$SMS_BUILD/standin.log" 2>&1 </dev/null &
  local i
  for i in $(seq 1 100); do
    [[ -s "$portfile" ]] && break
    sleep 0.1
  done
  [[ -s "$portfile" ]] || sms_die "the stand-in service did not start; see $SMS_BUILD/standin.log"
  local port; port="$(tr -dc '0-9' <"$portfile")"
  local config="$dist/ini/config.ini"
  mkdir -p "$dist/ini"
  sms_ini_set "$config" URL sms "http://127.0.0.1:$port/smsservice/services/SmsWebService"
  sms_ini_set "$config" URL notice "http://127.0.0.1:$port/notice?usr="
  sms_ini_set "$config" Account LoginID "$SMS_DEMO_USER"
  sms_ini_set "$config" Account AccountPwd "$SMS_DEMO_PASSWORD"
  sms_ini_set "$config" Account SaveAccountPwd 1
  echo "Stand-in SMS service on 127.0.0.1:$port (log: $SMS_BUILD/standin.log)"
  echo "Account ready to log in: $SMS_DEMO_USER / $SMS_DEMO_PASSWORD"
}
