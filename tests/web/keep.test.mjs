// The game kept in the browser: a reload goes on where the player was, "Neu
// beginnen" starts anew (asking first when there is a game to lose), a
// stored game that cannot go on is dropped with a notice, storage that
// throws says so once and the link still carries the game, one game is
// shared by every tab, a link carries a position into another browser and
// asks before it replaces a game there (a question that takes the
// keyboard), and the saved story is the native transcript.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import {
  firstPaint,
  INTRODUCTION,
  isShown,
  nativeLauncher,
  nativePlay,
  openPage,
  pasteKeys,
  positionOf,
  pressForFrame,
  pressKey,
  reload,
  screenOf,
  start,
  startGame,
  state,
  storedGame,
  tabIntoPage,
  toTitleMenu,
  waitFrames,
} from "./browser.mjs";

const STORAGE_KEY = "brimholt.game";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

// Opens a link in the page's own tab: a new fragment alone loads the page again.
async function openLink(page, link) {
  await Promise.all([page.waitForEvent("load"), page.goto(link)]);
}

// The places where a player may leave the page, each reached on a fresh page.
const short = () => nativePlay("short", true).keys;
const places = [
  {
    name: "the title menu, an answer half typed",
    async reach(page) {
      await toTitleMenu(page);
      await pressForFrame(page, "4");
    },
  },
  {
    name: "a key wait in the game",
    async reach(page) {
      await startGame(page);
      for (const key of short().slice(0, 9)) await pressForFrame(page, key);
    },
  },
  {
    name: "an answer in insert mode, the cursor moved back",
    async reach(page) {
      await startGame(page);
      const keys = short();
      const answer = keys.indexOf("S");
      for (const key of [...keys.slice(0, answer), "S", "-", "S", "t", "Home", "Insert", "ArrowRight"]) {
        await pressForFrame(page, key);
      }
    },
  },
  {
    name: "the report after a break",
    async reach(page) {
      await toTitleMenu(page);
      await pressForFrame(page, "x");
      await pressForFrame(page, "Control+c");
    },
  },
  {
    name: "umlauts, an editing key and a function key in an answer",
    async reach(page) {
      await toTitleMenu(page);
      for (const key of ["ä", "ß", "Backspace", "Ü", "F3", "Tab", "Control+a"]) {
        if (key.length === 1 && key > "~") await pressKey(page, key);
        else await pressForFrame(page, key);
      }
      await page.waitForFunction(() => window.brimholt.state().keysRead >= 7);
    },
  },
];

