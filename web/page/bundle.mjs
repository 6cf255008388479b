// Writes the page's modules as one script, for a page that opens from the file system, where a
// browser loads no module from a file: each module but the last becomes a constant holding what
// it exports, and each import of it names that constant. The modules come in order, each after
// those it imports. Usage: node bundle.mjs OUTPUT MODULE...
import { readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const [output, ...modules] = process.argv.slice(2);
const held = (file) => `module_${path.basename(file).replace(/\.m?js$/, "")}`;
const importLine = /^import (?:\* as (\w+)|(\{[^}]*\})) from "\.\/([\w.-]+)";$/gm;

const parts = modules.map((file, index) => {
  const known = new Set(modules.slice(0, index).map((earlier) => path.basename(earlier)));
  let text = readFileSync(file, "utf8").replace(importLine, (line, all, names, from) => {
    if (!known.has(from)) throw new Error(`${file} imports ${from}, which does not come before it`);
    return `const ${all ?? names} = ${held(from)};`;
  });
  if (/^import /m.test(text)) throw new Error(`${file} holds an import this script cannot write`);
  if (index === modules.length - 1) return text;
  const exported = [...text.matchAll(/^export (?:async )?(?:function\*? |const |let |class )(\w+)/gm)]
    .map((match) => match[1]);
  text = text.replace(/^export /gm, "");
  return `const ${held(file)} = (() => {\n${text}\nreturn { ${exported.join(", ")} };\n})();\n`;
});
writeFileSync(output, parts.join("\n"));
