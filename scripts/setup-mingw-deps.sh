#!/usr/bin/env bash
# Builds the libraries that live inside the Windows program (SQLite, libjpeg,
# GoogleTest) for MinGW-w64 from the pinned Debian source packages in
# deps.lock. Everything goes under build/deps; a stamp per package, keyed by
# its pinned version, makes a second run a no-op.
set -euo pipefail
source "$(dirname "$0")/common.sh"

SRC_DIR="$SMS_DEPS/src"
STAMP_DIR="$SMS_DEPS/stamps"
mkdir -p "$SRC_DIR" "$STAMP_DIR" "$SMS_MINGW_PREFIX"

TOOLCHAIN="$SMS_ROOT/cmake/mingw-w64-x86_64.cmake"

pinned_version() { awk -v n="$1" '$1==n {print $2}' "$SMS_ROOT/scripts/deps.lock"; }
# A package is built once for its pinned version; the stamp records that.
stamp_of() { echo "$STAMP_DIR/$1-$(pinned_version "$1" | tr ':' '_')"; }

ensure_deb_src() {
  if apt-cache showsrc sqlite3 2>/dev/null | grep -q '^Package: sqlite3'; then return; fi
  [[ $(id -u) -eq 0 ]] || sms_die "no deb-src entry for Debian; run as root once to add it"
  sms_log "adding deb-src entries for the archive this machine uses"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" && "$(basename "$f")" != sms-deb-src.sources ]] || continue
    grep -q 'debian' "$f" || continue
    sed -n '/^Types:/,$p' "$f" | sed 's/^Types: deb$/Types: deb-src/' >> /etc/apt/sources.list.d/sms-deb-src.sources.new
    echo >> /etc/apt/sources.list.d/sms-deb-src.sources.new
  done
  if [[ -f /etc/apt/sources.list ]]; then
    grep -E '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/sms-deb-src.list || true
  fi
  if [[ -f /etc/apt/sources.list.d/sms-deb-src.sources.new ]]; then
    mv /etc/apt/sources.list.d/sms-deb-src.sources.new /etc/apt/sources.list.d/sms-deb-src.sources
  fi
  apt-get update -q >&2
}

# The pinned version when the archive still has it; otherwise (the archive
# keeps only the newest security release of a package) the newest it has, with
# a warning, so that a superseded pin cannot break every build.
resolve_version() { # name
  local name="$1" pinned available
  pinned="$(pinned_version "$name")"
  ensure_deb_src
  available="$(apt-cache showsrc "$name" | awk '/^Version:/ {print $2}')"
  if grep -qxF "$pinned" <<<"$available"; then
    echo "$pinned"
  else
    local newest; newest="$(sort -V <<<"$available" | tail -1)"
    [[ -n "$newest" ]] || sms_die "no Debian source package $name available"
    echo "warning: $name $pinned is no longer in the archive; using $newest" >&2
    echo "$newest"
  fi
}

fetch_source() { # name version -> prints the unpacked directory
  local name="$1" version="$2"
  local upstream="${version#*:}"; upstream="${upstream%-*}"
  local dir="$SRC_DIR/$name-$upstream"
  if [[ ! -d "$dir" ]]; then
    sms_log "fetching Debian source $name=$version"
    (cd "$SRC_DIR" && apt-get source -q "$name=$version" >"$SRC_DIR/$name.fetch.log" 2>&1) ||
      { cat "$SRC_DIR/$name.fetch.log" >&2; sms_die "apt-get source $name=$version failed"; }
  fi
  [[ -d "$dir" ]] || sms_die "expected $dir after fetching $name"
  echo "$dir"
}

build_sqlite() {
  local stamp; stamp="$(stamp_of sqlite3)"; [[ -f "$stamp" ]] && return
  local src; src="$(fetch_source sqlite3 "$(resolve_version sqlite3)")"
  local work="$SMS_DEPS/work/sqlite3"; rm -rf "$work"; mkdir -p "$work"
  sms_log "making the SQLite amalgamation"
  (cd "$work" && "$src/configure" --disable-tcl >config.log.out 2>&1 && make -j"$SMS_JOBS" sqlite3.c >make.log 2>&1) ||
    sms_die "SQLite amalgamation failed; see $work"
  sms_log "building SQLite for MinGW"
  x86_64-w64-mingw32-gcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" \
    -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -DSQLITE_ENABLE_FTS5 \
    -DSQLITE_OMIT_LOAD_EXTENSION
  mkdir -p "$SMS_MINGW_PREFIX/lib" "$SMS_MINGW_PREFIX/include"
  x86_64-w64-mingw32-ar rcs "$SMS_MINGW_PREFIX/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$SMS_MINGW_PREFIX/include/"
  touch "$stamp"
}

build_cmake_dep() { # name, extra cmake args...
  local name="$1"; shift
  local stamp; stamp="$(stamp_of "$name")"; [[ -f "$stamp" ]] && return
  local src; src="$(fetch_source "$name" "$(resolve_version "$name")")"
  local work="$SMS_DEPS/work/$name"; rm -rf "$work"
  sms_log "building $name for MinGW"
  cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$SMS_MINGW_PREFIX" "$@" >"$SMS_DEPS/$name.configure.log" 2>&1 ||
    { tail -30 "$SMS_DEPS/$name.configure.log" >&2; sms_die "configuring $name failed"; }
  cmake --build "$work" -j"$SMS_JOBS" >"$SMS_DEPS/$name.build.log" 2>&1 ||
    { tail -30 "$SMS_DEPS/$name.build.log" >&2; sms_die "building $name failed"; }
  cmake --install "$work" >/dev/null
  touch "$stamp"
}

build_sqlite
build_cmake_dep libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
  -DWITH_TURBOJPEG=OFF -DCMAKE_SYSTEM_PROCESSOR=AMD64
build_cmake_dep googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=OFF -DCMAKE_CXX_STANDARD=20
sms_log "MinGW libraries ready in $SMS_MINGW_PREFIX"
