// Takes the pictures of the page (pictures.mjs says what each shows) and saves them into docs/, or
// the folder named as its argument: each as NAME.png, with the text shown in it beside it as
// NAME.txt, which the page's test compares with the page. A picture whose text is the one saved
// already is kept as it was (refresh.mjs). Run by tools/refresh-demo.sh.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { repository, startBrowser } from "./browser.mjs";
import { pictures, takePicture } from "./pictures.mjs";
import { savePicture } from "./refresh.mjs";

const folder = path.resolve(process.argv[2] ?? path.join(repository, "docs"));
const taken = mkdtempSync(path.join(tmpdir(), "menu-pictures-"));

const browser = await startBrowser();
try {
  for (const picture of pictures) {
    const { problems } = await takePicture(browser.browser, picture, taken);
    if (problems.length > 0) throw new Error(`${picture.name}:\n${problems.join("\n")}`);
    const saved = savePicture(taken, folder, picture.name);
    const where = path.relative(repository, path.join(folder, picture.name));
    console.log(saved === "kept" ? `screenshot: kept ${where}.png, which shows the same text`
      : `screenshot: wrote ${where}.png and ${where}.txt`);
  }
} finally {
  await browser.close();
  rmSync(taken, { recursive: true, force: true });
}
