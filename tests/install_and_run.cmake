# Installs the build tree BUILD_DIR into a fresh prefix, runs the installed menu-demo as
# run_demo.cmake does, then removes the prefix.
cmake_minimum_required(VERSION 3.25)

set(prefix "${CMAKE_CURRENT_BINARY_DIR}/install-prefix")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "cmake --install failed with '${status}'")
endif()
set(program "${prefix}/bin/menu-demo")
if(NOT EXISTS "${program}")
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "menu-demo was not installed into ${prefix}/bin")
endif()
# In a process of its own, so that the prefix is removed whatever it finds; what it reports goes
# straight to this test's output.
execute_process(COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${program} -DINPUT=${INPUT}
                        -DEXPECTED=${EXPECTED} -P "${CMAKE_CURRENT_LIST_DIR}/run_demo.cmake"
                RESULT_VARIABLE status)
file(REMOVE_RECURSE "${prefix}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the installed menu-demo failed, as said above")
endif()
