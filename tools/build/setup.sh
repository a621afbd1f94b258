#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the missing system packages and
# configures a build folder. Sourced, not run.

KK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KK_JOBS="$(nproc 2>/dev/null || echo 2)"

# Packages the game and its tests need on a fresh Debian machine.
KK_PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libmpg123-0
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  python3  # the local promo server and its tests
  openjdk-17-jdk-headless  # the JNI bridge and its tests on a real JVM
)

kk_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# kk_install_missing PACKAGE...: installs those not yet installed.
kk_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    kk_as_root apt-get update -qq
    kk_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  fi
}

kk_install_packages() { kk_install_missing "${KK_PACKAGES[@]}"; }

# kk_configure DIR [cmake args...]
kk_configure() {
  local dir="$1"; shift
  cmake -S "$KK_ROOT" -B "$KK_ROOT/$dir" "$@" >/dev/null
}

kk_build() {
  cmake --build "$KK_ROOT/$1" -j "$KK_JOBS" "${@:2}"
}
