// Writes the pictures of the page (pictures.mjs says what each shows) into docs/, or the folder
// named as its argument: each as NAME.png, with the text shown in it beside it as NAME.txt, which
// the page's test compares with the page.
import path from "node:path";
import { statSync } from "node:fs";

import { repository, startBrowser } from "./browser.mjs";
import { pictures, takePicture } from "./pictures.mjs";

const folder = path.resolve(process.argv[2] ?? path.join(repository, "docs"));

const browser = await startBrowser();
try {
  for (const picture of pictures) {
    const { problems } = await takePicture(browser.browser, picture, folder);
    if (problems.length > 0) throw new Error(`${picture.name}:\n${problems.join("\n")}`);
    const written = path.join(folder, `${picture.name}.png`);
    console.log(`screenshot: wrote ${written} (${statSync(written).size} bytes) and ` +
      `${picture.name}.txt`);
  }
} finally {
  await browser.close();
}
