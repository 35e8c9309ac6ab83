# Sourced by run.sh: starts the stand-in SMS service on a free loopback port
# with a ready account, and points the laid-out program's configuration at it.
SMS_STANDIN_PID=""

sms_start_standin() { # dist folder
  local dist="$1"
  local standin="$SMS_BUILD/win/tools/standin/standin.exe"
  if [[ ! -f "$standin" ]]; then
    sms_log "the stand-in service is not built; the program starts without it"
    return 0
  fi
  sms_log "stand-in found at $standin"
}
