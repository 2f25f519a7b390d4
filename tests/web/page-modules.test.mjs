// The page's pure modules in node, without a browser: the key of a keydown,
// the kept game's list of keys and its stored text, and the screen's size
// in the window.
import assert from "node:assert/strict";
import { afterEach, beforeEach, describe, test } from "node:test";
import { decode, encode } from "../../console/web/page/key-list.js";
import { fromEvent, fromText, isBrowserKey } from "../../console/web/page/keyboard.js";
import * as Saved from "../../console/web/page/saved-game.js";
import { layoutFor, scaleFor } from "../../console/web/page/screen-fit.js";
import { BROWSER_KEYS, CONSOLE_KEYS, EACH_KIND, PASTE_KEYS } from "./key-tables.mjs";

// A keydown's fields as the browser gives them: no AltGraph unless it says so.
const keydown = (init) => ({
  getModifierState: (name) => name === "AltGraph" && Boolean(init.altGraph),
  ...init,
});
const meaning = (init) => fromEvent(keydown(init));
const key = (name, ch = 0) => ({ key: { name, ch } });

// A key press as the Chromium tests write it ("Control+a"), as a keydown.
function pressed(press) {
  const parts = press.split("+");
  const name = parts.pop();
  const init = { key: name };
  if (/^[a-z]$/.test(name)) init.code = `Key${name.toUpperCase()}`;
  for (const modifier of parts)
    init[{ Control: "ctrlKey", Alt: "altKey", Shift: "shiftKey" }[modifier]] = true;
  return init;
}

describe("the key of a keydown", () => {
  test("the browser's own keys are its own and never the console's", () => {
    for (const init of BROWSER_KEYS) {
      assert.equal(isBrowserKey(keydown(init)), true, JSON.stringify(init));
      assert.equal(meaning(init), null, JSON.stringify(init));
    }
  });

  test("the browser's paste is left to it, and is none of its shortcuts", () => {
    for (const init of PASTE_KEYS) {
      assert.equal(isBrowserKey(keydown(init)), false, JSON.stringify(init));
      assert.equal(meaning(init), null, JSON.stringify(init));
    }
  });

  // What each key press of the Chromium tests reaches the console as.
  const CONSOLE = {
    Tab: key("Tab"),
    "Shift+Tab": key("Other"),
    F1: key("Function", 1),
    F2: key("Function", 2),
    F3: key("Function", 3),
    F4: key("Function", 4),
    F7: key("Function", 7),
    F8: key("Function", 8),
    F9: key("Function", 9),
    F10: key("Function", 10),
    Escape: key("Escape"),
    Insert: key("Insert"),
    Delete: key("Delete"),
    Home: key("Home"),
    End: key("End"),
    PageUp: key("PageUp"),
    ArrowUp: key("Up"),
    "Control+ArrowLeft": key("CtrlLeft"),
    "Control+a": key("Control", 1),
    "Control+v": key("Control", 22),
    "Control+z": key("Control", 26),
    "Alt+x": key("Alt", 0x78),
    "Alt+ArrowUp": key("Up"),
    x: "text",
  };
  test("the console's keys, as a keyboard presses them", () => {
    assert.deepEqual(
      Object.keys(CONSOLE).sort(),
      [...CONSOLE_KEYS].sort(),
      "every key pressed has its meaning",
    );
    for (const press of CONSOLE_KEYS) assert.deepEqual(meaning(pressed(press)), CONSOLE[press], press);
  });

  const EACH = [
    key("Enter"),
    key("Backspace"),
    key("Escape"),
    key("Delete"),
    key("PageUp"),
    key("PageDown"),
    key("Tab"),
    key("Other"),
    key("Insert"),
    key("Left"),
    key("Right"),
    key("Up"),
    key("Down"),
    key("Home"),
    key("End"),
    key("CtrlLeft"),
    key("CtrlRight"),
    key("CtrlEnd"),
    key("Function", 1),
    key("Control", 1),
    key("Alt", 0x78),
    key("Break"),
    key("Character", 0x40),
  ];
  test("a keydown of each kind that the page names", () => {
    assert.equal(EACH.length, EACH_KIND.length);
    for (const [i, init] of EACH_KIND.entries())
      assert.deepEqual(meaning(init), EACH[i], JSON.stringify(init));
  });

  test("what is no key of the console's: compositions, modifiers alone, Ctrl with a key of no control character", () => {
    const none = [
      { key: "a", isComposing: true },
      { key: "Dead" },
      { key: "Process" },
      { key: "Unidentified" },
      { key: "Shift", shiftKey: true },
      { key: "Control", ctrlKey: true },
      { key: "1", code: "Digit1", ctrlKey: true },
      { key: "A", code: "KeyA", ctrlKey: true, shiftKey: true },
    ];
    for (const init of none) assert.equal(meaning(init), null, JSON.stringify(init));
  });

  test("AltGr types the character it shows, with its flag or as Ctrl+Alt", () => {
    assert.equal(meaning({ key: "@", code: "KeyQ", ctrlKey: true, altKey: true, altGraph: true }), "text");
    assert.deepEqual(
      meaning({ key: "€", code: "KeyE", ctrlKey: true, altKey: true }),
      key("Character", 0x20ac),
    );
    assert.deepEqual(meaning({ key: "[", ctrlKey: true }), key("Control", 0x1b));
  });

  test("text typed or pasted, key by key: line ends are Enter, a tab Tab, an accent sent apart one character", () => {
    const named = (text) =>
      fromText(text).map(({ name, ch }) => (name === "Character" ? String.fromCodePoint(ch) : name));
    assert.deepEqual(named("a\r\nb\rc\nd\te"), ["a", "Enter", "b", "Enter", "c", "Enter", "d", "Tab", "e"]);
    assert.deepEqual(named("u\u0308ber"), ["ü", "b", "e", "r"]);
    assert.deepEqual(named(""), []);
  });
});