describe("a reload goes on where the player was", () => {
  for (const { name, reach } of places) {
    test(`the same screen after the reload: ${name}`, async () => {
      const page = await openPage(session);
      await reach(page);
      const before = await positionOf(page);
      const keysRead = (await state(page)).keysRead;
      assert.ok(keysRead > 0);
      await reload(page);
      assert.deepEqual(await positionOf(page), before);
      const after = await state(page);
      assert.deepEqual(
        [after.keysReplayed, after.keysRead, after.resumed],
        [keysRead, 0, true],
        "every key replayed",
      );
      assert.ok(await isShown(page, "resumed"));
      assert.equal(await page.textContent("#resumed-text"), "Weitergespielt, wo du aufgehört hast.");
      assert.equal(await page.evaluate(() => document.getElementById("log").getAttribute("aria-busy")), null);
      assert.ok((await page.evaluate(() => window.brimholt.log())).length > 0, "the log holds the story");
      assert.equal(
        await page.evaluate(() => document.activeElement.id),
        "keys",
        "the screen has the keyboard",
      );
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("the game goes on after the reload frame by frame as the game in-process, and on a phone", async () => {
    const page = await openPage(session, {
      viewport: { width: 390, height: 844 },
      isMobile: true,
      hasTouch: true,
      deviceScaleFactor: 3,
    });
    const native = nativePlay("short");
    let frame = await startGame(page);
    const half = 14;
    for (const key of native.keys.slice(0, half)) {
      await page.keyboard.press(key);
      await waitFrames(page, ++frame);
    }
    await reload(page);
    assert.ok(await isShown(page, "resumed"), "the notice shows on the phone");
    frame = (await state(page)).frames;
    for (let i = half; i < native.keys.length; ++i) {
      const shown = await positionOf(page);
      assert.equal(shown.cells, native.frames[i].cells, `frame ${i}`);
      assert.deepEqual(
        [shown.cursor.row, shown.cursor.column, shown.cursor.shape],
        [native.frames[i].row, Math.min(native.frames[i].column, 80), native.frames[i].cursor],
      );
      await page.keyboard.press(native.keys[i]);
      await waitFrames(page, ++frame);
      if (i === half)
        assert.ok(!(await isShown(page, "resumed")), "the notice goes once the player plays on");
    }
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    assert.equal((await state(page)).lastStatus, 0);
    await page.context().close();
  });

  test("the long way's keys, pasted, come back after a reload, and are small to keep and to link", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    const keys = nativePlay("long", true).keys;
    await pasteKeys(page, ["1", "Enter", ...keys.slice(0, -1)]); // the game still waits for its last key
    const before = await positionOf(page);
    const kept = await storedGame(page);
    assert.ok(Buffer.byteLength(kept) < 2048, `${Buffer.byteLength(kept)} bytes kept`);
    const link = await page.getAttribute("#link", "href");
    assert.ok(link.length <= 1000, `a link of ${link.length} characters`);
    await reload(page);
    assert.deepEqual(await positionOf(page), before);
    assert.equal((await state(page)).resumed, true);
    await page.keyboard.press("Space");
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    await page.context().close();
  });
});

describe("Neu beginnen", () => {
  // Tab until the control `id` has the focus.
  async function tabTo(page, id) {
    for (let i = 0; i < 12; ++i) {
      await page.keyboard.press("Tab");
      if (await page.evaluate((want) => document.activeElement.id === want, id)) return;
    }
    throw new Error(`Tab never reached #${id}`);
  }

  test("asks before it forgets a game, and starts the launcher from its introduction, by mouse and by keyboard", async () => {
    for (const press of ["mouse", "keyboard"]) {
      const page = await openPage(session);
      await startGame(page);
      for (const key of short().slice(0, 5)) await pressForFrame(page, key);
      await reload(page);
      const played = await positionOf(page);
      assert.doesNotMatch(played.row1, INTRODUCTION);
      const game = await storedGame(page);
      const { frames } = await state(page);
      if (press === "mouse") {
        await page.click("#start-anew");
        assert.equal(
          await page.evaluate(() => document.activeElement.id),
          "confirm-anew-no",
          "keeping is the default",
        );
        await page.click("#confirm-anew-no");
        assert.deepEqual(await positionOf(page), played, "the game plays on");
        assert.equal(await storedGame(page), game);
        await page.click("#start-anew");
        await page.click("#confirm-anew-yes");
      } else {
        // The screen gives up the keyboard (F6 leaves it for the address bar); Tab reaches the button.
        await page.evaluate(() => document.getElementById("keys").blur());
        await tabTo(page, "start-anew");
        assert.equal(await page.evaluate(() => document.activeElement.textContent), "Neu beginnen");
        await page.keyboard.press("Enter");
        await page.keyboard.press("Escape");
        assert.ok(!(await isShown(page, "confirm-anew")), "Escape keeps the game");
        assert.equal(await storedGame(page), game);
        await page.evaluate(() => document.getElementById("keys").blur());
        await tabTo(page, "start-anew");
        await page.keyboard.press("Enter");
        await page.keyboard.press("Shift+Tab");
        await page.keyboard.press("Enter");
      }
      await waitFrames(page, frames + 1);
      assert.match((await positionOf(page)).row1, INTRODUCTION, press);
      assert.equal(await storedGame(page), null, "the game is forgotten");
      assert.ok(!(await isShown(page, "resumed")));
      assert.ok(await isShown(page, "start-anew"), "still there while the program runs");
      assert.equal(
        await page.evaluate(() => document.activeElement.id),
        "keys",
        "the screen has the keyboard again",
      );
      assert.equal(
        await page.evaluate(() => window.brimholt.story()).then((story) => story.includes("? 1")),
        false,
        "the story begins anew",
      );
      await pressForFrame(page, "Space");
      assert.ok(await storedGame(page), "the new game is kept");
      // A game of a few keys is forgotten without a question.
      await page.click("#start-anew");
      await page.waitForFunction(() => window.brimholt.state().waiting);
      assert.ok(!(await isShown(page, "confirm-anew")));
      assert.equal(await storedGame(page), null);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
  });
});

describe("a kept game that cannot go on", () => {
  // A game as a page keeps it at the title menu with "4" typed, and its build.
  async function keptAtTitleMenu() {
    const page = await openPage(session);
    await toTitleMenu(page);
    await pressForFrame(page, "4");
    const kept = JSON.parse(await storedGame(page));
    await page.context().close();
    return kept;
  }
  const BROKEN = "Dein gespeichertes Spiel war beschädigt und ist verworfen; das Spiel beginnt neu.";
  const OTHER_BUILD =
    "Dein gespeichertes Spiel stammt aus einer anderen Fassung des Spiels und ließ sich " +
    "nicht fortsetzen; das Spiel beginnt neu.";
  const otherCheck = (game) => `1${game[1] === "0" ? "1" : "0"}${game.slice(2)}`;
  const cases = [
    { name: "not JSON", value: () => "{kaputt", says: BROKEN },
    {
      name: "a form of its own",
      value: (kept) => JSON.stringify({ ...kept, game: `2${kept.game.slice(1)}` }),
      says: BROKEN,
    },
    {
      name: "no key list",
      value: (kept) => JSON.stringify({ ...kept, game: `${kept.game.slice(0, 8)}ab!c` }),
      says: BROKEN,
    },
    {
      name: "a character's code cut off",
      value: (kept) => JSON.stringify({ ...kept, game: `${kept.game}.c3e` }),
      says: BROKEN,
    },
    {
      name: "keys that lead elsewhere, from this build",
      value: (kept) => JSON.stringify({ ...kept, game: otherCheck(kept.game) }),
      says: BROKEN,
    },
    {
      name: "keys that lead elsewhere, from another build",
      value: (kept) => JSON.stringify({ build: "0123456789ab", game: otherCheck(kept.game) }),
      says: OTHER_BUILD,
    },
    {
      name: "keys that end the program before they are all read",
      value: (kept) => JSON.stringify({ ...kept, game: `${kept.game.slice(0, -1)}6_----abc` }),
      says: BROKEN,
    },
  ];
  for (const { name, value, says } of cases) {
    test(`is dropped with a notice, and the game begins anew: ${name}`, async () => {
      const kept = await keptAtTitleMenu();
      const page = await openPage(session);
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [STORAGE_KEY, value(kept)]);
      await reload(page);
      assert.match((await positionOf(page)).row1, INTRODUCTION);
      assert.equal(await page.textContent("#dropped"), says);
      assert.ok(await isShown(page, "dropped"));
      assert.ok(!(await isShown(page, "resumed")));
      assert.equal(await storedGame(page), null, "dropped from storage");
      assert.equal((await state(page)).programsEnded, 0, "the player saw no end");
      const log = await page.evaluate(() => window.brimholt.log());
      assert.ok(!log.some((line) => line.includes("Feigling")), "nothing of the dropped game in the log");
      await pressForFrame(page, "Space");
      assert.ok(!(await isShown(page, "dropped")), "the notice goes once the player plays on");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("a game kept by another build goes on where its keys still lead to the same screen", async () => {
    const kept = await keptAtTitleMenu();
    const page = await openPage(session);
    await page.evaluate(
      ([key, text]) => localStorage.setItem(key, text),
      [STORAGE_KEY, JSON.stringify({ ...kept, build: "0123456789ab" })],
    );
    await reload(page);
    assert.equal((await state(page)).resumed, true);
    assert.match((await positionOf(page)).row1, /Der Schluchtretter/);
    assert.equal(JSON.parse(await storedGame(page)).build, kept.build, "kept again under this build");
    await page.context().close();
  });
});

describe("storage that throws", () => {
  const storages = [
    {
      name: "forbidden (its getter throws)",
      init: () => {
        Object.defineProperty(window, "localStorage", {
          get() {
            throw new DOMException("denied", "SecurityError");
          },
        });
      },
    },
    {
      name: "full (nothing can be stored)",
      init: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException("full", "QuotaExceededError");
        };
      },
    },
    {
      name: "broken (every call throws)",
      init: () => {
        for (const method of ["getItem", "setItem", "removeItem"]) {
          Storage.prototype[method] = () => {
            throw new Error("no storage");
          };
        }
      },
    },
  ];
  for (const { name, init } of storages) {
    test(`says once that the game is not kept, the link still carries it, and the game plays on: ${name}`, async () => {
      const context = await session.browser.newContext({ viewport: { width: 1440, height: 880 } });
      await context.addInitScript(init);
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (error) => page.errors.push(error.message));
      await page.goto(session.url);
      await firstPaint(page);
      await pressForFrame(page, "Space");
      assert.ok(await isShown(page, "dropped"), "said at the first wait that would keep the game");
      assert.match(await page.textContent("#dropped"), /bewahrt dein Spiel in diesem Besuch nicht auf/);
      await startGame(page);
      for (const key of short().slice(0, 5)) await pressForFrame(page, key);
      assert.ok(!(await isShown(page, "dropped")), "said once");
      const here = await positionOf(page);
      const other = await session.browser.newContext({ viewport: { width: 1440, height: 880 } });
      const opened = await other.newPage();
      await opened.goto(await page.getAttribute("#link", "href"));
      await firstPaint(opened);
      assert.deepEqual(await positionOf(opened), here, "the link leads here");
      await other.close();
      await reload(page);
      assert.match((await positionOf(page)).row1, INTRODUCTION);
      assert.equal((await state(page)).resumed, false);
      await startGame(page);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});

describe("one game across tabs", () => {
  test("a tab behind the kept game goes on from it before it reads a key of its own", async () => {
    const context = await session.browser.newContext({ viewport: { width: 1440, height: 880 } });
    const tabA = await context.newPage();
    tabA.errors = [];
    tabA.on("pageerror", (error) => tabA.errors.push(error.message));
    await tabA.goto(session.url);
    await firstPaint(tabA);
    await startGame(tabA);
    await pressForFrame(tabA, "b"); // "? b"

    const tabB = await context.newPage();
    await tabB.goto(session.url);
    await firstPaint(tabB);
    assert.deepEqual(await positionOf(tabB), await positionOf(tabA), "B goes on from A's game");
    await pressForFrame(tabB, "Enter");
    const keys = short();
    const next = keys.indexOf("b") + 2;
    for (const key of keys.slice(next, next + 24)) await pressForFrame(tabB, key);
    const progress = await positionOf(tabB);
    const kept = JSON.parse(await storedGame(tabB));
    await tabB.close();

    await tabA.waitForFunction(
      () => window.brimholt.state().waiting && !document.getElementById("resumed").hidden,
    );
    assert.equal(
      await tabA.textContent("#resumed-text"),
      "In einem anderen Fenster weitergespielt; das Spiel geht hier an dessen Stelle weiter.",
    );
    assert.deepEqual(await positionOf(tabA), progress, "A shows B's progress");
    await pressForFrame(tabA, keys[next + 24]);
    const after = JSON.parse(await storedGame(tabA));
    assert.ok(after.game.slice(8).startsWith(kept.game.slice(8)), "A's key goes on from B's game");
    assert.equal(after.game.length - kept.game.length, 1);

    const visit = await context.newPage();
    await visit.goto(session.url);
    await firstPaint(visit);
    assert.deepEqual(
      await positionOf(visit),
      await positionOf(tabA),
      "the next visit has both tabs' progress",
    );
    assert.deepEqual(tabA.errors, []);
    await context.close();
  });
});

describe("the question whether a link replaces the player's game", () => {
  test("takes the keyboard: no key reaches a game, Enter and Escape keep the player's own", async () => {
    const linked = await openPage(session);
    await startGame(linked);
    const link = await linked.getAttribute("#link", "href");
    await linked.context().close();
    for (const answerKey of ["Enter", "Escape"]) {
      const page = await openPage(session);
      await toTitleMenu(page);
      await pressForFrame(page, "5");
      const own = await positionOf(page);
      const ownGame = await storedGame(page);
      await openLink(page, link);
      await page.waitForSelector("#replace", { state: "visible" });
      await page.mouse.click(40, 40); // the black area over the screen
      assert.equal(
        await page.evaluate(() => document.activeElement.id),
        "keep-own",
        "the focus stays on the question",
      );
      await page.keyboard.type("x1");
      await page.evaluate(() => {
        const data = new DataTransfer();
        data.setData("text/plain", "ab\n");
        document.activeElement.dispatchEvent(
          new ClipboardEvent("paste", { clipboardData: data, bubbles: true }),
        );
      });
      assert.ok(await isShown(page, "replace"), "letters answer nothing");
      await page.keyboard.press(answerKey);
      await firstPaint(page);
      await page.waitForFunction(() => window.brimholt.state().waiting);
      await page.waitForTimeout(100);
      assert.ok(!(await isShown(page, "replace")));
      assert.deepEqual(await positionOf(page), own, `${answerKey}: the own game, nothing typed into it`);
      assert.equal((await state(page)).keysRead, 0);
      assert.equal(await storedGame(page), ownGame);
      assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
      await page.context().close();
    }
  });
});

describe("a link to this place in the game", () => {
  // A page played to an answer half typed, S-St of S-Stein.
  async function playedPage(context) {
    const page = await openPage(session, context);
    await startGame(page);
    const keys = short();
    for (const key of [...keys.slice(0, keys.indexOf("S")), "S", "-", "S", "t"])
      await pressForFrame(page, key);
    return page;
  }
  const linkOf = (page) => page.getAttribute("#link", "href");
  // A link opened in the tab that shows the page: the fragment alone changes,
  // and the page loads again for it.
  test("opens the same screen in a fresh browser, in a fragment that no server sees", async () => {
    const page = await playedPage();
    const link = await linkOf(page);
    assert.ok(link.startsWith(`${session.url}#1`), link);
    assert.ok(link.length <= 1000);
    assert.match(new URL(link).hash, /^#[A-Za-z0-9._~-]+$/, "URL-safe");
    const fragment = new URL(link).hash.slice(1);
    const seen = [];
    const note = (request) => seen.push(request.url);
    session.server.on("request", note);
    const other = await session.browser.newContext({ viewport: { width: 1440, height: 880 } });
    const opened = await other.newPage();
    await opened.goto(link);
    await firstPaint(opened);
    session.server.off("request", note);
    assert.ok(seen.length > 0 && seen.every((url) => !url.includes(fragment)), seen.join(" "));
    assert.deepEqual(await positionOf(opened), await positionOf(page));
    assert.equal(await opened.textContent("#resumed-text"), "Das Spiel geht an der Stelle des Links weiter.");
    assert.equal(new URL(opened.url()).hash, "", "the address is the page's again");
    await reload(opened);
    assert.deepEqual(await positionOf(opened), await positionOf(page), "kept as the player's own game");
    await other.close();
    await page.context().close();
  });

  test("asks before it replaces a game of the browser's own, and keeps it when told so", async () => {
    const linked = await playedPage();
    const link = await linkOf(linked);
    const linkedPosition = await positionOf(linked);
    for (const answer of ["keep-own", "replace-own"]) {
      const page = await openPage(session);
      await toTitleMenu(page);
      await pressForFrame(page, "5");
      const own = await positionOf(page);
      const ownGame = await storedGame(page);
      await openLink(page, link);
      await page.waitForSelector("#replace", { state: "visible" });
      assert.equal(
        await page.textContent("#replace-question"),
        "Der Link zeigt eine Stelle in einem anderen Spiel als deinem.\nDein eigenes Spiel ersetzen?",
      );
      assert.equal(
        await page.evaluate(() => document.activeElement.id),
        "keep-own",
        "keeping is the default",
      );
      assert.ok(!(await isShown(page, "load-status")));
      assert.ok(await isShown(page, "size"), "the size choice is there while the question shows");
      if (answer === "keep-own") await page.keyboard.press("Enter");
      else await page.click("#replace-own");
      await firstPaint(page);
      assert.ok(!(await isShown(page, "replace")));
      if (answer === "keep-own") {
        assert.deepEqual(await positionOf(page), own);
        assert.equal(await storedGame(page), ownGame);
      } else {
        assert.deepEqual(await positionOf(page), linkedPosition);
        assert.notEqual(await storedGame(page), ownGame);
      }
      assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
      assert.deepEqual(page.errors, []);
      await page.context().close();
    }
    await linked.context().close();
  });

  test("asks nothing when the link is the browser's own game", async () => {
    const page = await playedPage();
    const before = await positionOf(page);
    await openLink(page, await linkOf(page));
    await firstPaint(page);
    assert.ok(!(await isShown(page, "replace")));
    assert.deepEqual(await positionOf(page), before);
    await page.context().close();
  });

  test("a damaged link says so, and the browser's own game goes on", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    await pressForFrame(page, "5");
    const own = await positionOf(page);
    await openLink(page, `${session.url}#1abcdefgxyz!`);
    await firstPaint(page);
    assert.equal(
      await page.textContent("#dropped"),
      "Der Link ist beschädigt und zeigt keine Stelle im Spiel.",
    );
    assert.deepEqual(await positionOf(page), own);
    await page.context().close();
  });

  // A click copies the link where the clipboard may be written; where not,
  // the link stands in a field, selected, to be copied by hand.
  const clipboards = [
    { name: "allowed", permissions: ["clipboard-read", "clipboard-write"], notice: "copied" },
    { name: "refused", permissions: [], notice: "copy-failed" },
  ];
  for (const { name, permissions, notice } of clipboards) {
    test(`a click on the link copies it, the clipboard ${name}`, async () => {
      const page = await playedPage({ viewport: { width: 1440, height: 880 }, permissions });
      if (!permissions.length) {
        await page.evaluate(() => {
          navigator.clipboard.writeText = () =>
            Promise.reject(new DOMException("refused", "NotAllowedError"));
        });
      }
      const link = await linkOf(page);
      await page.click("#link");
      await page.waitForSelector(`#${notice}`, { state: "visible" });
      assert.equal(page.url(), session.url, "the page stays");
      if (notice === "copied") {
        assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
      } else {
        assert.equal(await page.inputValue("#copy-field"), link);
        assert.equal(await page.evaluate(() => document.activeElement.id), "copy-field");
        assert.deepEqual(
          await page.evaluate(() => {
            const field = document.activeElement;
            return [field.selectionStart, field.selectionEnd];
          }),
          [0, link.length],
          "selected",
        );
        assert.match(await page.textContent("#copy-failed"), /Kopiere den Link zu dieser Stelle/);
      }
      await page.context().close();
    });
  }
});

describe("the story as a file", () => {
  // The native launcher's transcript of the same keys: a line for each key
  // wait and one for each answer.
  function nativeTranscript(steps) {
    let input = "";
    let answer = "";
    for (const { key, keyWait } of steps) {
      if (keyWait) input += "\n";
      else if (key === "Enter") [input, answer] = [`${input}${answer}\n`, ""];
      else answer += key === "Space" ? " " : key;
    }
    return execFileSync(nativeLauncher, { input: input + "\n".repeat(200) });
  }

  test("the short way, with a reload on the way, is saved as the native transcript of its keys", async () => {
    const page = await openPage(session);
    const steps = [];
    const press = async (key) => {
      steps.push({ key, keyWait: (await screenOf(page)).cursor.shape === 0 });
      await pressForFrame(page, key);
    };
    while (!(await screenOf(page)).row(1).includes("Der Schluchtretter")) await press("Space");
    steps.push({ key: "1", keyWait: false }, { key: "Enter", keyWait: false });
    await startGame(page); // the title menu's 1 and Enter
    const keys = short();
    for (const key of keys.slice(0, 20)) await press(key);
    await reload(page);
    for (const key of keys.slice(20)) await press(key);
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);

    const download = page.waitForEvent("download");
    await page.click("#save-story");
    const file = await download;
    assert.equal(file.suggestedFilename(), "brimholt-mitschrift.txt");
    const saved = readFileSync(await file.path());
    const native = nativeTranscript(steps);
    assert.ok(saved.includes(Buffer.from("PRÄSENTIERE", "utf8")), "UTF-8");
    assert.equal(saved.toString(), native.toString());
    assert.deepEqual(saved, native);
    await page.context().close();
  });

  test("the story so far ends with the open question, and Tab reaches its link", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    await pressForFrame(page, "4");
    const story = await page.evaluate(() => window.brimholt.story());
    assert.match(story, /6> Raus hier!\n\n\? $/, "the ask's line as it stands, the answer not yet in");
    await tabIntoPage(page);
    const labels = [await page.evaluate(() => document.activeElement.textContent.trim().split("\n")[0])];
    while (labels.at(-1) !== "Mitschrift speichern" && labels.length < 12) {
      await page.keyboard.press("Tab");
      labels.push(await page.evaluate(() => document.activeElement.textContent.trim().split("\n")[0]));
    }
    assert.deepEqual(labels.slice(-2), ["Link zu dieser Stelle", "Mitschrift speichern"]);
    const download = page.waitForEvent("download");
    await page.keyboard.press("Enter");
    const saved = readFileSync(await (await download).path()).toString();
    assert.equal(saved, story);
    await page.context().close();
  });
});
