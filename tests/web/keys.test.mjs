// The keyboard on the page: the browser keeps its own shortcuts at a key
// wait, in an answer and after the end; every other key is the console's
// while a program runs, and none once it has ended, so that Tab leaves the
// screen as on any page. The screen shows that it has the keyboard, and a
// click anywhere on its frame gives it the keyboard. The page's scripts name
// the keys as the program does.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { decode, encode } from "../../console/web/page/key-list.js";
import { fromEvent, fromText } from "../../console/web/page/keyboard.js";
import { openPage, start, state, tabIntoPage, toTitleMenu } from "./browser.mjs";
import { BROWSER_KEYS, CONSOLE_KEYS, EACH_KIND, PASTE_KEYS } from "./key-tables.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

const label = (init) =>
  [init.ctrlKey && "Ctrl", init.altKey && "Alt", init.shiftKey && "Shift", init.metaKey && "Meta", init.key]
    .filter(Boolean)
    .join("+");

// Sends a keydown to the focused element as the browser would, and says
// whether the page kept it from the browser. Dispatched from the page, the
// event does nothing in the browser itself (no reload, no closed tab).
function dispatchKey(page, init) {
  return page.evaluate((fields) => {
    const event = new KeyboardEvent("keydown", { ...fields, bubbles: true, cancelable: true });
    return !document.activeElement.dispatchEvent(event);
  }, init);
}

// Whether the keydowns of real key presses were kept from the browser (the
// modifiers' own keydowns aside).
async function recordPrevented(page) {
  await page.evaluate(() => {
    window.keydowns = [];
    window.addEventListener("keydown", (event) => {
      if (!["Shift", "Control", "Alt", "Meta"].includes(event.key))
        window.keydowns.push(event.defaultPrevented);
    });
  });
  return async (press) => {
    await page.evaluate(() => {
      window.keydowns.length = 0;
    });
    await press();
    return page.evaluate(() => window.keydowns.slice());
  };
}

const keysRead = async (page) => (await state(page)).keysRead;

async function endProgram(page) {
  await toTitleMenu(page);
  for (const key of ["6", "Enter", "Space", "Space"]) await page.keyboard.press(key);
  await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
}

describe("the browser's own keys", () => {
  // Each place starts from a fresh page and leaves the screen with the keyboard.
  const places = [
    ["at a key wait", async () => {}],
    [
      "in an answer",
      async (page) => {
        await toTitleMenu(page);
        await page.keyboard.press("a");
      },
    ],
    [
      "after the end",
      async (page) => {
        await endProgram(page);
        await page.focus("#keys");
      },
    ],
  ];
  for (const [place, reach] of places) {
    test(`reach the browser and never the console ${place}`, async () => {
      const page = await openPage(session);
      await reach(page);
      const before = await state(page);
      for (const init of [...BROWSER_KEYS, ...PASTE_KEYS]) {
        assert.equal(await dispatchKey(page, init), false, `${label(init)} is left to the browser`);
      }
      await page.waitForTimeout(100); // a key that came through would be read by now
      const after = await state(page);
      assert.deepEqual([after.keysRead, after.frames], [before.keysRead, before.frames], "no key read");
      assert.deepEqual(page.errors, []);
    });
  }
});

