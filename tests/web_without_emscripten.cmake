# Configures the web preset as a machine without emscripten would, its toolchain file pointed at a
# path that does not exist, and fails unless the configuration stops with the one line that names
# the package to install and no other error. Run with -DSOURCE_DIR=<the repository root> and
# -DBINARY_DIR=<a scratch folder>, which it removes.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" --preset web -B "${BINARY_DIR}"
          "-DCMAKE_TOOLCHAIN_FILE=${BINARY_DIR}/no-emscripten/Emscripten.cmake"
  OUTPUT_QUIET
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(REMOVE_RECURSE "${BINARY_DIR}")

if(status EQUAL 0)
  message(FATAL_ERROR "the web preset configured without emscripten")
endif()
set(expected "  The web preset needs Debian's emscripten: apt-get install emscripten\n")
if(NOT errors MATCHES "^CMake Error at CMakeLists.txt:[0-9]+ \\(message\\):\n([^\n]*\n)\n*$"
   OR NOT CMAKE_MATCH_1 STREQUAL expected)
  message(FATAL_ERROR "the web preset without emscripten wrote, instead of one line naming the "
                      "package:\n${errors}")
endif()
