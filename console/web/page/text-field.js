// The hidden text field that takes the keyboard: the keys that the console
// knows by name come from its keydowns (keyboard.js); typed text comes from
// what lands in the field, so that input methods and their compositions, dead
// keys, on-screen keyboards, dictation and dropped text all arrive as typed
// characters, each once.
//
// Between arrivals the field holds one invisible character, selected: what
// comes replaces it, an on-screen keyboard's Backspace has something to
// delete, and with no caret in the field the browser blinks none.

import { fromEvent, fromText } from "./keyboard.js";

// What an on-screen keyboard sends as an edit instead of a named key.
const EDITS = {
  deleteContentBackward: "Backspace",
  deleteContentForward: "Delete",
  insertLineBreak: "Enter",
  insertParagraph: "Enter",
};

const PLACEHOLDER = "\uFEFF"; // the zero-width no-break space: never typed, never shown

export class TextField {
  // `take(keys, time)` receives the keys; `taking()` says whether a
  // program reads them (otherwise the field lets every key pass).
  constructor(field, take, taking) {
    this.field = field;
    field.addEventListener("keydown", (event) => {
      if (!taking()) return;
      const meaning = fromEvent(event);
      if (meaning === null || meaning === "text") return;
      event.preventDefault();
      take([meaning.key], event.timeStamp);
    });
    field.addEventListener("beforeinput", (event) => {
      const name = EDITS[event.inputType];
      if (!name || event.isComposing) return;
      event.preventDefault();
      if (taking()) take([{ name, ch: 0 }], event.timeStamp);
    });
    const arrived = (event) => {
      const text = field.value.replaceAll(PLACEHOLDER, "");
      this.clear();
      if (text && taking()) take(fromText(text), event.timeStamp);
    };
    field.addEventListener("input", (event) => {
      if (!event.isComposing) arrived(event); // a composition counts once, when it ends
    });
    let composing = false;
    field.addEventListener("compositionstart", () => {
      composing = true;
    });
    field.addEventListener("compositionend", (event) => {
      composing = false;
      arrived(event);
    });
    // Keys that the field kept for itself (after the end) may have moved
    // its caret.
    for (const type of ["focus", "keyup"]) {
      field.addEventListener(type, () => {
        if (!composing) this.clear();
      });
    }
    this.clear();
  }

  clear() {
    const field = this.field;
    if (field.value !== PLACEHOLDER) field.value = PLACEHOLDER;
    if (field.selectionStart !== 0 || field.selectionEnd !== 1) field.setSelectionRange(0, 1);
  }

  // What the field holds beyond its placeholder, for the page's tests.
  get text() {
    return this.field.value.replaceAll(PLACEHOLDER, "");
  }

  // At a key wait no on-screen keyboard is needed: a tap is the key.
  expect(kind) {
    this.field.inputMode = kind === "answer" ? "text" : "none";
  }
}
