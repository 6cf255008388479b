// Takes the definitions of functions out of C++ source files, line for line, for the page's
// source pane: node source_lines.mjs ROOT OUTPUT FILE... writes OUTPUT as JSON, one entry per
// function, {"CafeMenuIterator::hasNext": {"file": "menus/CafeMenu.cpp", "line": 21, "lines":
// [...]}}. A definition starts at a line in the first column that names a function and ends at the
// first "}" in the first column (or on its own line, for a one-line body). Of overloads, the
// longest is kept.
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const [root, output, ...files] = process.argv.slice(2);
const start = /^[A-Za-z][^;]*?\b((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\(/;
const functions = {};

for (const file of files) {
  const lines = readFileSync(file, "utf8").split("\n");
  for (let first = 0; first < lines.length; ++first) {
    const found = start.exec(lines[first]);
    if (found === null || lines[first].startsWith("#") || /;\s*$/.test(lines[first])) continue;
    let last = first;
    if (!/}\s*$/.test(lines[first])) {
      while (last < lines.length && lines[last] !== "}") ++last;
      if (last === lines.length) continue;
    }
    const name = found[1];
    const body = lines.slice(first, last + 1);
    if (functions[name] === undefined || functions[name].lines.length < body.length) {
      functions[name] = { file: path.relative(root, file), line: first + 1, lines: body };
    }
    first = last;
  }
}
writeFileSync(output, JSON.stringify(functions));
