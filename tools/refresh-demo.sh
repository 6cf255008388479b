#!/usr/bin/env bash
# Rewrites everything that shows the demo, after a deliberate change to what the programs print or
# the page says, building what each needs: the programs' expected outputs and the README's copies
# of them (the build preset), the listing of the tests' own page with their fixture menu and the
# transcript of the page's sentences (page-test; each by the one test that writes it, whichever
# other tests fail), and the page's pictures with their texts in docs/ (web, then chromium), of
# which a picture is rewritten only when its text changed. Read what changed with git diff. What it
# cannot rewrite, for a tool that is missing or a step that failed, it names on standard error, one
# line each, and then it ends with status 1, having rewritten the rest. With --dry-run it rewrites
# nothing, and says what it would rewrite and what it could not.
# Usage: tools/refresh-demo.sh [--dry-run]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1

dry_run=false
case "${1-}" in
  "") ;;
  --dry-run) dry_run=true ;;
  *) echo "usage: tools/refresh-demo.sh [--dry-run]" >&2; exit 2 ;;
esac

failed=false
# Names what was not rewritten and why.
not_rewritten() {
  echo "refresh-demo: did not rewrite $1: $2" >&2
  failed=true
}

# The commands named (each COMMAND:PACKAGE) that are not on PATH, with the packages they come in,
# as one reason; nothing when all are there. All but cmake are the page's tools, which
# tools/install-page-tools.sh installs.
missing_tools() {
  local tool text=""
  for tool in "$@"; do
    command -v "${tool%%:*}" >/dev/null || text+="${text:+, }${tool%%:*} (Debian's ${tool#*:})"
  done
  [ -n "${text}" ] || return 0
  case "${text}" in
    *cmake*) echo "no ${text} on PATH" ;;
    *) echo "no ${text} on PATH; tools/install-page-tools.sh installs them as root" ;;
  esac
}

# Runs step (a function) to rewrite what, once the tools it needs are there.
refresh() {
  local what=$1 step=$2 missing
  shift 2
  missing=$(missing_tools "$@")
  if [ -n "${missing}" ]; then
    not_rewritten "${what}" "${missing}"
  elif ${dry_run}; then
    echo "refresh-demo: would rewrite ${what}"
  elif ! "${step}"; then
    not_rewritten "${what}" "${failure}"
  else
    echo "refresh-demo: refreshed ${what}"
  fi
}

# Each step sets failure to what failed before it returns 1.
failure=""
step_failed() {
  failure=$1
  return 1
}

# The programs as a person runs them, optimised, with standard input at end of file.
outputs() {
  cmake --workflow --preset build || step_failed "cmake --workflow --preset build failed" ||
    return
  local program
  for program in menu-demo:expected_output menu-tree:expected_tree_output; do
    cmake -DPROGRAM="build/default/${program%%:*}" -DEXPECTED="tests/${program#*:}.txt" \
      -P tests/refresh_expected_output.cmake || step_failed "${program%%:*} failed" || return
  done
  cmake -DSOURCE_DIR="${PWD}" -DREFRESH_OUTPUTS=ON -P tests/check_excerpts.cmake ||
    step_failed "the README's excerpts do not match their sources"
}

# The page-test preset's build of the one target that writes a text, and nothing else of it: a test
# that fails, or a target that does not build, is no reason not to rewrite a text it does not write.
page_target() {
  cmake --preset page-test >/dev/null && cmake --build --preset page-test --target "$1" ||
    step_failed "cmake --build --preset page-test --target $1 failed"
}

# Runs a test that writes text before it compares it (MENU_REFRESH_PAGE_TEXTS set) and reports
# whether it wrote it: a writer that fails after writing has still rewritten the text, said on
# standard error so that its failure is read.
write_text() {
  local text=$1 writer=$2
  shift 2
  local before
  # A second back, so that a write in the same tick of the clock is later still; nothing else
  # writes the text meanwhile.
  before=$(mktemp) && touch -d '1 second ago' "${before}" || step_failed "mktemp failed" || return
  MENU_REFRESH_PAGE_TEXTS=1 "$@"
  local status=$?
  if [ "${text}" -nt "${before}" ]; then
    rm -f "${before}"
    [ "${status}" -eq 0 ] ||
      echo "refresh-demo: ${writer}, which rewrote ${text}, then failed: see above" >&2
    return 0
  fi
  rm -f "${before}"
  step_failed "${writer} ended without writing it"
}

# The tests' own page with their fixture menu, listed by the one test that writes its listing.
fixture_output() {
  page_target menu-page-tests || return
  write_text tests/web/expected_fixture_output.txt "${fixture_writer}" \
    build/page-test/tests/web/menu-page-tests --gtest_brief=1 --gtest_filter="${fixture_writer}"
}
fixture_writer=RunRecord.KindWithNoRowIsTracedAsTheDishesHandedOut

# The transcript of the page's sentences, written by the transcript test alone over the native dump.
transcript() {
  page_target menu-trace || return
  write_text tests/web/expected_transcript.txt "the test transcript of web/test/transcript.test.mjs" \
    env MENU_TRACE_DUMP=build/page-test/web/page/menu-trace \
    node --test-name-pattern='^transcript$' web/test/transcript.test.mjs
}

pictures() {
  cmake --workflow --preset web ||
    step_failed "cmake --workflow --preset web failed" || return
  if [ ! -d web/test/node_modules/puppeteer-core ]; then
    (cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null) ||
      step_failed "npm ci in web/test failed" || return
  fi
  (cd web/test && node screenshot.mjs) || step_failed "node screenshot.mjs in web/test failed"
}

# npm is needed only to install the page test's packages, when they are not there yet.
npm_if_needed=()
[ -d web/test/node_modules/puppeteer-core ] || npm_if_needed=(npm:npm)

refresh "tests/expected_output.txt, tests/expected_tree_output.txt and the README's copies" \
  outputs cmake:cmake
refresh tests/web/expected_fixture_output.txt fixture_output cmake:cmake
refresh tests/web/expected_transcript.txt transcript cmake:cmake node:nodejs
refresh "the pictures docs/*.png and their texts docs/*.txt" \
  pictures cmake:cmake node:nodejs em++:emscripten chromium:chromium "${npm_if_needed[@]}"

if ${failed}; then
  exit 1
fi
