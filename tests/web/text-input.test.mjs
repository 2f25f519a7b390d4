// Text from every input method, into the title menu's answer: an input
// method's composition, text put in as an on-screen keyboard or dictation
// does, an on-screen keyboard's "Unidentified" keydown before its text, its
// deletion, and AltGr that arrives as Ctrl+Alt. Each character arrives once.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { openPage, screenOf, start, state, toTitleMenu, waitFrames } from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

const cdp = async (page) => (page.cdp = page.cdp || (await page.context().newCDPSession(page)));

// Each case types into an empty answer; `typed` is what the answer then shows.
const cases = [
  {
    name: "a composition counts once, when it ends",
    typed: "Karte",
    async type(page) {
      const session = await cdp(page);
      for (const text of ["K", "Ka", "Kar", "Kart"]) {
        await session.send("Input.imeSetComposition", {
          text,
          selectionStart: text.length,
          selectionEnd: text.length,
        });
      }
      assert.equal(await answerOf(page), "", "nothing typed while composing");
      await session.send("Input.insertText", { text: "Karte" });
    },
  },
  {
    name: "text put in at once (an on-screen keyboard, dictation)",
    typed: "Gras",
    type: (page) => page.keyboard.insertText("Gras"),
  },
  {
    name: "an Unidentified keydown, then its text",
    typed: "ä",
    async type(page) {
      const session = await cdp(page);
      const unidentified = {
        key: "Unidentified",
        code: "",
        windowsVirtualKeyCode: 229,
        nativeVirtualKeyCode: 229,
      };
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified });
      await session.send("Input.insertText", { text: "ä" });
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
    },
  },
  {
    name: "Ctrl+Alt+Q with the key @, AltGr without its flag",
    typed: "a@\\",
    async type(page) {
      const session = await cdp(page);
      await page.keyboard.press("a");
      for (const [key, code, keyCode] of [
        ["@", "KeyQ", 81],
        ["\\", "Minus", 219],
      ]) {
        const event = {
          modifiers: 1 | 2,
          key,
          code,
          text: key,
          unmodifiedText: key,
          windowsVirtualKeyCode: keyCode,
        };
        await session.send("Input.dispatchKeyEvent", { type: "keyDown", ...event });
        await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
      }
    },
  },
  {
    name: "an on-screen keyboard's deletion and line break",
    typed: "ab",
    async type(page) {
      await page.keyboard.insertText("abc");
      await page.evaluate(() =>
        document.getElementById("keys").dispatchEvent(
          new InputEvent("beforeinput", {
            inputType: "deleteContentBackward",
            bubbles: true,
            cancelable: true,
          }),
        ),
      );
    },
  },
];

let answerStart;
async function answerOf(page) {
  const screen = await screenOf(page);
  return screen.text(answerStart.row, answerStart.column, 20).trimEnd();
}

describe("text from every input method", () => {
  test("arrives in the answer as typed, each character once", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    answerStart = (await screenOf(page)).cursor;
    for (const { name, typed, type } of cases) {
      const before = await state(page);
      await type(page);
      await page.waitForFunction(
        (n) => window.brimholt.state().keysRead >= n,
        before.keysRead + typed.length,
      );
      await page.waitForTimeout(100); // a character twice would be read by now
      assert.equal(await answerOf(page), typed, name);
      assert.equal(
        await page.evaluate(() => window.brimholt.fieldText()),
        "",
        `${name}: the field is empty again`,
      );
      await page.keyboard.press("Escape"); // empties the answer
      await page.waitForFunction(() => window.brimholt.cursor().shape !== 0);
      assert.equal(await answerOf(page), "", `${name}: Escape`);
    }
    assert.deepEqual(page.errors, []);
  });

  test("an on-screen keyboard's Enter sends the answer", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    const { frames } = await state(page);
    await page.keyboard.insertText("5");
    await page.evaluate(() =>
      document
        .getElementById("keys")
        .dispatchEvent(
          new InputEvent("beforeinput", { inputType: "insertLineBreak", bubbles: true, cancelable: true }),
        ),
    );
    await waitFrames(page, frames + 2);
    await page.waitForFunction(() => window.brimholt.state().keysRead >= 2);
    assert.equal(
      (await screenOf(page)).row(1),
      "IN DEN HAUPTROLLEN:",
      "the cast screen follows the menu's 5",
    );
  });
});

describe("a letter and its accent sent apart", () => {
  const paste = (page, text) =>
    page.evaluate((pasted) => {
      const data = new DataTransfer();
      data.setData("text/plain", pasted);
      document.activeElement.dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true }),
      );
    }, text);
  const compose = async (page, text) => {
    const session = await cdp(page);
    await session.send("Input.imeSetComposition", { text: "e", selectionStart: 1, selectionEnd: 1 });
    await session.send("Input.insertText", { text });
  };
  const ways = [
    ["typed", (page, text) => page.keyboard.insertText(text)],
    ["composed", compose],
    ["pasted", paste],
  ];
  // Text -> the answer shown and the beeps: what has no form in code page
  // 850, composed or not, is refused as before.
  const texts = [
    ["e\u0301", "é", 0],
    ["a\u0308", "ä", 0],
    ["Gro\u0308\u00DFe", "Größe", 0],
    ["C\u0327a", "Ça", 0],
    ["e\u0323", "", 1], // a dot below: no such letter in code page 850
    ["\u0301", "", 1], // an accent alone
  ];

  test("arrives as one character, typed, composed and pasted", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    answerStart = (await screenOf(page)).cursor;
    for (const [way, send] of ways) {
      for (const [text, shown, beeps] of texts) {
        const label = `${way} ${JSON.stringify(text)}`;
        const before = await state(page);
        await send(page, text);
        const keys = Array.from(text.normalize("NFC")).length;
        await page.waitForFunction((n) => window.brimholt.state().keysRead >= n, before.keysRead + keys);
        await page.waitForTimeout(50);
        const after = await state(page);
        assert.equal(after.keysRead - before.keysRead, keys, `${label}: one key for each composed character`);
        assert.equal(await answerOf(page), shown, label);
        assert.equal(after.beeps - before.beeps, beeps, `${label}: beeps`);
        await page.keyboard.press("Escape");
        await page.waitForFunction(() => window.brimholt.cursor().shape !== 0);
      }
    }
    assert.deepEqual(page.errors, []);
  });
});
