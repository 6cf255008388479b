#!/usr/bin/env bash
# Runs PROGRAM with standard input at end of file and standard output that cannot be written, and
# fails unless it exits with status 1 and writes exactly one line to standard error, naming why.
# Usage: failed_write.sh PROGRAM full|closed|broken-pipe
set -u
program=$1
case $2 in
  full)
    "${program}" </dev/null >/dev/full 2>"${TMPDIR:-/tmp}/failed_write.$$"
    status=$?
    reason="No space left on device"
    ;;
  closed)
    "${program}" </dev/null >&- 2>"${TMPDIR:-/tmp}/failed_write.$$"
    status=$?
    reason="Bad file descriptor"
    ;;
  broken-pipe)
    # A pipe whose reading end is closed before the program starts, with SIGPIPE ignored, so that
    # the write fails with EPIPE instead of killing the program.
    fifo=$(mktemp -u)
    mkfifo "${fifo}" || exit 1
    exec 3<>"${fifo}" 4>"${fifo}" 3<&-
    rm -f "${fifo}"
    (trap '' PIPE && exec "${program}" </dev/null >&4 4>&- 2>"${TMPDIR:-/tmp}/failed_write.$$")
    status=$?
    exec 4>&-
    reason="Broken pipe"
    ;;
  *)
    echo "failed_write.sh: unknown target '$2'" >&2
    exit 2
    ;;
esac
errors=$(cat "${TMPDIR:-/tmp}/failed_write.$$")
rm -f "${TMPDIR:-/tmp}/failed_write.$$"
expected="menu-demo: write error: ${reason}"
failed=0
if [ "${status}" -ne 1 ]; then
  echo "menu-demo exited with ${status}, not 1" >&2
  failed=1
fi
if [ "${errors}" != "${expected}" ]; then
  printf 'standard error was:\n%s\nnot the one line:\n%s\n' "${errors}" "${expected}" >&2
  failed=1
fi
exit "${failed}"
