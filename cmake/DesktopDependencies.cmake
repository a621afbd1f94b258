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

add_library(kk_sdl2 INTERFACE)
target_link_libraries(kk_sdl2 INTERFACE PkgConfig::KK_SDL2_CORE)
add_library(kk_sdl2_media INTERFACE)
target_link_libraries(kk_sdl2_media INTERFACE PkgConfig::KK_SDL2_MEDIA)
add_library(kk_pugixml INTERFACE)
target_link_libraries(kk_pugixml INTERFACE PkgConfig::KK_PUGIXML)
add_library(kk_curl INTERFACE)
target_link_libraries(kk_curl INTERFACE CURL::libcurl)
add_library(kk_zlib INTERFACE)
target_link_libraries(kk_zlib INTERFACE ZLIB::ZLIB)
add_library(kk_json INTERFACE)
target_link_libraries(kk_json INTERFACE nlohmann_json::nlohmann_json)
