# kk_expect(VARIABLE VALUE): the options cmake/AndroidDependencies.cmake hands a
# library are the ones that library reads; a wrong one stops the configure.
function(kk_expect variable value)
  if(NOT "${${variable}}" STREQUAL "${value}")
    message(FATAL_ERROR "${PROJECT_NAME}: ${variable} is '${${variable}}', expected '${value}'")
  endif()
endfunction()

# kk_fake_library(NAME [SHARED|STATIC]): a library with one function, standing
# in for the real one's target of that name.
function(kk_fake_library name)
  string(MAKE_C_IDENTIFIER "${name}" symbol)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}.c" "int ${symbol}_stand_in(void) { return 0; }\n")
  add_library(${name} ${ARGN} "${CMAKE_CURRENT_BINARY_DIR}/${name}.c")
endfunction()
