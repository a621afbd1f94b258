# The libraries the engine is built on, from the system's packages (Debian's
# on the desktop; the target architecture's multiarch packages for a cross
# build). cmake/AndroidDependencies.cmake builds the same targets from source
# for the Android app: the layers link only these names.
find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(KK_SDL2_CORE REQUIRED IMPORTED_TARGET GLOBAL sdl2)
pkg_check_modules(KK_SDL2_MEDIA REQUIRED IMPORTED_TARGET GLOBAL sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(KK_PUGIXML REQUIRED IMPORTED_TARGET GLOBAL pugixml)

kk_dependency(kk_sdl2 PkgConfig::KK_SDL2_CORE)
kk_dependency(kk_sdl2_media PkgConfig::KK_SDL2_MEDIA)
kk_dependency(kk_pugixml PkgConfig::KK_PUGIXML)
kk_dependency(kk_curl CURL::libcurl)
kk_dependency(kk_zlib ZLIB::ZLIB)
kk_dependency(kk_json nlohmann_json::nlohmann_json)