describe("the console's keys", () => {
  test("every other key counts while a program runs, and is kept from the browser", async () => {
    const page = await openPage(session);
    const pressed = await recordPrevented(page);
    for (const key of CONSOLE_KEYS) {
      const read = await keysRead(page);
      const prevented = await pressed(() => page.keyboard.press(key));
      await page.waitForFunction((n) => window.brimholt.state().keysRead > n, read);
      // A typed character reaches the console through the text field.
      assert.deepEqual(prevented, [key !== "x"], key);
      assert.equal(await page.evaluate(() => document.activeElement.id), "keys", `${key} keeps the focus`);
    }
  });

  test("after the end the screen takes no key, and Tab and Shift+Tab move the focus", async () => {
    const page = await openPage(session);
    await endProgram(page);
    assert.equal(await page.evaluate(() => document.activeElement.id), "restart");
    const pressed = await recordPrevented(page);
    const focused = () => page.evaluate(() => document.activeElement.id);

    // The controls come first, the screen last.
    const inBar = () => page.evaluate(() => Boolean(document.activeElement.closest("#bar")));
    const passed = [];
    while (passed.length < 10 && (await focused()) !== "keys") {
      assert.ok(await inBar(), `${await focused()} is one of the controls`);
      assert.deepEqual(await pressed(() => page.keyboard.press("Tab")), [false]);
      passed.push(await focused());
    }
    assert.equal(passed.at(-1), "keys", "Tab reaches the screen after the controls");
    assert.ok(passed.includes("size") && passed.includes("save-story"), passed.join(" "));
    const read = await keysRead(page);
    for (const key of [...CONSOLE_KEYS.filter((k) => !k.includes("Tab")), "Enter"]) {
      assert.deepEqual(await pressed(() => page.keyboard.press(key)), [false], key);
      assert.equal(await focused(), "keys", key);
    }
    assert.equal(await page.evaluate(() => window.brimholt.fieldText()), "", "typed text goes nowhere");
    assert.deepEqual(await pressed(() => page.keyboard.press("Shift+Tab")), [false]);
    assert.equal(await focused(), passed.at(-2), "Shift+Tab leaves the screen for the last control");
    assert.equal(await keysRead(page), read);

    // Enter on the button starts the program again, which has the keyboard.
    await page.focus("#restart");
    const { frames } = await state(page);
    await page.keyboard.press("Enter");
    await page.waitForFunction((n) => window.brimholt.state().frames > n, frames);
    assert.equal(await focused(), "keys");
    assert.deepEqual(await pressed(() => page.keyboard.press("Tab")), [true], "Tab is the game's again");
    assert.equal(await focused(), "keys");
  });
});

