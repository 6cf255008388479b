#!/usr/bin/env bash
# Runs tools/refresh-demo.sh --dry-run with a PATH of stand-ins for the tools it needs, some left
# out, and fails unless it names each part it could not rewrite, with the tools missing, in one line
# of standard error each, and ends with status 1; with every tool there, it names none and ends
# with status 0. Usage: refresh_without_tools.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "${work}"' EXIT
failed=0

pictures="refresh-demo: did not rewrite the pictures docs/*.png and their texts docs/*.txt"
transcript="refresh-demo: did not rewrite tests/web/expected_transcript.txt"
hint="tools/install-page-tools.sh installs them as root"

# One case: the tools left out of PATH, the status expected, then the lines of standard error.
check() {
  local name=$1 left_out=$2 status=$3
  shift 3
  local bin=${work}/${name}
  mkdir -p "${bin}"
  ln -s "$(command -v dirname)" "${bin}/dirname"
  local tool
  for tool in cmake node em++ chromium npm; do
    case " ${left_out} " in *" ${tool} "*) continue ;; esac
    printf '#!/bin/sh\nexit 0\n' >"${bin}/${tool}"
    chmod +x "${bin}/${tool}"
  done
  local got=0
  PATH=${bin} "${BASH}" "${source_dir}/tools/refresh-demo.sh" --dry-run >"${bin}.out" \
    2>"${bin}.err" || got=$?
  local expected=""
  [ $# -eq 0 ] || expected=$(printf '%s\n' "$@")
  if [ "${got}" -ne "${status}" ] || [ "$(cat "${bin}.err")" != "${expected}" ]; then
    printf '%s: status %s (expected %s); standard error was:\n%s\nnot:\n%s\n' "${name}" \
      "${got}" "${status}" "$(cat "${bin}.err")" "${expected}" >&2
    failed=1
  fi
  # What it could do is still done, whatever is missing.
  if ! grep -q "would rewrite tests/expected_output.txt" "${bin}.out"; then
    echo "${name}: the expected outputs were not to be rewritten:" >&2
    cat "${bin}.out" >&2
    failed=1
  fi
}

check EveryToolThere "" 0
check NoEmscriptenNorChromium "em++ chromium" 1 \
  "${pictures}: no em++ (Debian's emscripten), chromium (Debian's chromium) on PATH; ${hint}"
# The fixture's listing needs no node: it is still to be rewritten, the transcript is not.
check NoNode "node" 1 "${transcript}: no node (Debian's nodejs) on PATH; ${hint}" \
  "${pictures}: no node (Debian's nodejs) on PATH; ${hint}"
exit "${failed}"
