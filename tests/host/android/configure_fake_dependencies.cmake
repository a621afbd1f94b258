# cmake -DDEPENDENCIES=<cmake/AndroidDependencies.cmake> -DFAKES=<fake_dependencies>
#       -DBUILD=<folder> -P configure_fake_dependencies.cmake
# Configures and builds fake_dependencies/top with every fetched library taken
# from its stand-in folder instead of a download.
set(sources
  SDL2=sdl2 SDL2_IMAGE=image SDL2_MIXER=mixer FREETYPE=freetype SDL2_TTF=ttf
  MBEDTLS=mbedtls CURL=curl PUGIXML=pugixml NLOHMANN_JSON=json)
set(arguments "-DKK_ANDROID_DEPENDENCIES=${DEPENDENCIES}" -DFETCHCONTENT_FULLY_DISCONNECTED=ON)
foreach(pair IN LISTS sources)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 folder)
  list(APPEND arguments "-DFETCHCONTENT_SOURCE_DIR_${name}=${FAKES}/${folder}")
endforeach()

file(REMOVE_RECURSE "${BUILD}")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${FAKES}/top" -B "${BUILD}" ${arguments}
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the Android dependency file does not configure against its stand-ins")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the game library does not link against the Android dependency targets")
endif()
