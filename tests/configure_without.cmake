# Configures PRESET as a machine without one of the tools it needs would, the setting SETTING
# pointing the build at a path under BINARY_DIR that does not exist, and fails unless the
# configuration stops with one line, LINE, at the file FILE, and no other error. Run with
# -DSOURCE_DIR=<the repository root> and -DBINARY_DIR=<a scratch folder>, which it removes.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" --preset ${PRESET} -B "${BINARY_DIR}"
          "-D${SETTING}=${BINARY_DIR}/missing"
  OUTPUT_QUIET
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(REMOVE_RECURSE "${BINARY_DIR}")

if(status EQUAL 0)
  message(FATAL_ERROR "the ${PRESET} preset configured without what ${SETTING} names")
endif()
string(REPLACE "." "\\." file_pattern "${FILE}")
if(NOT errors MATCHES "^CMake Error at ${file_pattern}:[0-9]+ \\(message\\):\n([^\n]*\n)\n*$"
   OR NOT CMAKE_MATCH_1 STREQUAL "  ${LINE}\n")
  message(FATAL_ERROR "the ${PRESET} preset without what ${SETTING} names wrote, instead of the "
                      "one line \"${LINE}\":\n${errors}")
endif()
