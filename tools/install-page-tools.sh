#!/usr/bin/env bash
# Installs, as root, the Debian packages the page needs that are missing, without recommended
# packages and without asking: nlohmann's JSON library for its C++, node for its tests and its
# build, emscripten to build it, chromium and the font its pictures are drawn in to run its test,
# and npm for the test's own packages. Installs nothing when all are there. Run as a plain user
# with some missing, it installs nothing and names the command that installs them.
# Usage: tools/install-page-tools.sh
set -euo pipefail

# Each package, and what shows it is there: a command on PATH, or a file. A package is looked for
# by what it provides, as the build and the tests look for it, so that a node with its own npm (as
# NodeSource's, which conflicts with Debian's npm) counts as both.
missing=()
needs() { "${@:2}" >/dev/null 2>&1 || missing+=("$1"); }
needs nlohmann-json3-dev test -f /usr/include/nlohmann/json.hpp
needs nodejs command -v node
needs emscripten command -v em++
needs chromium command -v chromium
needs fonts-dejavu-core test -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
needs npm command -v npm
[ ${#missing[@]} -gt 0 ] || exit 0

command=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
  echo "install-page-tools: needs Debian's ${missing[*]}: as root, apt-get update && ${command[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update </dev/null && "${command[@]}" </dev/null
