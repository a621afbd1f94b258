# The libraries of the Android build, built from their sources at pinned
# versions, each archive checked against its published SHA-256 before use.
# Included by the root CMakeLists.txt when ANDROID is set; it defines the same
# INTERFACE targets as cmake/DesktopDependencies.cmake does from Debian's
# packages: kk_sdl2, kk_sdl2_media, kk_pugixml, kk_curl, kk_zlib, kk_json.
#
# SDL2 and its three libraries are SHARED libraries named SDL2, SDL2_image,
# SDL2_ttf and SDL2_mixer, as SDL's Java activity loads them by those names;
# everything else is linked statically into the library that uses it.
#
# Where each checksum comes from, in each recipe's revision for that version
# (none could be recomputed here: the machines that wrote this file reach no
# network beyond loopback):
# - SDL2 2.30.9: openembedded-core meta/recipes-graphics/libsdl2/libsdl2_2.30.9.bb
#   (SRC_URI[sha256sum], libsdl.org/release/SDL2-2.30.9.tar.gz, the same file
#   as the GitHub release asset below).
# - SDL2_image 2.8.2: termux-packages x11-packages/sdl2-image/build.sh
#   (TERMUX_PKG_SHA256) and buildroot package/sdl2_image/sdl2_image.hash.
# - SDL2_ttf 2.22.0: Homebrew homebrew-core Formula/s/sdl2_ttf.rb.
# - SDL2_mixer 2.8.0: Homebrew homebrew-core Formula/s/sdl2_mixer.rb.
# - FreeType 2.13.2: buildroot package/freetype/freetype.hash ("From
#   https://sourceforge.net/projects/freetype/files/freetype2/2.13.2/"; the
#   savannah file is the same tarball).
# - Mbed TLS 3.6.2: OpenWrt package/libs/mbedtls/Makefile (PKG_HASH of the
#   GitHub release asset mbedtls-3.6.2.tar.bz2).
# - curl 8.10.1: google/tensorstore third_party/se_curl/workspace.bzl (sha256
#   of curl.se/download/curl-8.10.1.tar.gz).
# - pugixml 1.14: Homebrew homebrew-core Formula/p/pugixml.rb and buildroot
#   package/pugixml/pugixml.hash.
# - nlohmann/json 3.11.3: the release's json.tar.xz.sha256 asset, the value
#   that projects pinning json.tar.xz with FetchContent quote.
#
# Release archives, not GitHub tag archives, throughout: a tag archive leaves
# out git submodules and generated files (Mbed TLS 3.6's CMake build needs its
# "framework" submodule; SDL2_ttf's vendored FreeType is a submodule). The SDL
# libraries are configured so that none of them needs its external/ folder:
# SDL2_image decodes PNG and JPEG with its built-in stb_image, SDL2_mixer plays
# MP3 with its built-in minimp3 (the game's sounds are all MP3), Ogg with
# stb_vorbis and WAV itself, and SDL2_ttf uses the FreeType fetched here,
# found through FetchContent's find_package redirection, instead of a
# vendored copy.
if(CMAKE_VERSION VERSION_LESS 3.24)
  message(FATAL_ERROR "The Android build needs CMake 3.24 or newer (FetchContent OVERRIDE_FIND_PACKAGE)")
endif()

include(FetchContent)

# kk_fetch(name url sha256 [extra FetchContent_Declare arguments]): declares
# and builds one pinned source archive.
macro(kk_fetch name url sha256)
  FetchContent_Declare(${name}
    URL "${url}"
    URL_HASH "SHA256=${sha256}"
    DOWNLOAD_EXTRACT_TIMESTAMP TRUE
    ${ARGN})
  FetchContent_MakeAvailable(${name})
endmacro()

