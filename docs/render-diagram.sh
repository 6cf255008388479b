#!/usr/bin/env bash
# Renders the class diagram of README.md to SVG with the Mermaid CLI, in Debian's Chromium.
# Usage: docs/render-diagram.sh [OUTPUT]   OUTPUT is an .svg or .png file; by default
# docs/class-diagram.svg. Installs the CLI into docs/node_modules, without a browser of its own.
set -euo pipefail
docs=$(cd "$(dirname "$0")" && pwd)
output=$(realpath -m "${1:-${docs}/class-diagram.svg}")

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
awk '/^```mermaid$/ {inside = 1; next} /^```$/ {inside = 0} inside' ../README.md >"${work}/diagram.mmd"
[ -s "${work}/diagram.mmd" ] || { echo "render-diagram: no mermaid block in README.md" >&2; exit 1; }
./node_modules/.bin/mmdc --quiet --scale 2 -p "${work}/puppeteer.json" -i "${work}/diagram.mmd" -o "${output}"
echo "render-diagram: wrote ${output}"
