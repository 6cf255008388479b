#!/usr/bin/env bash
# Renders the diagrams of README.md to SVG with the Mermaid CLI, in Debian's Chromium. A diagram is a
# mermaid block right after a line "<!-- diagram: NAME -->"; it goes to docs/NAME.svg. Other mermaid
# blocks are left alone. Labels are SVG text (no HTML inside foreignObject), so any SVG viewer shows
# them, not only a browser.
# Usage: docs/render-diagram.sh [NAME]   only that diagram; by default all of them.
# Installs the CLI into docs/node_modules, without a browser of its own, and Debian's chromium when
# it is missing and this runs as root.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
only=${1:-}

if ! command -v chromium >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y chromium
  else
    echo "render-diagram: needs Debian's chromium (sudo apt-get install chromium)" >&2
    exit 1
  fi
fi

cd "${docs}"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent

work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
# Chromium refuses to start as root unless its sandbox is turned off; other users keep it.
sandbox=""
if [ "$(id -u)" -eq 0 ]; then sandbox=', "--no-sandbox"'; fi
cat >"${work}/puppeteer.json" <<JSON
{
  "executablePath": "$(command -v chromium)",
  "args": ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"${sandbox}]
}
JSON

# Each marked block into work/NAME.mmd.
awk -v work="${work}" '
  match($0, /^<!-- diagram: [A-Za-z0-9-]+ -->$/) { name = substr($0, 15, RLENGTH - 18); next }
  name != "" && /^```mermaid$/ { file = work "/" name ".mmd"; printf "" > file; name = ""; next }
  file != "" && /^```$/ { close(file); file = ""; next }
  file != "" { print > file }
  { name = "" }
' ../README.md

rendered=0
for source in "${work}"/*.mmd; do
  [ -e "${source}" ] || break
  name=$(basename "${source}" .mmd)
  [ -z "${only}" ] || [ "${only}" = "${name}" ] || continue
  output="${docs}/${name}.svg"
  ./node_modules/.bin/mmdc --quiet -p "${work}/puppeteer.json" -c "${docs}/mermaid-config.json" \
    -i "${source}" -o "${output}"
  # Each word of a label is a tspan of its own with its blank in front; without this, viewers that
  # strip a tspan's leading blank (as SVG's default white-space handling allows) run words together.
  sed -i '0,/<svg /s//<svg xml:space="preserve" /' "${output}"
  if grep -q '<foreignObject' "${output}"; then
    echo "render-diagram: ${output} still holds HTML labels" >&2
    exit 1
  fi
  echo "render-diagram: wrote ${output}"
  rendered=$((rendered + 1))
done
[ "${rendered}" -gt 0 ] || { echo "render-diagram: no diagram${only:+ named ${only}} in README.md" >&2; exit 1; }