describe("the kept game's list of keys", () => {
  const character = (text) => ({ name: "Character", ch: text.codePointAt(0) });
  const CASES = [
    [[character("a"), character("Z"), character("7")], "aZ7"],
    [[character(" "), { name: "Enter", ch: 0 }, { name: "Backspace", ch: 0 }], "-_~"],
    [["-", "_", "~", "."].map(character), ".-._.~.."],
    [["ä", "ö", "ü", "ß", "Ä", "Ö", "Ü"].map(character), ".1.2.3.4.5.6.7"],
    [
      [
        { name: "Escape", ch: 0 },
        { name: "CtrlEnd", ch: 0 },
        { name: "Break", ch: 0 },
      ],
      ".e.N.b",
    ],
    [[character("?"), character("€")], ".c21r.c36gc"],
    [
      [
        { name: "Control", ch: 3 },
        { name: "Function", ch: 12 },
        { name: "Alt", ch: 0x78 },
      ],
      ".k13.f1c.a23c",
    ],
    [[character("\u{1F600}")], ".c42r5s"],
    [[], ""],
  ];
  test("encoded and decoded, both ways", () => {
    for (const [keys, text] of CASES) {
      assert.equal(encode(keys), text, JSON.stringify(keys));
      assert.deepEqual(decode(text), keys, text);
    }
  });

  test("every named key and every key with a character comes back as it went", () => {
    const names = [
      "Escape",
      "Tab",
      "Insert",
      "Delete",
      "Home",
      "End",
      "Left",
      "Right",
      "Up",
      "Down",
      "PageUp",
      "PageDown",
      "CtrlLeft",
      "CtrlRight",
      "CtrlEnd",
      "Other",
      "Break",
      "Enter",
      "Backspace",
    ];
    const keys = [
      ...names.map((name) => ({ name, ch: 0 })),
      ...["Character", "Control", "Function", "Alt"].map((name) => ({ name, ch: 65 })),
    ];
    assert.deepEqual(decode(encode(keys)), keys);
    assert.throws(() => encode([{ name: "Shift", ch: 0 }]), /no code for the key Shift/);
  });

  test("a text that no list makes is refused", () => {
    for (const text of ["a!", "a.", ".z", ".c", ".c0", ".c5abcde", ".c2z", ".c2A0", ".c4zzzz"]) {
      assert.throws(() => decode(text), /no key list/, text);
    }
  });
});

