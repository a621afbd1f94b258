#!/usr/bin/env bash
# Shared set-up of ./run and ./test: installs the missing system packages and
# configures a build folder. Sourced, not run.

KK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
KK_JOBS="$(nproc 2>/dev/null || echo 2)"

# Packages the game and its tests need on a fresh Debian machine.
KK_PACKAGES=(
  build-essential cmake pkg-config clang libclang-rt-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  # SDL2_mixer's packages need a JACK; only JACK 2's installs for two
  # architectures at once (see KK_CROSS_PACKAGES), so the desktop takes it too
  libjack-jackd2-dev
  libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libmpg123-0
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
  # Mesa's OpenGL ES 2 and EGL, for the frames of SDL's GLES2 renderer under Xvfb
  libgles2 libegl1 libegl-mesa0 libgl1-mesa-dri libglx-mesa0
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

# The cross compiler and the arm64 packages of the libraries, installed beside
# the machine's own through Debian's multiarch, for the check that the Android
# game library's sources compile for a phone's processor.
KK_CROSS_PACKAGES=(
  g++-aarch64-linux-gnu
  libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64
  libcurl4-openssl-dev:arm64 libpugixml-dev:arm64 zlib1g-dev:arm64 libjack-jackd2-dev:arm64
)

kk_install_cross_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    kk_as_root dpkg --add-architecture arm64
  fi
  kk_install_missing "${KK_CROSS_PACKAGES[@]}"
}

# kk_check_android_library DIR: builds the Android game library from its
# sources for aarch64 with warnings as errors, holds it to the JNI library's
# rules (its exports, the natives the app's Java sources declare, nothing of a
# desktop stand-in) and prints its size stripped.
kk_check_android_library() {
  local dir="$1"
  kk_configure "$dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$KK_ROOT/cmake/toolchains/aarch64-linux-gnu.cmake" \
    -DKK_ANDROID_LIBRARY_CHECK=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON || return 1
  kk_build "$dir" --target kubikatana || return 1
  local library="$KK_ROOT/$dir/host/android/libkubikatana.so"
  local stripped="$KK_ROOT/$dir/libkubikatana.stripped.so"
  local check="$KK_ROOT/tests/host/jni/jni_library_check.py"
  local log="$KK_ROOT/$dir/library_checks.log"
  if ! { python3 "$check" exports "$library" JNI_OnLoad SDL_main &&
         python3 "$check" natives "$library" "$KK_ROOT/host/android/app/src/main/java" &&
         python3 "$check" stand-ins "$library"; } >"$log" 2>&1; then
    cat "$log"
    echo "The aarch64 libkubikatana.so fails its checks" >&2
    return 1
  fi
  aarch64-linux-gnu-strip -o "$stripped" "$library"
  echo "aarch64 libkubikatana.so: $(stat -c %s "$library") bytes, $(stat -c %s "$stripped") stripped"
}

# kk_configure DIR [cmake args...]
kk_configure() {
  local dir="$1"; shift
  cmake -S "$KK_ROOT" -B "$KK_ROOT/$dir" "$@" >/dev/null
}

kk_build() {
  cmake --build "$KK_ROOT/$1" -j "$KK_JOBS" "${@:2}"
}
