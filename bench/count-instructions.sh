#!/usr/bin/env bash
# Counts, with callgrind, the instructions of one whole run of menu-demo (standard input at its end)
# against the floor: a program of a few lines that writes the same bytes, tests/expected_output.txt,
# through std::cout with a flush at each line end, built with the same compiler at -O3. Instructions,
# unlike times, hardly move on a noisy machine. Prints both totals, main's own inclusive count and
# the ratio of the totals.
#
#   cmake --workflow --preset build && bench/count-instructions.sh [BUILD_DIR]
#
# BUILD_DIR is build/default unless given; it must hold menu-demo and CMakeCache.txt. Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/default}
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "${build}/CMakeCache.txt")
scratch=$(mktemp -d)
trap 'rm -rf "${scratch}"' EXIT

# The floor: the expected bytes as one literal, written a line at a time, each line ended by
# std::endl; the prompt at the end has no line end and is flushed alone.
{
  printf 'constexpr const char* kText = R"MENU_FLOOR('
  cat tests/expected_output.txt
  printf ')MENU_FLOOR";\n'
} >"${scratch}/text.h"
cat >"${scratch}/floor.cpp" <<'EOF'
#include <iostream>
#include <string_view>

#include "text.h"

int main() {
  std::string_view rest = kText;
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    std::cout.write(rest.data(), static_cast<std::streamsize>(end)) << std::endl;
    rest.remove_prefix(end + 1);
  }
  std::cout.write(rest.data(), static_cast<std::streamsize>(rest.size())).flush();
}
EOF
"${compiler}" -std=c++17 -O3 -I"${scratch}" "${scratch}/floor.cpp" -o "${scratch}/floor"

# Runs one program under callgrind; prints its total and main's inclusive count.
count() {
  local program=$1 name=$2
  valgrind --tool=callgrind --callgrind-out-file="${scratch}/${name}.out" "${program}" \
    </dev/null >"${scratch}/${name}.txt" 2>"${scratch}/${name}.log"
  if ! cmp -s "${scratch}/${name}.txt" tests/expected_output.txt; then
    echo "${name} did not write tests/expected_output.txt" >&2
    return 1
  fi
  local total main
  total=$(sed -n 's/^summary: //p' "${scratch}/${name}.out")
  main=$(callgrind_annotate --inclusive=yes --threshold=100 "${scratch}/${name}.out" |
    sed -n 's/^ *\([0-9,]*\) .*:main \[.*/\1/p' | tr -d ,)
  echo "${total} ${main}"
}

demo=$(count "${build}/menu-demo" demo)
floor=$(count "${scratch}/floor" floor)
read -r demo_total demo_main <<<"${demo}"
read -r floor_total floor_main <<<"${floor}"
printf '%-10s %12s %12s\n' "" "total" "main" \
  "menu-demo" "${demo_total}" "${demo_main}" \
  "floor" "${floor_total}" "${floor_main}"
awk -v demo="${demo_total}" -v floor="${floor_total}" \
  'BEGIN { printf "ratio      %12.3f\n", demo / floor }'