// Storage as a browser keeps it, or one that refuses every write.
function fakeStorage({ full = false } = {}) {
  const items = new Map();
  return {
    items,
    getItem: (name) => (items.has(name) ? items.get(name) : null),
    setItem(name, value) {
      if (full) throw new Error("QuotaExceededError");
      items.set(name, String(value));
    },
    removeItem: (name) => items.delete(name),
  };
}

describe("the stored game", () => {
  const cells = new Uint8Array(4000).fill(0x20);
  const cursor = { row: 3, column: 12, shape: 1 };
  const game = { keys: decode("1_ja_"), check: Saved.check(cells, cursor) };
  let storage;
  beforeEach(() => {
    storage = fakeStorage();
    globalThis.window = { localStorage: storage };
  });
  afterEach(() => {
    delete globalThis.window;
  });

  test("the check: seven digits, which every cell and the cursor's place and shape change", () => {
    assert.match(game.check, /^[0-9a-z]{7}$/);
    const changed = cells.slice();
    changed[3999] = 0x07;
    const others = [
      Saved.check(changed, cursor),
      Saved.check(cells, { ...cursor, row: 4 }),
      Saved.check(cells, { ...cursor, column: 13 }),
      Saved.check(cells, { ...cursor, shape: 2 }),
    ];
    assert.equal(new Set([game.check, ...others]).size, 5);
    assert.equal(Saved.check(cells.slice(), { ...cursor }), game.check, "the same screen, the same check");
  });

  test("kept and loaded, with the build that kept it; a link carries the same text", () => {
    const text = Saved.toText(game);
    assert.equal(text, `1${game.check}1_ja_`);
    assert.equal(Saved.save(text, "abc"), true);
    assert.deepEqual(Saved.load(), { game, build: "abc" });
    const link = Saved.linkTo(text, "https://example.org/spiel/?x=1#alt");
    assert.equal(link, `https://example.org/spiel/?x=1#${text}`);
    assert.deepEqual(Saved.fromLink(new URL(link).hash), { game });
    Saved.forget();
    assert.equal(Saved.load(), null);
  });

  test("what cannot be read is damaged, in storage and in a link", () => {
    const damaged = [
      "not json",
      JSON.stringify({ build: "abc" }),
      JSON.stringify({ build: "abc", game: 1 }),
      JSON.stringify({ build: "abc", game: `2${game.check}a` }),
      JSON.stringify({ build: "abc", game: "1abc" }),
      JSON.stringify({ build: "abc", game: `1${game.check}a!` }),
      JSON.stringify({ build: "abc", game: `1${game.check.toUpperCase()}a` }),
    ];
    for (const stored of damaged) {
      storage.items.set("brimholt.game", stored);
      assert.deepEqual(Saved.load(), { damaged: true }, stored);
    }
    for (const fragment of ["#2abcdefga", "#1abc", `#1${game.check}.x`, "#x"]) {
      assert.deepEqual(Saved.fromLink(fragment), { damaged: true }, fragment);
    }
    assert.equal(Saved.fromLink(""), null);
    assert.equal(Saved.fromLink("#"), null);
  });

  test("storage that is full or forbidden keeps nothing, and says so", () => {
    globalThis.window = { localStorage: fakeStorage({ full: true }) };
    assert.equal(Saved.save(Saved.toText(game), "abc"), false);
    globalThis.window = {
      get localStorage() {
        throw new Error("SecurityError");
      },
    };
    assert.equal(Saved.save(Saved.toText(game), "abc"), false);
    assert.equal(Saved.load(), null);
    assert.doesNotThrow(() => Saved.forget());
  });

  test("the same game, the same keys, and the storage events that tell of it", () => {
    assert.equal(Saved.sameGame(game, { ...game }), true);
    assert.equal(Saved.sameGame(game, { ...game, check: "0000000" }), false);
    assert.equal(Saved.sameKeys(game, { ...game, check: "0000000" }), true);
    assert.equal(Saved.sameKeys(game, { ...game, keys: game.keys.slice(1) }), false);
    assert.equal(Saved.isKeptGame({ key: "brimholt.game" }), true);
    assert.equal(Saved.isKeptGame({ key: null }), true, "all storage cleared");
    assert.equal(Saved.isKeptGame({ key: "brimholt.size" }), false);
  });
});

