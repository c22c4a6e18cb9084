#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian 12 machine (run as root) and builds libpng for
# the mingw-w64 cross compiler from Debian's own source package. Idempotent; quiet when all is there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev
  libpng-dev zlib1g-dev libsndfile1-dev sox
  juce-modules-source
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine64 xvfb xauth
  ardour
  dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Source entries mirror the machine's own binary entries, so no host is named here.
srcfile=/etc/apt/sources.list.d/qim-deb-src.sources
need_update=0
if [ ! -f "$srcfile" ]; then
  for f in /etc/apt/sources.list.d/*.sources; do
    [ "$f" = "$srcfile" ] && continue
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done > "$srcfile.tmp"
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]]' /etc/apt/sources.list | sed 's/^deb[[:space:]]/deb-src /' > /etc/apt/sources.list.d/qim-deb-src.list || true
  fi
  mv "$srcfile.tmp" "$srcfile"
  need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ $need_update = 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq >/dev/null
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libpng for mingw, cached under /opt so a second run does nothing.
prefix=/opt/qim-mingw-libpng
if [ ! -f "$prefix/lib/libpng16.a" ]; then
  echo "setup: building libpng for mingw-w64"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The newest source version is not always published beside its binaries: take the first that fetches.
  for v in $(apt-cache showsrc libpng1.6 | awk '/^Version:/{print $2}' | sort -rV); do
    (cd "$work" && apt-get source -qq "libpng1.6=$v" >/dev/null 2>&1) && break
  done
  src=$(find "$work" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
  [ -n "$src" ] || { echo "setup: libpng1.6 source not found" >&2; exit 1; }
  cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_SYSTEM_NAME=Windows \
    -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
    -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
    -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 \
    -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
    -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
  cmake --build "$work/build" >/dev/null
  cmake --install "$work/build" >/dev/null
fi
