# Runs PROGRAM with ARGS (a space-separated string) and standard input from INPUT, and fails unless
# it exits with status STATUS (0 unless given; "nonzero" for any failing status but a crash), writes
# nothing to standard error, and writes exactly the bytes of EXPECTED to standard output. On a
# difference it names the first line that differs, with a little context.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()

get_filename_component(program_name "${PROGRAM}" NAME)
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(
  COMMAND "${PROGRAM}" ${arguments}
  INPUT_FILE "${INPUT}"
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)

if(STATUS STREQUAL "nonzero")
  if(NOT status MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${program_name} exited with '${status}', not a failing status;"
                        " standard error:\n${errors}\nstandard output:\n${actual}")
  endif()
elseif(NOT status STREQUAL "${STATUS}")
  message(FATAL_ERROR "${program_name} exited with '${status}', not ${STATUS}; standard error:\n"
                      "${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "${program_name} wrote to standard error:\n${errors}")
endif()
file(READ "${EXPECTED}" expected)
if(actual STREQUAL expected)
  return()
endif()

# Splits off the first line of the variable named by text: the line without its line feed goes to
# line, and whether it ended in one to ended ("line feed" or "no line end").
macro(take_line text line ended)
  string(FIND "${${text}}" "\n" newline)
  if(newline EQUAL -1)
    set(${line} "${${text}}")
    set(${ended} "no line end")
    set(${text} "")
  else()
    string(SUBSTRING "${${text}}" 0 ${newline} ${line})
    math(EXPR rest "${newline} + 1")
    string(SUBSTRING "${${text}}" ${rest} -1 ${text})
    set(${ended} "line feed")
  endif()
endmacro()

# The lines before the difference, at most three, are shown as context. They are kept in plain
# variables, not a list, so that a line holding a semicolon stays whole.
set(before_2 "")
set(before_1 "")
set(before_0 "")
set(number 0)
set(expected_rest "${expected}")
set(actual_rest "${actual}")
while(TRUE)
  math(EXPR number "${number} + 1")
  if(expected_rest STREQUAL "")
    take_line(actual_rest actual_line actual_end)
    set(expected_line "(the expected output has ended)")
    set(expected_end "")
  elseif(actual_rest STREQUAL "")
    take_line(expected_rest expected_line expected_end)
    set(actual_line "(the output has ended)")
    set(actual_end "")
  else()
    take_line(expected_rest expected_line expected_end)
    take_line(actual_rest actual_line actual_end)
  endif()
  if(NOT expected_line STREQUAL actual_line OR NOT expected_end STREQUAL actual_end)
    break()
  endif()
  set(before_2 "${before_1}")
  set(before_1 "${before_0}")
  set(before_0 "           ${number}| ${expected_line}\n")
endwhile()

# Every line starts with a blank, so that CMake prints it as it stands instead of reflowing it.
message(FATAL_ERROR " ${program_name}'s output differs from ${EXPECTED} at line ${number}:\n"
                    "${before_2}${before_1}${before_0}"
                    "  expected ${number}| ${expected_line}   [${expected_end}]\n"
                    "  actual   ${number}| ${actual_line}   [${actual_end}]\n"
                    " After a deliberate change to the output, rewrite what shows it with"
                    " tools/refresh-demo.sh and review it with git diff.")
