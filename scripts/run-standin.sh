# Sourced by run.sh, standin.sh and the skin tour: starts the stand-in SMS
# service on loopback with a ready account and points the laid-out program's
# configuration at it. The port is fixed (SMS_STANDIN_PORT, default 9080, the
# service's own default), so a configuration written once stays right for
# every later start of the stand-in.
SMS_DEMO_USER="${SMS_DEMO_USER:-demo}"
SMS_DEMO_PASSWORD="${SMS_DEMO_PASSWORD:-demo123}"
SMS_STANDIN_PORT="${SMS_STANDIN_PORT:-9080}"
SMS_STANDIN_PID=""      # set when this shell started the stand-in
SMS_STANDIN_STARTED=0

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

# One plain HTTP GET on loopback; prints the reply's body. Fails when nothing listens.
sms_standin_get() { # port path
  local port="$1" path="$2" reply
  exec 7<>"/dev/tcp/127.0.0.1/$port" || return 1
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$path" >&7
  reply="$(timeout 5 cat <&7)" || true
  exec 7>&- 7<&-
  [[ "$reply" == HTTP/* ]] || return 1
  printf '%s' "${reply#*$'\r\n\r\n'}"
}

# True when our stand-in answers on the port (its service description names it).
sms_standin_answers() { # port
  sms_standin_get "$1" "/smsservice/services/SmsWebService?wsdl" 2>/dev/null | grep -q SmsWebService
}

sms_point_config_at_standin() { # dist folder, port
  local config="$1/ini/config.ini" port="$2"
  mkdir -p "$1/ini"
  sms_ini_set "$config" URL sms "http://127.0.0.1:$port/smsservice/services/SmsWebService"
  sms_ini_set "$config" URL notice "http://127.0.0.1:$port/notice?usr="
  sms_ini_set "$config" Account LoginID "$SMS_DEMO_USER"
  sms_ini_set "$config" Account AccountPwd "$SMS_DEMO_PASSWORD"
  sms_ini_set "$config" Account SaveAccountPwd 1
}

# Starts the stand-in on SMS_STANDIN_PORT unless one already answers there
# (then that one is used and left running), and points the configuration at
# it. SMS_STANDIN_STARTED tells whether this shell started it.
sms_start_standin() { # dist folder
  local dist="$1" port="$SMS_STANDIN_PORT"
  local standin="$SMS_BUILD/win/tools/standin/sms_standin.exe"
  [[ -f "$standin" ]] || sms_die "the stand-in service is not built: $standin"
  if sms_standin_answers "$port"; then
    echo "A stand-in SMS service already answers on 127.0.0.1:$port: using it."
  else
    local portfile="$SMS_BUILD/standin.port"
    rm -f "$portfile"
    "$WINELOADER" "$standin" --port "$port" --port-file "$(winepath_of "$(dirname "$portfile")")\\standin.port" \
      --account "$SMS_DEMO_USER:$SMS_DEMO_PASSWORD:1000" \
      --message "$SMS_DEMO_USER,13800000000,$(date '+%Y-%m-%d %H:%M:%S'),欢迎使用短信客户端。" \
      --notice "欢迎使用。这是本机的模拟短信服务。" \
      --support "客服|010-00000000" \
      >"$SMS_BUILD/standin.log" 2>&1 </dev/null &
    SMS_STANDIN_PID=$!
    local i
    for i in $(seq 1 150); do
      [[ -s "$portfile" ]] && break
      kill -0 "$SMS_STANDIN_PID" 2>/dev/null || break
      sleep 0.1
    done
    if [[ ! -s "$portfile" ]]; then
      SMS_STANDIN_PID=""
      sms_die "the stand-in service did not start on port $port (is the port taken by another program?); see $SMS_BUILD/standin.log"
    fi
    SMS_STANDIN_STARTED=1
  fi
  sms_point_config_at_standin "$dist" "$port"
  echo "Stand-in SMS service on 127.0.0.1:$port (log: $SMS_BUILD/standin.log)"
  echo "Account ready to log in: $SMS_DEMO_USER / $SMS_DEMO_PASSWORD"
}

# Stops the stand-in only when this shell started it.
sms_stop_standin() {
  ((SMS_STANDIN_STARTED)) || return 0
  sms_standin_get "$SMS_STANDIN_PORT" /control/quit >/dev/null 2>&1 || true
  local i
  for i in $(seq 1 50); do
    kill -0 "$SMS_STANDIN_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$SMS_STANDIN_PID" 2>/dev/null || true
  wait "$SMS_STANDIN_PID" 2>/dev/null || true
  SMS_STANDIN_PID=""
  SMS_STANDIN_STARTED=0
}