describe("the screen's focus", () => {
  test("a ring shows that the screen has the keyboard, and the help line says how to leave", async () => {
    const page = await openPage(session, { viewport: { width: 1280, height: 800 } });
    const ring = () =>
      page.evaluate(() => {
        const style = getComputedStyle(document.getElementById("box"));
        return style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2;
      });
    assert.equal(await ring(), true);
    await page.evaluate(() => document.getElementById("keys").blur());
    assert.equal(await ring(), false);
    const help = (await page.innerText("#help-texts")).replace(/\s+/g, " ");
    assert.match(help, /Tab gehört dem Spiel/);
    assert.match(help, /F6 oder Strg\+L/);
    assert.match(help, /Strg\+Umschalt\+V fügt Text ein/);
    assert.match(help, /Strg\+C beendet das Programm, ein Schritt zurück macht es ungeschehen/);
    assert.doesNotMatch(help, /Antippen/);
  });

  test("on a touch screen the help line says what a tap does, and names no shortcut", async () => {
    const page = await openPage(session, {
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    const help = (await page.innerText("#help-texts")).replace(/\s+/g, " ");
    assert.match(help, /Antippen: weiter, bei einer Eingabe die Tastatur/);
    assert.doesNotMatch(help, /Strg|F6|Tab/);
    await page.context().close();
  });

  test("a click anywhere on the frame, the black around the screen too, gives the screen the keyboard", async () => {
    const page = await openPage(session, { viewport: { width: 1920, height: 1080 } });
    const box = await page.locator("#screen").boundingBox();
    const places = [
      [box.x + box.width / 2, box.y + box.height / 2],
      [box.x / 2, box.y / 2],
      [box.x + box.width + 20, box.y + box.height - 1],
    ];
    for (const [x, y] of places) {
      await page.evaluate(() => document.getElementById("keys").blur());
      await page.waitForFunction(() => !document.getElementById("focus-hint").hidden);
      await page.mouse.click(x, y);
      assert.equal(await page.evaluate(() => document.activeElement.id), "keys", `${x}, ${y}`);
      await page.waitForFunction(() => document.getElementById("focus-hint").hidden);
    }
    // A click is no key press.
    assert.equal(await keysRead(page), 0);
  });
});

describe("keyboard only, both ways", () => {
  const focused = (page) => page.evaluate(() => document.activeElement.id);

  test("Tab from outside the page reaches the controls first and the screen last, as the hint says", async () => {
    const page = await openPage(session, { viewport: { width: 1280, height: 800 } });
    await page.evaluate(() => document.getElementById("keys").blur());
    await page.waitForFunction(() => !document.getElementById("focus-hint").hidden);
    assert.match(await page.textContent("#focus-hint"), /mit der Tastatur\s+führt Tab über die Knöpfe/);
    await tabIntoPage(page);
    const passed = [];
    for (;;) {
      passed.push({
        id: await focused(page),
        inBar: await page.evaluate(() => Boolean(document.activeElement.closest("#bar"))),
      });
      if (passed.at(-1).id === "keys" || passed.length === 10) break;
      await page.keyboard.press("Tab");
    }
    assert.equal(passed.at(-1).id, "keys", "the screen, last");
    assert.ok(
      passed.length > 1 && passed.slice(0, -1).every((control) => control.inBar),
      JSON.stringify(passed),
    );
    await page.waitForFunction(() => document.getElementById("focus-hint").hidden);
    assert.equal(await keysRead(page), 0, "Tab on the way is no key of the game's");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "keys", "there, Tab is the game's");
    await page.context().close();
  });

  // Each control, used by a player, hands the keyboard back to the screen,
  // and the next letter typed is the game's.
  const controls = [
    [
      "a size chosen with the keyboard",
      async (page) => {
        await page.focus("#size");
        await page.keyboard.press("ArrowDown");
        assert.equal(await page.inputValue("#size"), "fill");
      },
    ],
    ["a size chosen with the mouse", (page) => page.selectOption("#size", "fill")],
    ["the link copied", (page) => page.click("#link")],
    [
      "the story saved",
      async (page) => {
        const download = page.waitForEvent("download");
        await page.click("#save-story");
        await download;
      },
    ],
  ];
  for (const [name, use] of controls) {
    test(`after ${name}, the screen has the keyboard`, async () => {
      const page = await openPage(session, {
        viewport: { width: 1280, height: 800 },
        permissions: ["clipboard-read", "clipboard-write"],
      });
      await use(page);
      await page.waitForFunction(() => document.activeElement.id === "keys");
      const size = await page.inputValue("#size");
      await page.keyboard.press("x");
      await page.waitForFunction(() => window.brimholt.state().keysRead === 1);
      assert.equal(await page.inputValue("#size"), size, "the letter changed no size");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});

describe("the keys' names", () => {
  test("every key that the page names is one of the program's, each of those has a key, and each is kept", async () => {
    const page = await openPage(session);
    const programNames = await page.evaluate(() => window.brimholt.keyNames());
    // The page's own modules, as the page runs them, on the keydowns' fields.
    const fromEvents = EACH_KIND.map((init) => fromEvent({ getModifierState: () => false, ...init }));
    const keys = [...fromEvents.map((result) => result?.key), ...fromText("a\n\t")];
    const named = keys.map((key) => key?.name);
    const kept = decode(encode(programNames.map((name) => ({ name, ch: 65 })))).map((key) => key.name);
    assert.ok(programNames.length > 20, programNames.join(" "));
    for (const [i, name] of named.entries()) {
      assert.ok(programNames.includes(name), `${JSON.stringify(EACH_KIND[i] ?? "text")}: ${name}`);
    }
    assert.deepEqual(
      [...new Set(named)].sort(),
      [...programNames].sort(),
      "every key of the program is named",
    );
    assert.deepEqual(kept, programNames, "the kept game's list holds every key");
  });
});
