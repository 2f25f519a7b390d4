// A list of the console's keys as a short text of URL-safe characters, for
// the browser's storage and for a link's fragment. A game is mostly letters,
// digits, Enter and Space: each of them is one character; every other key is
// "." and a tag, and a key with a character of its own also that character's
// code point in base 36 after the count of its digits.
//
//   a-z A-Z 0-9  the character itself
//   -            Space
//   _            Enter
//   ~            Backspace
//   .-  ._  .~  ..   the characters - _ ~ .
//   .1 to .7     ä ö ü ß Ä Ö Ü
//   .e .t .i .d .h .n .l .r .u .w .p .q .L .R .N .o .b   the named keys below
//   .c .k .f .a  and a digit n and n base-36 digits: a character, a control
//                character, a function key, Alt with a key

const NAMED = {
  Escape: "e",
  Tab: "t",
  Insert: "i",
  Delete: "d",
  Home: "h",
  End: "n",
  Left: "l",
  Right: "r",
  Up: "u",
  Down: "w",
  PageUp: "p",
  PageDown: "q",
  CtrlLeft: "L",
  CtrlRight: "R",
  CtrlEnd: "N",
  Other: "o",
  Break: "b",
};
const WITH_CHARACTER = { Character: "c", Control: "k", Function: "f", Alt: "a" };
const SHORT_CHARACTERS = {
  "-": ".-",
  _: "._",
  "~": ".~",
  ".": "..",
  " ": "-",
  ä: ".1",
  ö: ".2",
  ü: ".3",
  ß: ".4",
  Ä: ".5",
  Ö: ".6",
  Ü: ".7",
};
const invert = (table) => Object.fromEntries(Object.entries(table).map(([k, v]) => [v, k]));
const NAME_OF_TAG = invert(NAMED);
const NAME_WITH_CHARACTER = invert(WITH_CHARACTER);
const CHARACTER_OF = invert(SHORT_CHARACTERS);
const PLAIN = /^[A-Za-z0-9]$/;
const BASE36 = /^[0-9a-z]+$/;

function encodeKey({ name, ch }) {
  if (name === "Enter") return "_";
  if (name === "Backspace") return "~";
  if (name in NAMED) return `.${NAMED[name]}`;
  if (!(name in WITH_CHARACTER)) throw new Error(`no code for the key ${name}`);
  if (name === "Character") {
    const text = String.fromCodePoint(ch);
    if (PLAIN.test(text)) return text;
    if (text in SHORT_CHARACTERS) return SHORT_CHARACTERS[text];
  }
  const digits = ch.toString(36);
  return `.${WITH_CHARACTER[name]}${digits.length}${digits}`;
}

export function encode(keys) {
  return keys.map(encodeKey).join("");
}

// The keys of a text that encode() made; throws on anything else.
export function decode(text) {
  const keys = [];
  const named = (name, ch = 0) => keys.push({ name, ch });
  for (let at = 0; at < text.length; ) {
    const c = text[at++];
    if (PLAIN.test(c)) named("Character", c.codePointAt(0));
    else if (c === "-") named("Character", 0x20);
    else if (c === "_") named("Enter");
    else if (c === "~") named("Backspace");
    else if (c !== ".") throw new Error(`no key list: "${c}"`);
    else {
      const tag = text[at++];
      if (tag === undefined) throw new Error("no key list: it ends in an escape");
      if (`.${tag}` in CHARACTER_OF) named("Character", CHARACTER_OF[`.${tag}`].codePointAt(0));
      else if (tag in NAME_OF_TAG) named(NAME_OF_TAG[tag]);
      else if (tag in NAME_WITH_CHARACTER) {
        const count = Number(text[at]);
        const digits = text.slice(at + 1, at + 1 + count);
        if (!(count >= 1 && count <= 4) || digits.length !== count || !BASE36.test(digits)) {
          throw new Error("no key list: a character's code is broken");
        }
        const ch = parseInt(digits, 36);
        if (ch > 0x10ffff) throw new Error("no key list: no such character");
        named(NAME_WITH_CHARACTER[tag], ch);
        at += 1 + count;
      } else {
        throw new Error(`no key list: ".${tag}"`);
      }
    }
  }
  return keys;
}
