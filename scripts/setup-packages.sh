#!/usr/bin/env bash
# Installs the Debian packages the build machine needs. Idempotent: a package
# already installed is not touched, and apt is not called when all are present.
set -euo pipefail
source "$(dirname "$0")/common.sh"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libfreexl-dev
  g++-mingw-w64-x86-64-posix
  wine wine64 fonts-wine
  xvfb xauth x11-utils imagemagick
  socat fonts-wqy-microhei locales
  dpkg-dev tcl xz-utils
  python3-xlrd
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  [[ $(id -u) -eq 0 ]] || sms_die "packages missing (${missing[*]}); run as root to install them"
  sms_log "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The MinGW compilers must be the POSIX-thread flavour (std::thread, std::mutex).
for tool in x86_64-w64-mingw32-gcc x86_64-w64-mingw32-g++; do
  if [[ "$(readlink -f "$(command -v $tool)")" != *posix* ]]; then
    update-alternatives --set "$tool" "/usr/bin/$tool-posix" >/dev/null
  fi
done

# The locale the program runs in, whichever command comes first.
"$SMS_ROOT/scripts/setup-locale.sh"