# The settings below are the subprojects' options: a function keeps them out
# of the including scope (targets and cache entries are global anyway).
function(kk_android_dependencies)

  # The SDL pin is also read by host/android/app/build.gradle, which takes SDL's
  # own Java classes from the same archive: keep both lines in this form.
  set(KK_SDL2_URL "https://github.com/libsdl-org/SDL/releases/download/release-2.30.9/SDL2-2.30.9.tar.gz")
  set(KK_SDL2_SHA256 "24b574f71c87a763f50704bbb630cbe38298d544a1f890f099a4696b1d6beba4")

  # Subprojects older than CMake 3.13 would let option() override the values set
  # here; policy NEW keeps ours.
  set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)
  set(CMAKE_POLICY_DEFAULT_CMP0135 NEW)

  # zlib: the NDK's own libz.
  find_package(ZLIB REQUIRED)
  add_library(kk_zlib INTERFACE)
  target_link_libraries(kk_zlib INTERFACE ZLIB::ZLIB)

  # SDL2 core.
  set(SDL_SHARED ON)
  set(SDL_STATIC OFF)
  set(SDL_TEST OFF)
  set(SDL_TESTS OFF)
  set(SDL2_DISABLE_SDL2MAIN ON)
  set(SDL2_DISABLE_INSTALL ON)
  set(SDL2_DISABLE_UNINSTALL ON)
  kk_fetch(SDL2 "${KK_SDL2_URL}" "${KK_SDL2_SHA256}")
  add_library(kk_sdl2 INTERFACE)
  target_link_libraries(kk_sdl2 INTERFACE SDL2::SDL2)

  # The SDL libraries are shared; what they use inside is static.
  set(BUILD_SHARED_LIBS ON)

  set(SDL2IMAGE_VENDORED OFF)
  set(SDL2IMAGE_INSTALL OFF)
  set(SDL2IMAGE_SAMPLES OFF)
  set(SDL2IMAGE_TESTS OFF)
  set(SDL2IMAGE_BACKEND_STB ON)
  foreach(format AVIF JXL TIF WEBP)
    set(SDL2IMAGE_${format} OFF)
  endforeach()
  kk_fetch(SDL2_image
    "https://github.com/libsdl-org/SDL_image/releases/download/release-2.8.2/SDL2_image-2.8.2.tar.gz"
    "8f486bbfbcf8464dd58c9e5d93394ab0255ce68b51c5a966a918244820a76ddc")

  set(SDL2MIXER_VENDORED OFF)
  set(SDL2MIXER_INSTALL OFF)
  set(SDL2MIXER_SAMPLES OFF)
  foreach(codec CMD FLAC GME MOD MIDI OPUS WAVPACK)
    set(SDL2MIXER_${codec} OFF)
  endforeach()
  set(SDL2MIXER_WAVE ON)
  set(SDL2MIXER_VORBIS STB)
  set(SDL2MIXER_MP3 ON)
  set(SDL2MIXER_MP3_MINIMP3 ON)
  set(SDL2MIXER_MP3_MPG123 OFF)
  kk_fetch(SDL2_mixer
    "https://github.com/libsdl-org/SDL_mixer/releases/download/release-2.8.0/SDL2_mixer-2.8.0.tar.gz"
    "1cfb34c87b26dbdbc7afd68c4f545c0116ab5f90bbfecc5aebe2a9cb4bb31549")

  # FreeType, static inside libSDL2_ttf.so. SDL2_ttf asks find_package(Freetype),
  # which the redirection answers with this build.
  set(BUILD_SHARED_LIBS OFF)
  foreach(feature ZLIB BZIP2 PNG HARFBUZZ BROTLI)
    set(FT_DISABLE_${feature} ON)
  endforeach()
  kk_fetch(freetype
    "https://download.savannah.gnu.org/releases/freetype/freetype-2.13.2.tar.xz"
    "12991c4e55c506dd7f9b765933e62fd2be2e06d421505d7950a132e4f1bb484d"
    OVERRIDE_FIND_PACKAGE)
  if(NOT TARGET Freetype::Freetype)
    add_library(Freetype::Freetype ALIAS freetype)
  endif()

  set(BUILD_SHARED_LIBS ON)
  set(SDL2TTF_VENDORED OFF)
  set(SDL2TTF_HARFBUZZ OFF)
  set(SDL2TTF_INSTALL OFF)
  set(SDL2TTF_SAMPLES OFF)
  kk_fetch(SDL2_ttf
    "https://github.com/libsdl-org/SDL_ttf/releases/download/release-2.22.0/SDL2_ttf-2.22.0.tar.gz"
    "d48cbd1ce475b9e178206bf3b72d56b66d84d44f64ac05803328396234d67723")

  add_library(kk_sdl2_media INTERFACE)
  target_link_libraries(kk_sdl2_media INTERFACE SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
    SDL2_mixer::SDL2_mixer kk_sdl2)

  # Everything below is static, linked into the game library.
  set(BUILD_SHARED_LIBS OFF)

  # Mbed TLS, the TLS of libcurl.
  set(ENABLE_PROGRAMS OFF)
  set(ENABLE_TESTING OFF)
  set(MBEDTLS_FATAL_WARNINGS OFF)
  # The release archive carries the generated sources: no Python needed.
  set(GEN_FILES OFF)
  set(USE_SHARED_MBEDTLS_LIBRARY OFF)
  set(USE_STATIC_MBEDTLS_LIBRARY ON)
  set(DISABLE_PACKAGE_CONFIG_AND_INSTALL ON)
  kk_fetch(mbedtls
    "https://github.com/Mbed-TLS/mbedtls/releases/download/mbedtls-3.6.2/mbedtls-3.6.2.tar.bz2"
    "8b54fb9bcf4d5a7078028e0520acddefb7900b3e66fec7f7175bb5b7d85ccdca")

  # curl's FindMbedTLS takes given locations as they are: point it at the
  # targets just defined (both spellings of the include variable, old and new).
  set(MBEDTLS_INCLUDE_DIR "${mbedtls_SOURCE_DIR}/include" CACHE PATH "" FORCE)
  set(MBEDTLS_INCLUDE_DIRS "${mbedtls_SOURCE_DIR}/include" CACHE PATH "" FORCE)
  set(MBEDTLS_LIBRARY mbedtls CACHE STRING "" FORCE)
  set(MBEDX509_LIBRARY mbedx509 CACHE STRING "" FORCE)
  set(MBEDCRYPTO_LIBRARY mbedcrypto CACHE STRING "" FORCE)

  # libcurl: HTTP(S) only, Mbed TLS, zlib; certificates from Android's system
  # store, which Mbed TLS reads as a folder of PEM files.
  set(BUILD_CURL_EXE OFF)
  set(BUILD_STATIC_LIBS ON)
  set(BUILD_TESTING OFF)
  set(BUILD_LIBCURL_DOCS OFF)
  set(BUILD_MISC_DOCS OFF)
  set(ENABLE_CURL_MANUAL OFF)
  set(CURL_DISABLE_INSTALL ON)
  set(CURL_ENABLE_EXPORT_TARGET OFF)
  set(CURL_USE_PKGCONFIG OFF)
  set(HTTP_ONLY ON)
  set(CURL_DISABLE_LDAP ON)
  set(CURL_ENABLE_SSL ON)
  set(CURL_USE_MBEDTLS ON)
  set(CURL_USE_OPENSSL OFF)
  set(CURL_ZLIB ON)
  set(CURL_BROTLI OFF)
  set(CURL_ZSTD OFF)
  set(CURL_USE_LIBPSL OFF)
  set(CURL_USE_LIBSSH2 OFF)
  set(CURL_USE_LIBSSH OFF)
  set(USE_NGHTTP2 OFF)
  set(USE_LIBIDN2 OFF)
  set(ENABLE_ARES OFF)
  set(CURL_CA_BUNDLE "none")
  set(CURL_CA_PATH "/system/etc/security/cacerts")
  set(CURL_CA_FALLBACK OFF)
  kk_fetch(curl
    "https://curl.se/download/curl-8.10.1.tar.gz"
    "d15ebab765d793e2e96db090f0e172d127859d78ca6f6391d7eafecfd894bbc0")
  add_library(kk_curl INTERFACE)
  target_link_libraries(kk_curl INTERFACE CURL::libcurl)

  set(PUGIXML_BUILD_TESTS OFF)
  set(PUGIXML_INSTALL OFF)
  kk_fetch(pugixml
    "https://github.com/zeux/pugixml/releases/download/v1.14/pugixml-1.14.tar.gz"
    "2f10e276870c64b1db6809050a75e11a897a8d7456c4be5c6b2e35a11168a015")
  add_library(kk_pugixml INTERFACE)
  if(TARGET pugixml::pugixml)
    target_link_libraries(kk_pugixml INTERFACE pugixml::pugixml)
  else()
    target_link_libraries(kk_pugixml INTERFACE pugixml::static)
  endif()

  set(JSON_BuildTests OFF)
  set(JSON_Install OFF)
  kk_fetch(nlohmann_json
    "https://github.com/nlohmann/json/releases/download/v3.11.3/json.tar.xz"
    "d6c65aca6b1ed68e7a182f4757257b107ae403032760ed6ef121c9d55e81757d")
  add_library(kk_json INTERFACE)
  target_link_libraries(kk_json INTERFACE nlohmann_json::nlohmann_json)

endfunction()

kk_android_dependencies()
