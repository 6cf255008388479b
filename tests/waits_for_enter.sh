#!/usr/bin/env bash
# Runs PROGRAM with standard input a pipe held open, and fails unless the prompt appears while the
# program still runs, and the program ends with status 0 once a line is written to the pipe.
# Usage: waits_for_enter.sh PROGRAM EXPECTED
set -u
program=$1
expected=$2
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; kill "${pid}" 2>/dev/null; rm -rf "${work}"' EXIT
mkfifo "${work}/stdin"
exec 3<>"${work}/stdin"
"${program}" <"${work}/stdin" >"${work}/stdout" 2>"${work}/stderr" &
pid=$!

# Wait for the whole output, the prompt included; a generous bound only for a program that hangs.
for ((step = 0; step < 3000; ++step)); do
  cmp -s "${work}/stdout" "${expected}" && break
  kill -0 "${pid}" 2>/dev/null || break
  sleep 0.02
done
if ! cmp -s "${work}/stdout" "${expected}"; then
  echo "the prompt did not appear; the output was:" >&2
  cat "${work}/stdout" >&2
  exit 1
fi

# The prompt is out. A program that does not wait ends now by itself: give it a bounded chance to
# show that, then check that it is still running.
for ((step = 0; step < 15; ++step)); do
  kill -0 "${pid}" 2>/dev/null || break
  sleep 0.02
done
if ! kill -0 "${pid}" 2>/dev/null; then
  echo "menu-demo ended before Enter was pressed" >&2
  exit 1
fi

echo >&3
wait "${pid}"
status=$?
pid=""
if [ "${status}" -ne 0 ]; then
  echo "menu-demo exited with ${status} after Enter, not 0" >&2
  exit 1
fi
if [ -s "${work}/stderr" ]; then
  echo "menu-demo wrote to standard error:" >&2
  cat "${work}/stderr" >&2
  exit 1
fi
