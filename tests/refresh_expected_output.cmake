# Writes what PROGRAM prints, with standard input at end of file, into EXPECTED, as
# tools/refresh-demo.sh does after a deliberate change to the demo. Review the change with git diff.
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND "${PROGRAM}"
  INPUT_FILE /dev/null
  OUTPUT_FILE "${EXPECTED}"
  RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  get_filename_component(program_name "${PROGRAM}" NAME)
  message(FATAL_ERROR "${program_name} exited with '${status}', not 0: ${EXPECTED} is not to be trusted")
endif()
message(STATUS "Wrote ${EXPECTED}")
