// The browser's key events as the console's keys. The browser is the page's
// terminal: its own shortcuts stay its own and never reach the console. Of
// the rest, the editing and function keys come by name, Ctrl with a letter as
// its control character, Alt with a key as the Alt key, and Ctrl+Pause as
// Break (Ctrl+C comes as control character 3, as from a terminal). Typed
// characters are left to the text field (text-field.js), through which
// input methods, dead keys and on-screen keyboards deliver them.
// Keys that the console knows by the browser's own name.

const NAMED = new Set(["Enter", "Backspace", "Escape", "Delete", "PageUp", "PageDown"]);
// Keys whose Ctrl form is a key of its own.
const WITH_CTRL = {
  ArrowLeft: ["Left", "CtrlLeft"],
  ArrowRight: ["Right", "CtrlRight"],
  End: ["End", "CtrlEnd"],
  ArrowUp: ["Up", "Other"],
  ArrowDown: ["Down", "Other"],
  Home: ["Home", "Other"],
};
// Ctrl with these produces the control characters above Ctrl+Z.
const CONTROL_PUNCTUATION = { "@": 0x00, "[": 0x1b, "\\": 0x1c, "]": 0x1d, "^": 0x1e, _: 0x1f };

// The browser's own: reload, the address bar, full screen, its tools.
const BROWSER_FUNCTION_KEYS = new Set(["F5", "F6", "F11", "F12"]);
// With Ctrl: reload, the address bar, find, print, a new tab, closing it,
// a new window; zoom; the next tab.
const BROWSER_CTRL_LETTERS = new Set(["r", "l", "f", "p", "t", "w", "n"]);
const BROWSER_CTRL_KEYS = new Set(["+", "-", "=", "0", "Tab"]);
// With Alt: the address bar, back and forward.
const BROWSER_ALT_LETTERS = new Set(["d"]);
const BROWSER_ALT_KEYS = new Set(["ArrowLeft", "ArrowRight"]);

function single(text) {
  const points = Array.from(text);
  return points.length === 1 ? points[0].codePointAt(0) : null;
}

// The letter of a key on any layout: shortcuts go by the Latin letter
// even where the key types another script.
function letterOf(event) {
  if (/^[a-z]$/i.test(event.key)) return event.key.toLowerCase();
  const code = /^Key([A-Z])$/.exec(event.code || "");
  return code ? code[1].toLowerCase() : null;
}

function modifiers(event) {
  const altGraph = Boolean(event.getModifierState?.("AltGraph"));
  return {
    altGraph,
    ctrl: event.ctrlKey && !altGraph,
    alt: event.altKey && !altGraph,
    shift: event.shiftKey,
  };
}

// Whether a key event is one of the browser's own shortcuts (Cmd on a Mac
// stands for Ctrl: every Cmd key is the browser's).
export function isBrowserKey(event) {
  if (event.metaKey || BROWSER_FUNCTION_KEYS.has(event.key)) return true;
  const { ctrl, alt } = modifiers(event);
  if (ctrl && !alt) {
    return BROWSER_CTRL_LETTERS.has(letterOf(event)) || BROWSER_CTRL_KEYS.has(event.key);
  }
  if (alt && !ctrl) {
    return BROWSER_ALT_LETTERS.has(letterOf(event)) || BROWSER_ALT_KEYS.has(event.key);
  }
  return false;
}

// What a keydown is: { key: { name, ch } } for a key of the console, "text"
// for a character that the text field takes, or null for a key that is
// not the console's (the browser's own, a modifier alone, a composition).
export function fromEvent(event) {
  const key = event.key;
  if (event.isComposing || key === "Dead" || key === "Process" || key === "Unidentified") {
    return null;
  }
  if (isBrowserKey(event)) return null;
  const { ctrl, alt, shift } = modifiers(event);
  const named = (name, ch = 0) => ({ key: { name, ch } });

  if ((key === "Pause" || key === "Cancel") && event.ctrlKey) return named("Break");
  if (NAMED.has(key)) return named(key);
  if (key === "Tab") return named(shift ? "Other" : "Tab");
  if (key === "Insert") return shift ? null : named("Insert"); // Shift+Insert pastes
  if (key in WITH_CTRL) {
    const [plain, withCtrl] = WITH_CTRL[key];
    if (shift) return named("Other");
    return named(ctrl ? withCtrl : plain);
  }
  const fn = /^F([1-9]|1[0-2])$/.exec(key);
  if (fn) return named("Function", Number(fn[1]));

  const ch = single(key);
  if (ch === null || ch < 0x20) return null; // a modifier alone, or a key with no name here
  // AltGr that arrives as Ctrl+Alt without its own flag (Windows, remote
  // desktops) types the character it shows.
  if (ctrl && alt) return named("Character", ch);
  if (ctrl) {
    if (shift && /^[a-z]$/i.test(key)) return null; // the browser's own (Ctrl+Shift+V pastes)
    if (/^[a-z]$/i.test(key)) return named("Control", key.toUpperCase().charCodeAt(0) & 0x1f);
    if (key in CONTROL_PUNCTUATION) return named("Control", CONTROL_PUNCTUATION[key]);
    return null;
  }
  if (alt) return named("Alt", ch);
  return "text";
}

// Text typed, pasted or put in by an input method, key by key: a line end
// is Enter, a tab the Tab key. A letter and its accent sent apart (some
// input methods, pasted text) are one character, as code page 850 has it.
export function fromText(text) {
  const keys = [];
  const normal = text.normalize("NFC").replace(/\r\n?/g, "\n");
  for (const point of normal) {
    if (point === "\n") keys.push({ name: "Enter", ch: 0 });
    else if (point === "\t") keys.push({ name: "Tab", ch: 0 });
    else keys.push({ name: "Character", ch: point.codePointAt(0) });
  }
  return keys;
}
