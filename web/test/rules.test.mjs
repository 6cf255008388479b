// What a line of the listing needs of a text and how a typed price is read (web/page/rules.mjs),
// and that the page's C++, which a log is finally held to, refuses the same texts in the same words.
import assert from "node:assert/strict";
import { test } from "node:test";

import { logRefusal, priceOf, textRefusal } from "../page/rules.mjs";
import { runLog } from "./native.mjs";

const texts = [
  { label: "Plain", name: "Pea Soup", why: "" },
  { label: "Accented", name: "Crêpe", why: "" },
  { label: "FourBytes", name: "Soup \u{1F372}", why: "" },
  { label: "OneSymbol", name: "€", why: "" },
  { label: "Empty", name: "", why: "empty or blank" },
  { label: "Blanks", name: "   ", why: "empty or blank" },
  { label: "NoBreakSpace", name: "\u00A0", why: "empty or blank" },
  { label: "ZeroWidthSpace", name: "\u200B", why: "empty or blank" },
  { label: "IdeographicSpace", name: "\u3000", why: "empty or blank" },
  { label: "ByteOrderMark", name: "\uFEFF", why: "empty or blank" },
  { label: "CombiningMarkAlone", name: "\u0301", why: "empty or blank" },
  { label: "HangulFiller", name: "\u3164", why: "empty or blank" },
  { label: "HalfwidthHangulFiller", name: "\uFFA0\uFFA0", why: "empty or blank" },
  { label: "BrailleBlank", name: "\u2800", why: "empty or blank" },
  { label: "FillerWithAMark", name: "\u3164\u0301", why: "empty or blank" },
  { label: "SoftHyphenAndTag", name: "\u00AD\u{E0041}", why: "empty or blank" },
  { label: "BrailleDot", name: "\u2801", why: "" },
  { label: "LongWord", name: "N".repeat(63), why: "" },
  { label: "LineEnd", name: "A\nB", why: "control character (at byte 1)" },
  { label: "LineEndAfterTwoBytes", name: "é\nB", why: "control character (at byte 2)" },
  { label: "LineSeparator", name: "A\u2028B", why: "control character (at byte 1)" },
  { label: "Tab", name: "A\tB", why: "control character" },
  { label: "Delete", name: "A\x7F", why: "control character" },
  { label: "C1Control", name: "A\u009F", why: "control character" },
  { label: "ZeroUnit", name: "A\0B", why: "control character" },
  { label: "RightToLeftOverride", name: "Soup \u202E", why: "direction (at byte 5)" },
  { label: "RightToLeftIsolate", name: "\u2067Soup", why: "direction (at byte 0)" },
  { label: "LoneHighSurrogate", name: "A\uD800B", why: "half of a UTF-16 surrogate pair (at unit 1)" },
  { label: "LoneLowSurrogate", name: "\u{1F372}\uDC00", why: "surrogate pair (at unit 2)" },
];

for (const { label, name, why } of texts) {
  test(`rules.Text/${label}`, () => {
    const refusal = textRefusal("name", name);
    if (why === "") assert.equal(refusal, "");
    else assert.ok(refusal.includes(why), `${JSON.stringify(refusal)} should say ${why}`);
  });
}

// Each refusal names the field it is about, and no other.
const faults = [["Tab", "A\tB"], ["LineEnd", "A\nB"], ["Direction", "\u202EA"],
  ["HalfASurrogate", "A\uD800"], ["Blank", "\u3164"]];
const fields = ["name", "description", "title"];

for (const field of fields) {
  for (const [label, text] of faults) {
    if (field === "description" && label === "Blank") continue;
    test(`rules.RefusalNamesItsField/${field}/${label}`, () => {
      const refusal = textRefusal(field, text);
      assert.ok(refusal.startsWith(`The ${field} `), refusal);
      for (const other of ["dish's text", ...fields.filter((name) => name !== field)]) {
        assert.ok(!refusal.includes(other), `${JSON.stringify(refusal)} speaks of ${other}`);
      }
    });
  }
}

// The C++ takes a log's texts by the same rule: a dish's name and a group's title from the table
// above, refused in the same words (after the dish's number), or taken. Half a surrogate pair has
// no UTF-8, and a log holding one is no JSON the C++ reads.
const addName = (name) => ({ layout: "components", edits: [],
  adds: [{ after: 0, to: "cafe", dish: { name, description: "", price: 1, vegetarian: false } }] });
const addTitle = (title) => ({ layout: "custom", adds: [],
  edits: [{ add: { into: 0, kind: "group", title } }] });

for (const { label, name } of texts.filter((text) => text.name.isWellFormed())) {
  test(`rules.CppHoldsTheSameRule/${label}`, () => {
    const named = runLog(addName(name));
    const why = textRefusal("name", name);
    assert.equal(named.refused, why === "" ? undefined : `dish 1: ${why}`, JSON.stringify(name));
    if (new TextEncoder().encode(name).length > 40) return;
    const titled = runLog(addTitle(name));
    const whyTitle = textRefusal("title", name);
    assert.equal(titled.refused, whyTitle === "" ? undefined : whyTitle, JSON.stringify(name));
  });
}

test("rules.DescriptionMayBeBlankButOneLine", () => {
  assert.equal(textRefusal("description", ""), "");
  assert.match(textRefusal("description", "one\rtwo"), /^The description holds a line end/);
});

test("rules.LogFromTheAddressPassesTheSameRule", () => {
  const add = (name) => ({ do: "add", after: 0, keep: 0, to: "cafe",
    dish: { name, description: "", price: 1, vegetarian: false } });
  const group = (title) => ({ do: "edit", from: 0, edit: { add: { into: 0, kind: "group", title } } });
  assert.equal(logRefusal([add("Soup"), group("Lunch")]), "");
  assert.match(logRefusal([add("Soup"), add("\u202E")]), /direction/);
  assert.match(logRefusal([group(" ")]), /^The title is empty or blank/);
  assert.equal(logRefusal([{ do: "edit", from: 0, edit: { add: { into: 0, kind: "cafe", title: "" } } }]),
    "", "a part that is no group has no title to check");
});

const prices = [
  ["Whole", "4", 4], ["Cents", "4.95", 4.95], ["Half", "0.5", 0.5], ["Highest", "9999.99", 9999.99],
  ["Zero", "0", 0], ["Comma", "3,5", null], ["Empty", "", null], ["NoWholePart", ".5", null],
  ["NoFraction", "5.", null], ["Negative", "-1", null], ["Exponent", "1e3", null],
  ["LeadingBlank", " 4", null], ["TwoPoints", "4.9.5", null], ["ThreeDecimals", "4.955", null],
  ["FiveDigits", "10000", null], ["Hex", "0x10", null], ["FourHundredNines", "9".repeat(400), null],
];

for (const [label, text, price] of prices) {
  test(`rules.Price/${label}`, () => {
    assert.equal(priceOf(text, 9999.99), price, JSON.stringify(text));
  });
}

// The digits a price may have before and after its point are the highest's, whatever it is.
test("rules.PriceHasTheDigitsOfTheHighest", () => {
  const typed = ["99.9", "9.9", "0.5", "100", "9.95", "99.99"].map((text) => priceOf(text, 99.9));
  assert.deepEqual(typed, [99.9, 9.9, 0.5, null, null, null]);
});
