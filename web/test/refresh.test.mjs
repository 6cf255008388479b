// What the refresh keeps of a picture taken again (refresh.mjs), over folders of its own: the saved
// picture stays, byte for byte, when its text is the same; the picture and its text are replaced
// when the text changed, or when there is no saved picture or no saved text.
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";

import { savePicture } from "./refresh.mjs";

// Each case: what is saved in docs/ beforehand, the text of the picture taken again (its pixels are
// always "new pixels"), and what docs/ holds after.
const cases = [
  { name: "SameTextKeepsThePicture", saved: { png: "old pixels", txt: "Diner\n" }, text: "Diner\n",
    result: "kept", after: { png: "old pixels", txt: "Diner\n" } },
  { name: "OtherTextWritesBoth", saved: { png: "old pixels", txt: "Diner\n" },
    text: "Diner\nChicken ToGo\n", result: "wrote",
    after: { png: "new pixels", txt: "Diner\nChicken ToGo\n" } },
  { name: "TextEndingElsewhereWritesBoth", saved: { png: "old pixels", txt: "Diner" },
    text: "Diner\n", result: "wrote", after: { png: "new pixels", txt: "Diner\n" } },
  { name: "NoSavedPictureWritesIt", saved: { txt: "Diner\n" }, text: "Diner\n", result: "wrote",
    after: { png: "new pixels", txt: "Diner\n" } },
  { name: "NoSavedTextWritesBoth", saved: { png: "old pixels" }, text: "Diner\n", result: "wrote",
    after: { png: "new pixels", txt: "Diner\n" } },
];

function write(folder, files) {
  mkdirSync(folder, { recursive: true });
  for (const [extension, content] of Object.entries(files)) {
    writeFileSync(path.join(folder, `diner-probe.${extension}`), content);
  }
}

const read = (folder, extension) => {
  const file = path.join(folder, `diner-probe.${extension}`);
  return existsSync(file) ? readFileSync(file, "utf8") : "(no file)";
};

for (const { name, saved, text, result, after } of cases) {
  test(`refresh.SavePicture/${name}`, () => {
    const root = mkdtempSync(path.join(tmpdir(), "menu-refresh-test-"));
    try {
      const [taken, docs] = [path.join(root, "taken"), path.join(root, "docs")];
      write(taken, { png: "new pixels", txt: text });
      write(docs, saved);
      assert.equal(savePicture(taken, docs, "diner-probe"), result);
      assert.deepEqual({ png: read(docs, "png"), txt: read(docs, "txt") }, after);
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  });
}
