// What a line of the listing needs of a text, besides MenuItem's own limits, which the C++ checks:
// well-formed UTF-16 (embind would merge half a surrogate pair with what follows), one line, no
// control that turns the rest of its line round, and, for a name or a title, a character that
// shows. The form, the list's builder and a log read from the address all pass through it. The
// page's C++ holds a log to the same rule, with these classes (web/page/text_classes.mjs writes
// them out for it when the page is built).

export const controls = /[\p{Cc}\p{Zl}\p{Zp}]/u;
export const directions = /\p{Bidi_Control}/u;
// A letter, digit, punctuation or symbol that a font draws: not one that is ignored where it has
// no glyph (a Hangul filler, a soft hyphen, a tag), nor the Braille pattern with no dots.
export const visible = /[[\p{L}\p{N}\p{P}\p{S}]--[\p{Default_Ignorable_Code_Point}\u2800]]/v;

// The bytes of UTF-8 before the character at index of text, as a position to name.
const byteAt = (text, index) => new TextEncoder().encode(text.slice(0, index)).length;

// Why text cannot be the field named ("name", "description" or "title"), or "" when it can.
export function textRefusal(field, text) {
  if (!text.isWellFormed()) {
    const unit = [...text].findIndex((character) => !character.isWellFormed());
    const at = [...text].slice(0, unit).join("").length;
    return `The ${field} holds half of a UTF-16 surrogate pair (at unit ${at}), which is no character.`;
  }
  const control = controls.exec(text);
  if (control) {
    return `The ${field} holds a line end or another control character (at byte ` +
      `${byteAt(text, control.index)}): a ${field} is one line.`;
  }
  const direction = directions.exec(text);
  if (direction) {
    return `The ${field} holds a control of the text's direction (at byte ` +
      `${byteAt(text, direction.index)}), which would turn the rest of its line round.`;
  }
  if (field !== "description" && !visible.test(text)) {
    return field === "name"
      ? "The name is empty or blank: a dish needs a name to be listed by."
      : "The title is empty or blank: a group needs a title to be told by.";
  }
  return "";
}

// Why a log's texts cannot be run, or "": each dish's name and description, each group's title.
export function logRefusal(actions) {
  for (const action of actions) {
    const why = action.do === "add"
      ? textRefusal("name", String(action.dish.name)) ||
        textRefusal("description", String(action.dish.description))
      : action.do === "edit" && action.edit.add?.kind === "group"
        ? textRefusal("title", String(action.edit.add.title))
        : "";
    if (why) return why;
  }
  return "";
}

// A price as typed: whole dollars of no more digits than highest has, then, if any, a point and
// no more digits than highest has after its point, up to highest (for 9999.99, "4", "4.5",
// "4.95"); null for anything else ("3,5", "", "1e3", "-1", "4.955").
export function priceOf(text, highest) {
  const [dollars, cents] = String(highest).split(".");
  const form = new RegExp(`^\\d{1,${dollars.length}}(\\.\\d{1,${cents.length}})?$`);
  const price = form.test(text) ? Number(text) : NaN;
  return price <= highest ? price : null;
}
