# Fails when the README's prose runs past its limit of words, so that the learner's guide stays one
# that can be read at a sitting; what is not for the learner belongs in docs/. Prose is what lies
# outside fenced blocks, tables, pictures' alt text, link targets, HTML comments and tags; a word is
# a run of non-blank characters holding a letter or a digit. Run with -DSOURCE_DIR=<the repository
# root>.
cmake_minimum_required(VERSION 3.25)
set(limit 2500)

file(READ "${SOURCE_DIR}/README.md" text)
# A list's separator would split a word in two; a bracket would stop the list splitting at all.
string(REPLACE ";" " " text "${text}")
string(REGEX REPLACE "<!--[^>]*-->" " " text "${text}")
string(REGEX REPLACE "(^|\n)[ ]*\\|[^\n]*" "\n" text "${text}")
string(REGEX REPLACE "!\\[[^]]*\\]\\([^)]*\\)" " " text "${text}")
string(REGEX REPLACE "\\]\\([^)]*\\)" " " text "${text}")
string(REGEX REPLACE "<[^>\n]+>" " " text "${text}")
string(REGEX REPLACE "[][]" " " text "${text}")
# Split at each fence: the pieces alternate between prose and a fenced block, prose first.
string(REPLACE "```" ";" pieces "${text}")
list(LENGTH pieces count)
math(EXPR odd "${count} % 2")
if(NOT odd)
  message(FATAL_ERROR "README.md has a fenced block that is never closed")
endif()
set(words 0)
set(index 0)
foreach(piece IN LISTS pieces)
  math(EXPR fenced "${index} % 2")
  math(EXPR index "${index} + 1")
  if(fenced)
    continue()
  endif()
  string(REGEX MATCHALL "[^ \t\n]+" tokens "${piece}")
  list(FILTER tokens INCLUDE REGEX "[A-Za-z0-9]")
  list(LENGTH tokens found)
  math(EXPR words "${words} + ${found}")
endforeach()
if(words GREATER limit)
  message(FATAL_ERROR "README.md has ${words} words of prose, more than ${limit}: move what is not"
                      " for the learner into docs/, and cut what it says twice")
endif()
message(STATUS "README.md has ${words} words of prose, within ${limit}")
