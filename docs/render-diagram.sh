#!/usr/bin/env bash
# Renders the class diagrams, docs/NAME.mmd, to docs/NAME.svg with the Mermaid CLI in Debian's
# Chromium. Labels are SVG text (no HTML inside foreignObject), so any SVG viewer shows them, not
# only a browser.
# An unchanged diagram renders to the same bytes every time: mermaid-config.json gives the shapes'
# rough.js strokes a fixed seed (mermaid's default of 0 means a new random one on every run), and it
# lays the labels out in DejaVu Sans, a font this script makes sure is there, instead of whichever
# of mermaid's default fonts the machine happens to have.
# Usage: docs/render-diagram.sh [NAME]   only docs/NAME.mmd; by default every docs/*.mmd.
# Installs the CLI into docs/node_modules, without a browser of its own, and, when they are missing
# and this runs as root, Debian's chromium, fonts-dejavu-core, nodejs and npm (without recommended
# packages). Node.js and npm are looked for as commands, so that a Node.js with its own npm (as
# NodeSource's, which conflicts with Debian's npm) counts as both.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
only=${1:-}

has_layout_font() {
  command -v fc-list >/dev/null && [ -n "$(fc-list 'DejaVu Sans' family)" ]
}
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
command -v fc-list >/dev/null || missing+=(fontconfig)
has_layout_font || missing+=(fonts-dejavu-core)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"
  else
    echo "render-diagram: needs Debian's ${missing[*]} (sudo apt-get install --no-install-recommends ${missing[*]})" >&2
    exit 1
  fi
fi
has_layout_font || { echo "render-diagram: fontconfig finds no DejaVu Sans to lay the labels out in" >&2; exit 1; }

if [ -n "${only}" ]; then
  [[ ${only} =~ ^[A-Za-z0-9-]+$ ]] || { echo "usage: render-diagram.sh [NAME]   NAME of a docs/NAME.mmd" >&2; exit 2; }
  sources=("${docs}/${only}.mmd")
  [ -f "${sources[0]}" ] || { echo "render-diagram: no diagram ${sources[0]}" >&2; exit 1; }
else
  sources=("${docs}"/*.mmd)
  [ -f "${sources[0]}" ] || { echo "render-diagram: no diagram in ${docs}" >&2; exit 1; }
fi

cd "${docs}"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent

work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
# Chromium refuses to start as root unless its sandbox is turned off; other users keep it. There is
# no network to reach, and a fresh profile keeps the user's own out of the render; configuration
# and cache folders of its own keep Chromium's crash reports and caches out of the user's home.
sandbox=""
if [ "$(id -u)" -eq 0 ]; then sandbox=', "--no-sandbox"'; fi
cat >"${work}/puppeteer.json" <<JSON
{
  "executablePath": "$(command -v chromium)",
  "args": ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--user-data-dir=${work}/profile"${sandbox}]
}
JSON

for source in "${sources[@]}"; do
  output="${source%.mmd}.svg"
  XDG_CONFIG_HOME="${work}/config" XDG_CACHE_HOME="${work}/cache" ./node_modules/.bin/mmdc --quiet -p "${work}/puppeteer.json" -c "${docs}/mermaid-config.json" \
    -i "${source}" -o "${output}"
  # Each word of a label is a tspan of its own with its blank in front; without this, viewers that
  # strip a tspan's leading blank (as SVG's default white-space handling allows) run words together.
  sed -i '0,/<svg /s//<svg xml:space="preserve" /' "${output}"
  if grep -q '<foreignObject' "${output}"; then
    echo "render-diagram: ${output} still holds HTML labels" >&2
    exit 1
  fi
  echo "render-diagram: wrote ${output}"
done
