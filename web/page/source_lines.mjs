// Takes the definitions of functions out of C++ source files, line for line, for the page's
// source pane, and the line of each that calls a function or writes a named text, for the marks on
// the call stack: node source_lines.mjs ROOT OUTPUT CALLS FILE... writes OUTPUT as JSON, one entry
// per function, {"CafeMenuIterator::hasNext": {"file": "menus/CafeMenu.cpp", "line": 21, "lines":
// [...], "calls": {"hasNext": 2}}}, and CALLS as one line per caller and callee, "CALLER\tCALLEE\tLINE"
// (LINE counting from 1 in the file; CALLEE "*" for a one-line definition, whose only line makes
// every call). A definition starts at a line in the first column that names a function and ends at
// the first "}" in the first column (or on its own line, for a one-line body); an operator is named
// as written ("ItemRange::Iterator::operator++"). Of overloads, the
// longest is kept. In "calls", a callee is a name followed by "(", a constant named kSomething, or
// "<<" for a write; each maps to the first line of the body that holds it.
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const [root, output, callsOutput, ...files] = process.argv.slice(2);
const start = /^[A-Za-z][^;]*?\b((?:[A-Za-z_]\w*::)*(?:operator[^\s\w(]+|[A-Za-z_]\w*))\(/;
const callee = /([A-Za-z_]\w*)\s*\(|\b(k[A-Z]\w*)\b|(<<)/g;
const functions = {};

function callsIn(body, oneLine) {
  const calls = {};
  body.forEach((text, index) => {
    if (index === 0 && !oneLine) return;
    const code = text.replace(/\/\/.*$/, "").replace(/"(?:[^"\\]|\\.)*"/g, '""');
    for (const found of code.matchAll(callee)) {
      const name = found[1] ?? found[2] ?? found[3];
      if (calls[name] === undefined) calls[name] = index;
    }
  });
  return calls;
}

for (const file of files) {
  const lines = readFileSync(file, "utf8").split("\n");
  for (let first = 0; first < lines.length; ++first) {
    const found = start.exec(lines[first]);
    if (found === null || lines[first].startsWith("#") || /;\s*$/.test(lines[first])) continue;
    let last = first;
    const oneLine = /}\s*$/.test(lines[first]);
    if (!oneLine) {
      while (last < lines.length && lines[last] !== "}") ++last;
      if (last === lines.length) continue;
    }
    const name = found[1];
    const body = lines.slice(first, last + 1);
    if (functions[name] === undefined || functions[name].lines.length < body.length) {
      functions[name] = {
        file: path.relative(root, file), line: first + 1, lines: body, oneLine,
        calls: callsIn(body, oneLine),
      };
    }
    first = last;
  }
}
writeFileSync(output, JSON.stringify(functions));
const rows = [];
for (const [name, { line, oneLine, calls }] of Object.entries(functions)) {
  if (oneLine) rows.push(`${name}\t*\t${line}`);
  for (const [called, index] of Object.entries(calls)) rows.push(`${name}\t${called}\t${line + index}`);
}
writeFileSync(callsOutput, rows.join("\n") + "\n");
