// Writes the classes of code points that the page's rule for a line of text uses (web/page/rules.mjs)
// as a C++ header of ranges, so that the page's C++ holds a log to the very classes the page checks
// with, as this node's JavaScript has them: node text_classes.mjs OUTPUT.
import { writeFileSync } from "node:fs";

import { controls, directions, visible } from "./rules.mjs";

const surrogates = { first: 0xd800, last: 0xdfff };
const lastCodePoint = 0x10ffff;

// The code points that pattern matches, as ranges of consecutive ones, each { first, last }.
function rangesOf(pattern) {
  const ranges = [];
  for (let point = 0; point <= lastCodePoint; ++point) {
    if (point === surrogates.first) point = surrogates.last + 1;
    if (!pattern.test(String.fromCodePoint(point))) continue;
    const last = ranges.at(-1);
    if (last !== undefined && last.last === point - 1) last.last = point;
    else ranges.push({ first: point, last: point });
  }
  return ranges;
}

const hex = (point) => `0x${point.toString(16).toUpperCase()}`;

function table(name, pattern) {
  const ranges = rangesOf(pattern);
  const rows = ranges.map(({ first, last }) => `    {${hex(first)}, ${hex(last)}},`);
  return `// ${pattern.source}\n` +
    `inline constexpr std::array<CodePointRange, ${ranges.length}> ${name} = {{\n` +
    `${rows.join("\n")}\n}};\n`;
}

const [output] = process.argv.slice(2);
writeFileSync(output, `// Written by web/page/text_classes.mjs from the classes of web/page/rules.mjs when the page is
// built; not to be edited.
#ifndef WEB_PAGE_TEXT_CLASSES_H
#define WEB_PAGE_TEXT_CLASSES_H

#include <array>

// The code points from first to last, both included, in ascending order within a table.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

${table("kControlCodePoints", controls)}
${table("kDirectionCodePoints", directions)}
${table("kVisibleCodePoints", visible)}
#endif  // WEB_PAGE_TEXT_CLASSES_H
`);
