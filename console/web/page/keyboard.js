// The browser's key events as the console's keys: characters by the key they
// produce (so umlauts, ß and composed dead keys come as typed), the editing
// keys by name, Ctrl with a letter as its control character, and Ctrl+Pause
// as Break. Ctrl+C comes as control character 3, as from a terminal.
"use strict";

var Brimholt = Brimholt || {};

Brimholt.keys = (function () {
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
  const CONTROL_PUNCTUATION = { "@": 0x00, "[": 0x1B, "\\": 0x1C, "]": 0x1D, "^": 0x1E, "_": 0x1F };

  function single(text) {
    const points = Array.from(text);
    return points.length === 1 ? points[0].codePointAt(0) : null;
  }

  // The console's key for a keydown event, as { name, ch }, or null for a key
  // that the browser should handle (or that is part of a composition).
  function fromEvent(event) {
    const key = event.key;
    if (event.isComposing || key === "Dead" || key === "Process" || key === "Unidentified") {
      return null;
    }
    if (event.metaKey) return null;
    const altGraph = event.getModifierState && event.getModifierState("AltGraph");
    const ctrl = event.ctrlKey && !altGraph;
    const alt = event.altKey && !altGraph;
    const shift = event.shiftKey;

    if ((key === "Pause" || key === "Cancel") && event.ctrlKey) return { name: "Break", ch: 0 };
    if (NAMED.has(key)) return { name: key, ch: 0 };
    if (key === "Tab") return { name: shift ? "Other" : "Tab", ch: 0 };
    if (key === "Insert") return shift ? null : { name: "Insert", ch: 0 };  // Shift+Insert pastes
    if (key in WITH_CTRL) {
      const [plain, withCtrl] = WITH_CTRL[key];
      if (shift) return { name: "Other", ch: 0 };
      return { name: ctrl ? withCtrl : plain, ch: 0 };
    }
    const fn = /^F([1-9]|1[0-2])$/.exec(key);
    if (fn) return { name: "Function", ch: Number(fn[1]) };

    const ch = single(key);
    if (ch === null) return null;
    if (ctrl && !alt) {
      if (shift && /^[a-z]$/i.test(key)) return null;  // the browser's own (Ctrl+Shift+V pastes)
      if (/^[a-z]$/i.test(key)) return { name: "Control", ch: key.toUpperCase().charCodeAt(0) & 0x1F };
      if (key in CONTROL_PUNCTUATION) return { name: "Control", ch: CONTROL_PUNCTUATION[key] };
      return null;
    }
    if (alt && !ctrl) return { name: "Alt", ch };
    if (ctrl || alt) return null;
    return { name: "Character", ch };
  }

  // Text pasted or put in by an on-screen keyboard, key by key: a line end
  // is Enter, a tab the Tab key.
  function fromText(text) {
    const keys = [];
    const normal = text.replace(/\r\n?/g, "\n");
    for (const point of normal) {
      if (point === "\n") keys.push({ name: "Enter", ch: 0 });
      else if (point === "\t") keys.push({ name: "Tab", ch: 0 });
      else keys.push({ name: "Character", ch: point.codePointAt(0) });
    }
    return keys;
  }

  return { fromEvent, fromText };
})();
