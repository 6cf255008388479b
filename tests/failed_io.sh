#!/usr/bin/env bash
# Runs PROGRAM with one standard stream that fails, and fails unless PROGRAM exits with status 1
# and writes exactly one line to standard error naming why, after its program name (the file name
# of PROGRAM): "menu-demo: write error: No space left on device". TARGET is the stream:
#   full, closed, broken-pipe: standard output cannot be written; standard input is at end of file;
#   directory-input, closed-input: standard input cannot be read; then the whole of EXPECTED must
#   have been written to standard output before the line.
# Usage: failed_io.sh PROGRAM EXPECTED TARGET
set -u
program=$1
expected_output=$2
target=$3
work=$(mktemp -d) || exit 1
trap 'rm -rf "${work}"' EXIT
errors=${work}/errors
output=${work}/output

case ${target} in
  full)
    "${program}" </dev/null >/dev/full 2>"${errors}"
    status=$?
    line="write error: No space left on device"
    ;;
  closed)
    "${program}" </dev/null >&- 2>"${errors}"
    status=$?
    line="write error: Bad file descriptor"
    ;;
  broken-pipe)
    # A pipe whose reading end is closed before the program starts, with SIGPIPE ignored, so that
    # the write fails with EPIPE instead of killing the program.
    mkfifo "${work}/pipe" || exit 1
    exec 3<>"${work}/pipe" 4>"${work}/pipe" 3<&-
    (trap '' PIPE && exec "${program}" </dev/null >&4 4>&- 2>"${errors}")
    status=$?
    exec 4>&-
    line="write error: Broken pipe"
    ;;
  directory-input)
    "${program}" <"${work}" >"${output}" 2>"${errors}"
    status=$?
    line="read error: Is a directory"
    ;;
  closed-input)
    "${program}" <&- >"${output}" 2>"${errors}"
    status=$?
    line="read error: Bad file descriptor"
    ;;
  *)
    echo "failed_io.sh: unknown target '${target}'" >&2
    exit 2
    ;;
esac

failed=0
if [ "${status}" -ne 1 ]; then
  echo "$(basename "${program}") exited with ${status}, not 1" >&2
  failed=1
fi
expected_errors="$(basename "${program}"): ${line}"
if [ "$(cat "${errors}")" != "${expected_errors}" ]; then
  printf 'standard error was:\n%s\nnot the one line:\n%s\n' "$(cat "${errors}")" "${expected_errors}" >&2
  failed=1
fi
if [ -e "${output}" ] && ! cmp "${expected_output}" - <"${output}" >&2; then
  echo "standard output was not the whole of ${expected_output} (after a deliberate change to the" \
    "output, tools/refresh-demo.sh rewrites it)" >&2
  failed=1
fi
exit "${failed}"
