// The page's key tables: the browser's own keys, its paste, the console's
// keys as a keyboard presses them, and a keydown of each kind that the page
// names. The Chromium tests press them; the node tests read them as the
// page's modules do.

// The browser's own, as a keydown's fields; "Meta" is Cmd on a Mac.
export const BROWSER_KEYS = [
  { key: "F5" },
  { key: "F5", shiftKey: true },
  { key: "r", code: "KeyR", ctrlKey: true },
  { key: "R", code: "KeyR", ctrlKey: true, shiftKey: true },
  { key: "F5", ctrlKey: true },
  { key: "l", code: "KeyL", ctrlKey: true },
  { key: "d", code: "KeyD", altKey: true },
  { key: "F6" },
  { key: "ArrowLeft", altKey: true },
  { key: "ArrowRight", altKey: true },
  { key: "f", code: "KeyF", ctrlKey: true },
  { key: "p", code: "KeyP", ctrlKey: true },
  { key: "+", code: "BracketRight", ctrlKey: true },
  { key: "-", code: "Slash", ctrlKey: true },
  { key: "0", code: "Digit0", ctrlKey: true },
  { key: "=", code: "Equal", ctrlKey: true },
  { key: "F11" },
  { key: "F12" },
  { key: "t", code: "KeyT", ctrlKey: true },
  { key: "w", code: "KeyW", ctrlKey: true },
  { key: "n", code: "KeyN", ctrlKey: true },
  { key: "Tab", ctrlKey: true },
  { key: "Tab", ctrlKey: true, shiftKey: true },
  { key: "r", code: "KeyR", metaKey: true },
  { key: "l", code: "KeyL", metaKey: true },
  { key: "к", code: "KeyR", ctrlKey: true }, // Ctrl+R on a Russian layout
];
// The browser's paste: its paste event brings the text (pasted text is tested
// with the answer line).
export const PASTE_KEYS = [
  { key: "V", code: "KeyV", ctrlKey: true, shiftKey: true },
  { key: "Insert", shiftKey: true },
];
// The console's, pressed as a keyboard does.
export const CONSOLE_KEYS = [
  "Tab",
  "Shift+Tab",
  "F1",
  "F2",
  "F3",
  "F4",
  "F7",
  "F8",
  "F9",
  "F10",
  "Escape",
  "Insert",
  "Delete",
  "Home",
  "End",
  "PageUp",
  "ArrowUp",
  "Control+ArrowLeft",
  "Control+a",
  "Control+v",
  "Control+z",
  "Alt+x",
  "Alt+ArrowUp",
  "x",
];

// A key press of each kind that the keyboard script tells the program of.
export const EACH_KIND = [
  { key: "Enter" },
  { key: "Backspace" },
  { key: "Escape" },
  { key: "Delete" },
  { key: "PageUp" },
  { key: "PageDown" },
  { key: "Tab" },
  { key: "Tab", shiftKey: true },
  { key: "Insert" },
  { key: "ArrowLeft" },
  { key: "ArrowRight" },
  { key: "ArrowUp" },
  { key: "ArrowDown" },
  { key: "Home" },
  { key: "End" },
  { key: "ArrowLeft", ctrlKey: true },
  { key: "ArrowRight", ctrlKey: true },
  { key: "End", ctrlKey: true },
  { key: "F1" },
  { key: "a", code: "KeyA", ctrlKey: true },
  { key: "x", code: "KeyX", altKey: true },
  { key: "Pause", ctrlKey: true },
  { key: "@", code: "KeyQ", ctrlKey: true, altKey: true },
];