describe("the screen's size in the window", () => {
  // The windows of the fit tests, with the bar of controls about as high as
  // it is there (one line on a wide window, several on a narrow one).
  const whole = (n) => (scale) => scale === n;
  const below = (n) => (scale) => scale > 0.4 && scale < n;
  const WINDOWS = [
    {
      name: "phone upright",
      width: 390,
      height: 844,
      ratio: 3,
      bar: 150,
      sharp: whole(1),
      byDefault: "fill",
    },
    { name: "phone across", width: 844, height: 390, ratio: 3, bar: 60, sharp: whole(2), byDefault: "fill" },
    { name: "small phone", width: 360, height: 640, ratio: 1, bar: 160, sharp: below(1), byDefault: "sharp" },
    {
      name: "smaller phone",
      width: 320,
      height: 568,
      ratio: 1,
      bar: 180,
      sharp: below(1),
      byDefault: "sharp",
    },
    { name: "small window", width: 640, height: 400, ratio: 1, bar: 80, sharp: below(1), byDefault: "sharp" },
    { name: "laptop", width: 1280, height: 800, ratio: 1, bar: 50, sharp: whole(1), byDefault: "sharp" },
    {
      name: "large screen",
      width: 1920,
      height: 1080,
      ratio: 1,
      bar: 50,
      sharp: whole(2),
      byDefault: "sharp",
    },
  ];
  test("by default, sharp and filling, for the windows of players", () => {
    for (const { name, width, height, ratio, bar, sharp, byDefault } of WINDOWS) {
      const chosen = layoutFor(null, width, height, bar, ratio);
      const sharpLayout = layoutFor("sharp", width, height, bar, ratio);
      const filled = layoutFor("fill", width, height, bar, ratio);
      assert.equal(chosen.mode, byDefault, `${name}: the size in force by default`);
      assert.deepEqual(
        chosen,
        byDefault === "sharp" ? sharpLayout : filled,
        `${name}: the default is one of the two`,
      );
      assert.ok(sharp(sharpLayout.scale), `${name}: sharp at ${sharpLayout.scale}`);
      assert.ok(filled.scale >= sharpLayout.scale, `${name}: filling is larger`);
      for (const { scale } of [sharpLayout, filled]) {
        assert.ok(
          (720 * scale) / ratio <= width && (400 * scale) / ratio <= height,
          `${name}: every cell in view`,
        );
      }
    }
  });

  test("turning the phone and resizing the window", () => {
    for (const [width, height, sharp] of [
      [844, 390, whole(2)],
      [390, 844, whole(1)],
      [390, 500, whole(1)],
      [200, 500, below(1)],
    ]) {
      const { scale } = layoutFor("sharp", width, height, 60, 3);
      assert.ok(sharp(scale), `${width} x ${height}: ${scale}`);
    }
  });

  test("zoom enlarges, never shrinks: the controls go below the screen where they would cost a sharp step", () => {
    for (const display of [
      { width: 1280, height: 800 },
      { width: 1280, height: 1024 },
    ]) {
      const atFirst = layoutFor(null, display.width, display.height, 50, 1);
      assert.equal(atFirst.alone, false, "the controls in view at 100 %");
      for (const zoom of [2, 3, 4]) {
        const width = Math.round(display.width / zoom);
        const height = Math.round(display.height / zoom);
        const bar = width < 500 ? 250 : 80; // the help line wraps at a narrow width
        for (const choice of [null, "sharp"]) {
          const { scale } = layoutFor(choice, width, height, bar, zoom);
          assert.ok(scale >= atFirst.scale, `${choice} at ${zoom * 100} %: ${scale}`);
        }
        if (zoom === 4)
          assert.equal(layoutFor(null, width, height, bar, zoom).alone, true, "the screen takes the window");
      }
    }
  });

  test("the scale: whole device pixels when sharp, the room less the focus ring when filling", () => {
    assert.equal(scaleFor("sharp", 1280, 800, 1), 1);
    assert.equal(scaleFor("sharp", 1440, 800, 1), 2);
    assert.equal(scaleFor("fill", 1280, 800, 1), Math.min(1272 / 720, 792 / 400));
    assert.equal(scaleFor("sharp", 360, 400, 1), 352 / 720, "below one pixel both sizes scale down");
    assert.equal(scaleFor("fill", 1448, 808, 1), 2, "a whole step that fills wins");
  });
});
