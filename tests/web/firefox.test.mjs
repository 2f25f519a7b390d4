// The page in Debian's Firefox, driven over WebDriver BiDi: the cases that
// need nothing of Chromium's own protocol. The screen in the window, the
// launcher and the game frame by frame, the answer line's keys and pasted
// text, a reload that goes on, the link, the story as a file, the page in
// one file from disk, and the served page offline.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { serve } from "../../scripts/serve-static.mjs";
import { ANSWER_CASES, editAnswers } from "./answer-line.mjs";
import {
  assertLaterControlsFit,
  firstPaint,
  laterControlSizes,
  nativeLauncher,
  nativePlay,
  pageFolder,
  positionOf,
  pressForFrame,
  reload,
  screenOf,
  startGame,
  state,
  waitFrames,
} from "./browser.mjs";
import { startFirefox } from "./firefox.mjs";

let firefox;
before(async () => {
  firefox = await startFirefox();
});
after(async () => {
  await firefox.stop();
});

// A fresh page at `url`'s first painted screen, in a context of its own.
async function opened(url = firefox.url, viewport) {
  const { page, close } = await firefox.newPage(viewport);
  page.close = close;
  await page.goto(url);
  await firstPaint(page);
  return page;
}

// A fresh page in the game, played on the short way's keys that `played`
// picks from them.
async function inTheGame(played) {
  const page = await opened();
  await startGame(page);
  const keys = nativePlay("short", true).keys;
  for (const key of played(keys)) await pressForFrame(page, key);
  return { page, keys };
}

// Plays the short way from the game's start, each frame as the game in-process shows it.
async function playShortWay(page) {
  const native = nativePlay("short");
  let frame = await startGame(page);
  for (let i = 0; i < native.keys.length; ++i) {
    assert.equal((await positionOf(page)).cells, native.frames[i].cells, `frame ${i}`);
    await page.keyboard.press(native.keys[i]);
    await waitFrames(page, ++frame);
  }
  assert.equal((await positionOf(page)).cells, native.frames.at(-1).cells);
  await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
  assert.equal((await state(page)).lastStatus, 0);
}

const screenBox = (page) =>
  page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    return {
      left: box.left,
      top: box.top,
      width: box.width,
      height: box.height,
      scale: window.brimholt.scale(),
    };
  });

