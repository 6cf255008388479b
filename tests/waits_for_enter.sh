#!/usr/bin/env bash
# Runs PROGRAM with standard input a pipe held open, and fails unless its output comes to end with
# the prompt (the last line of EXPECTED) while it still runs, and it ends with status 0 and nothing
# on standard error once a line is written to the pipe. What comes before the prompt is left to the
# tests that compare the whole output byte for byte, so a changed listing costs no wait here.
# Usage: waits_for_enter.sh PROGRAM EXPECTED
set -u
program=$1
prompt=$(tail -n 1 "$2")
work=$(mktemp -d) || exit 1
pid=""
trap 'exec 3>&- 2>/dev/null; [ -n "${pid}" ] && kill "${pid}" 2>/dev/null; rm -rf "${work}"' EXIT
mkfifo "${work}/stdin" || exit 1
exec 3<>"${work}/stdin"
: >"${work}/stdout"
"${program}" <"${work}/stdin" >"${work}/stdout" 2>"${work}/stderr" &
pid=$!

ends_with_prompt() { [ "$(tail -c "${#prompt}" "${work}/stdout")" = "${prompt}" ]; }

# Whether the program sleeps (state S in /proc, as while it waits for input). Where there is no
# /proc, never.
sleeping() {
  local stat
  read -r stat 2>/dev/null <"/proc/${pid}/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" = S ]
}

# Wait for the prompt. A program that sleeps twice in a row with no output in between is waiting
# for input with some other text last, a changed prompt; the bound is only for a program that
# hangs some other way.
asleep_at=""
for ((step = 0; step < 3000; ++step)); do
  ends_with_prompt && break
  kill -0 "${pid}" 2>/dev/null || break
  if sleeping; then
    size=$(wc -c <"${work}/stdout")
    [ "${size}" = "${asleep_at}" ] && break
    asleep_at=${size}
  else
    asleep_at=""
  fi
  sleep 0.02
done
if ! ends_with_prompt; then
  printf 'the output does not end with the prompt "%s"; its last lines were:\n' "${prompt}" >&2
  tail -n 3 "${work}/stdout" >&2
  exit 1
fi

# The prompt is out. A program that does not wait ends now by itself: give it a bounded chance to
# show that, then check that it is still running.
for ((step = 0; step < 15; ++step)); do
  kill -0 "${pid}" 2>/dev/null || break
  sleep 0.02
done
if ! kill -0 "${pid}" 2>/dev/null; then
  echo "$(basename "${program}") ended before Enter was pressed" >&2
  exit 1
fi

echo >&3
wait "${pid}"
status=$?
pid=""
if [ "${status}" -ne 0 ]; then
  echo "$(basename "${program}") exited with ${status} after Enter, not 0" >&2
  exit 1
fi
if [ -s "${work}/stderr" ]; then
  echo "$(basename "${program}") wrote to standard error:" >&2
  cat "${work}/stderr" >&2
  exit 1
fi
