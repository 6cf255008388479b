# Installs the build tree BUILD_DIR into a fresh prefix, then runs the installed menu-demo as
# run_demo.cmake does.
cmake_minimum_required(VERSION 3.25)

set(prefix "${CMAKE_CURRENT_BINARY_DIR}/install-prefix")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cmake --install failed with '${status}'")
endif()
set(PROGRAM "${prefix}/bin/menu-demo")
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "menu-demo was not installed into ${prefix}/bin")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/run_demo.cmake")