describe("the page in Firefox", () => {
  test("the screen in the window: whole pixels, every cell in view, fitted again when the window changes; the controls that come after it fit their slots", async () => {
    const page = await opened(firefox.url, { width: 1280, height: 800 });
    const laptop = await screenBox(page);
    assert.deepEqual([laptop.width, laptop.height, laptop.scale], [720, 400, 1]);
    assert.ok(Number.isInteger(laptop.left) && Number.isInteger(laptop.top), JSON.stringify(laptop));
    for (const [viewport, width] of [
      [{ width: 1920, height: 1080 }, 1440],
      [{ width: 640, height: 400 }, null],
    ]) {
      await page.setViewport(viewport);
      await page.waitForFunction((width) => window.innerWidth === width, viewport.width);
      await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
      );
      const box = await screenBox(page);
      if (width) assert.equal(box.width, width, `${viewport.width} x ${viewport.height}`);
      assert.ok(
        box.left >= 0 &&
          box.top >= 0 &&
          box.left + box.width <= viewport.width &&
          box.top + box.height <= viewport.height,
        `${viewport.width} x ${viewport.height}: in view`,
      );
    }
    assertLaterControlsFit(await laterControlSizes(page));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the launcher and the game: the short way frame by frame as the game in-process", async () => {
    const page = await opened();
    assert.equal(await page.evaluate(() => document.activeElement.id), "keys", "the screen has the keyboard");
    assert.match((await screenOf(page)).row(1), /ICH PRÄSENTIERE VOLLER STOLZ:/);
    await playShortWay(page);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // A paste is not tried: a DataTransfer that a script makes carries no
  // text in Firefox.
  test("the answer line's editing keys and umlauts, and text put in as an on-screen keyboard does", async () => {
    const page = await opened();
    await editAnswers(
      page,
      ANSWER_CASES.filter(({ keys }) => !keys.includes("Dead")),
    );
    const { frames } = await state(page);
    await page.keyboard.insertText("5"); // an input event with its text, and no key
    await waitFrames(page, frames + 1);
    await pressForFrame(page, "Enter");
    assert.equal(
      (await screenOf(page)).row(1),
      "IN DEN HAUPTROLLEN:",
      "the cast screen follows the menu's 5",
    );
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a reload goes on where the player was, and the game plays on", async () => {
    const { page, keys } = await inTheGame((keys) => keys.slice(0, 9));
    const before = await positionOf(page);
    const { keysRead } = await state(page);
    await reload(page);
    assert.deepEqual(await positionOf(page), before);
    const after = await state(page);
    assert.deepEqual([after.keysReplayed, after.resumed], [keysRead, true]);
    assert.equal(await page.textContent("#resumed-text"), "Weitergespielt, wo du aufgehört hast.");
    await pressForFrame(page, keys[9]);
    assert.notDeepEqual(await positionOf(page), before);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the link opens the same position in a fresh browser context", async () => {
    const { page } = await inTheGame((keys) => [...keys.slice(0, keys.indexOf("S")), "S", "-", "S", "t"]);
    const link = await page.getAttribute("#link", "href");
    assert.ok(link.startsWith(`${firefox.url}#1`), link);
    const other = await opened(link);
    assert.deepEqual(await positionOf(other), await positionOf(page));
    assert.equal(await other.textContent("#resumed-text"), "Das Spiel geht an der Stelle des Links weiter.");
    await other.close();
    await page.close();
  });

  test("the story as a file is the native launcher's transcript of the same keys, in UTF-8", async () => {
    const page = await opened();
    let input = "";
    while (!(await screenOf(page)).row(1).includes("Der Schluchtretter")) {
      await pressForFrame(page, "Space");
      input += "\n";
    }
    for (const key of ["6", "Enter"]) await page.keyboard.press(key);
    input += "6\n";
    while ((await state(page)).programsEnded === 0) {
      await page.keyboard.press("Space");
      input += "\n";
      await page.waitForTimeout(50);
    }
    // The file that the link saves, in place of the download: the blob that
    // its address names (which the page's policy lets no fetch read).
    const file = await page.evaluate(async () => {
      const link = document.getElementById("save-story");
      const made = new Map();
      const createObjectURL = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        const url = createObjectURL.call(URL, blob);
        made.set(url, blob);
        return url;
      };
      document.addEventListener("click", (event) => event.preventDefault(), { once: true });
      link.click();
      URL.createObjectURL = createObjectURL;
      const bytes = new Uint8Array(await made.get(link.href).arrayBuffer());
      return { name: link.download, bytes: Array.from(bytes) };
    });
    assert.equal(file.name, "brimholt-mitschrift.txt");
    const native = execFileSync(nativeLauncher, { input: input + "\n".repeat(20) });
    assert.ok(native.includes(Buffer.from("PRÄSENTIERE", "utf8")));
    assert.deepEqual(Buffer.from(file.bytes), native);
    await page.close();
  });

  test("the page in one file plays the short way from disk, and goes on after a reload", async () => {
    const page = await opened(pathToFileURL(join(pageFolder, "brimholt.html")).href);
    for (let i = 0; i < 3; ++i) await pressForFrame(page, "Space");
    const before = await positionOf(page);
    await reload(page);
    assert.deepEqual(await positionOf(page), before);
    assert.equal((await state(page)).resumed, true);
    await playShortWay(page);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("after one visit a reload plays with the server gone, where the player was", async () => {
    const server = await serve(pageFolder, 0);
    const page = await opened(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    for (let i = 0; i < 4; ++i) await pressForFrame(page, "Space");
    const before = await positionOf(page);
    server.close();
    server.closeAllConnections();
    await reload(page);
    assert.deepEqual(await positionOf(page), before);
    assert.equal((await state(page)).resumed, true);
    await pressForFrame(page, "Space");
    assert.notDeepEqual(await positionOf(page), before, "and plays on");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
