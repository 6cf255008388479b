// What the refresh keeps of the pictures it takes again: a picture replaces the saved one only when
// what it shows has changed, its text (NAME.txt), or when there is no saved picture. Drawn again at
// the same point, the page comes back with a few bytes of other pixels (the fonts' rendering), so a
// picture rewritten for those alone would be a change to review that shows nothing new. A change
// that moves only pixels (a colour, a margin) is drawn again by deleting the saved NAME.png first.
import { copyFileSync, existsSync, readFileSync } from "node:fs";
import path from "node:path";

const textOf = (file) => (existsSync(file) ? readFileSync(file, "utf8") : null);

// Saves the picture name, taken into the folder taken, into the folder saved: "kept" when the saved
// one stays as it is, "wrote" when its picture and text were written.
export function savePicture(taken, saved, name) {
  const [png, txt] = [`${name}.png`, `${name}.txt`];
  const text = readFileSync(path.join(taken, txt), "utf8");
  if (existsSync(path.join(saved, png)) && textOf(path.join(saved, txt)) === text) return "kept";
  copyFileSync(path.join(taken, png), path.join(saved, png));
  copyFileSync(path.join(taken, txt), path.join(saved, txt));
  return "wrote";
}
