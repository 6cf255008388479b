# Runs PROGRAM with ARGS (a space-separated string) and standard input from INPUT, and fails unless
# it exits with status 0, writes nothing to standard error, and writes exactly the bytes of EXPECTED
# to standard output.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND "${PROGRAM}" ${arguments}
  INPUT_FILE "${INPUT}"
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(NOT status STREQUAL "0")
  message(FATAL_ERROR "menu-demo exited with '${status}', not 0")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "menu-demo wrote to standard error:\n${errors}")
endif()
file(READ "${EXPECTED}" expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "menu-demo's output differs.\n--- expected ---\n${expected}\n--- actual ---\n${actual}")
endif()
