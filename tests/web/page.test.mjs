// The page in Debian's Chromium, played through the keyboard as a player
// plays it: the launcher and the game, the screen's pixels, the editing keys,
// Break and starting again.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, describe, test } from "node:test";
import { ANSWER_CASES, editAnswers } from "./answer-line.mjs";
import {
  cellColours,
  nativeGame,
  nativePlay,
  openPage,
  pressForFrame,
  pressKey,
  screenOf,
  screenPixels,
  start,
  startGame,
  state,
  toTitleMenu,
  waitFrames,
} from "./browser.mjs";

const SCALE = 2; // the screen at 1440 x 880 is drawn at twice its size
const BROWN = "#aa5500";
const MAGENTA = "#aa00aa";
const BLACK = "#000000";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

// The game's transcript on the same keys, from the built native game: a line
// for each key wait and one for each answer.
function nativeTranscript(native) {
  let input = "";
  let answer = "";
  native.keys.forEach((key, i) => {
    if (native.frames[i].cursor === 0) input += "\n";
    else if (key === "Enter") [input, answer] = [`${input + answer}\n`, ""];
    else answer += key === "Space" ? " " : key;
  });
  const story = execFileSync(nativeGame, { input: input + "\n".repeat(200) }).toString();
  return story.split("\n").slice(0, -1);
}

// What a screen reader hears of a line: not an empty one, nor a row of
// decoration (one character repeated, or box drawing), which has no letter.
function readOut(line) {
  const text = line.replaceAll(" ", "");
  if (text === "") return false;
  if (/[\p{L}\p{N}]/u.test(text)) return true;
  const boxes = /^[\u2500-\u25FF]+$/u.test(text);
  const repeated = text.length > 1 && [...text].every((ch) => ch === text[0]);
  return !(boxes || repeated);
}

function hexCells(cells) {
  return Buffer.from(cells).toString("hex");
}

// The first row and column where two frames' cells differ.
function firstDifference(expected, actual) {
  for (let i = 0; i < expected.length; i += 4) {
    if (expected.slice(i, i + 4) !== actual.slice(i, i + 4)) {
      const cell = i / 4;
      return (
        `row ${Math.floor(cell / 80) + 1}, column ${(cell % 80) + 1}: ` +
        `expected ${expected.slice(i, i + 4)}, shown ${actual.slice(i, i + 4)}`
      );
    }
  }
  return "none";
}

// Screenshots until `test` passes on one (the cursor and blinking are timed).
// The pauses between them vary, so that screenshots which take about half a
// blink period each (on a busy machine) do not keep meeting the same phase.
async function screenshotUntil(page, test, tries = 20) {
  for (let i = 0; i < tries; ++i) {
    const pixels = await screenPixels(page);
    if (test(pixels)) return pixels;
    await page.waitForTimeout(40 + 73 * (i % 4));
  }
  return null;
}

describe("launcher and game", () => {
  test("the introduction leads to the title menu and 1 to the game's first screen", async () => {
    const page = await openPage(session);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "de");
    assert.equal(await page.title(), "Brimholt");
    assert.equal(await page.evaluate(() => document.activeElement.id), "keys", "the screen's text field");
    const intro = await screenOf(page);
    assert.match(intro.row(1), /ICH PRÄSENTIERE VOLLER STOLZ:/);
    assert.equal(intro.cursor.shape, 0, "the cursor is hidden at a key wait");
    const waitingFor = () => page.evaluate(() => window.brimholt.waitStatus());
    assert.equal(await waitingFor(), "Weiter mit einer Taste");

    await toTitleMenu(page);
    const menu = await screenOf(page);
    assert.match(menu.row(6), /^1> Werde ein Held!/);
    assert.equal(await waitingFor(), "Eingabe");
    assert.equal(await page.getAttribute("#wait-status", "role"), "status");
    const native = nativePlay("short");
    const frame = await startGame(page);
    assert.equal((await state(page)).frames, frame);
    const first = await screenOf(page);
    assert.equal(firstDifference(native.frames[0].cells, hexCells(first.cells)), "none");
    const log = await page.evaluate(() => window.brimholt.log());
    assert.ok(
      log.some((line) => line.includes("ICH PRÄSENTIERE VOLLER STOLZ:")),
      "the live region",
    );
    assert.ok(log.includes("? 1"), "the answer after its prompt in the live region");
    assert.ok(!log.some((line) => line.includes("Farbdarstellung")), "nothing in black on black");
    assert.ok(!log.some((line) => line.trim() === "" || /^[~ ]+$/.test(line)), "no empty or ~~~ lines");
    assert.deepEqual(page.errors, []);
  });

  test("the short way shows every frame as the game in-process shows it", async () => {
    const page = await openPage(session);
    const native = nativePlay("short");
    let frame = await startGame(page);
    for (let i = 0; i < native.keys.length; ++i) {
      const expected = native.frames[i];
      const shown = await screenOf(page);
      assert.equal(firstDifference(expected.cells, hexCells(shown.cells)), "none", `frame ${i}`);
      assert.deepEqual(
        [shown.cursor.row, shown.cursor.column, shown.cursor.shape],
        [expected.row, Math.min(expected.column, 80), expected.cursor],
        `frame ${i}`,
      );
      await page.keyboard.press(native.keys[i]);
      await waitFrames(page, ++frame);
    }
    const last = await screenOf(page);
    assert.equal(firstDifference(native.frames.at(-1).cells, hexCells(last.cells)), "none");
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    const log = await page.evaluate(() => window.brimholt.log());
    const game = log.slice(log.lastIndexOf("? 1") + 1, log.length - 1); // the end bar's line last
    assert.ok(game.includes("                                    Ende"), "the story's last word");
    assert.deepEqual(game, nativeTranscript(native).filter(readOut), "the log reads as the transcript");
    assert.equal((await state(page)).lastStatus, 0);
    assert.ok(await page.locator("#ended").isVisible(), "the offer to start again");
    assert.equal(hexCells((await screenOf(page)).cells), hexCells(last.cells), "the last screen stays");
  });
});

describe("the screen's pixels", () => {
  test("brown, the invisible row, the highlight, blinking and the two cursors", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    const menu = await screenOf(page);
    const pixels = await screenPixels(page);
    assert.equal(pixels.width, 720 * SCALE);
    assert.equal(pixels.height, 400 * SCALE);

    // "1> ..." in brown on black: only those two colours.
    assert.equal(menu.attr(6, 1), 0x06);
    assert.deepEqual([...cellColours(pixels, 6, 1, SCALE).keys()].sort(), [BLACK, BROWN].sort());
    // Row 5 holds a text in 0 on 0: nothing of it shows.
    assert.notEqual(menu.row(5), "");
    for (let column = 1; column <= 80; ++column) {
      assert.deepEqual([...cellColours(pixels, 5, column, SCALE).keys()], [BLACK], `column ${column}`);
    }

    // The underline of an answer in overwrite mode, then the half-height block in insert mode.
    const { row, column } = menu.cursor;
    const underline = await screenshotUntil(
      page,
      (p) =>
        cellColours(p, row, column, SCALE, [13, 15]).size === 1 &&
        !cellColours(p, row, column, SCALE, [13, 15]).has(BLACK),
    );
    assert.ok(underline, "the underline cursor shows");
    assert.deepEqual([...cellColours(underline, row, column, SCALE, [0, 13]).keys()], [BLACK]);
    assert.deepEqual([...cellColours(underline, row, column, SCALE, [15, 16]).keys()], [BLACK]);
    await pressForFrame(page, "Insert");
    assert.equal((await screenOf(page)).cursor.shape, 2);
    const block = await screenshotUntil(page, (p) => !cellColours(p, row, column, SCALE, [8, 16]).has(BLACK));
    assert.ok(block, "the block cursor fills the lower half of the cell");
    assert.deepEqual(
      [...cellColours(block, row, column, SCALE, [0, 8]).keys()],
      [BLACK],
      "and leaves the upper half",
    );
    const hidden = await screenshotUntil(
      page,
      (p) => cellColours(p, row, column, SCALE).size === 1 && cellColours(p, row, column, SCALE).has(BLACK),
    );
    assert.ok(hidden, "the cursor blinks");

    // In the game: a blinking banner, and the map's name highlighted in 11 on 5.
    await startGame(page);
    const keys = nativePlay("long", true).keys;
    for (let i = 0; i < 22; ++i) {
      await pressForFrame(page, keys[i]);
      const shown = await screenOf(page);
      if (i === 7) {
        // A character of the blinking banner shows, then is gone.
        let column = 1;
        while (column < 80 && shown.text(5, column, 1) === " ") ++column;
        assert.ok(shown.attr(5, column) & 0x80, "the banner blinks");
        const on = await screenshotUntil(page, (p) => cellColours(p, 5, column, SCALE).size > 1);
        const off = await screenshotUntil(page, (p) => cellColours(p, 5, column, SCALE).size === 1);
        assert.ok(on && off, "the blinking cell changes between screenshots");
      }
    }
    const map = await screenOf(page);
    assert.equal(map.text(4, 29, 5), "Karte");
    assert.equal(map.attr(4, 29), 0x5b);
    const mapPixels = await screenPixels(page);
    const colours = cellColours(mapPixels, 4, 29, SCALE);
    assert.ok(colours.has(MAGENTA) && colours.has("#55ffff"), [...colours.keys()].join(" "));
    assert.deepEqual(page.errors, []);
  });
});

describe("box drawing", () => {
  test("the lines of Draco's box join across cells", async () => {
    const page = await openPage(session);
    await startGame(page);
    const keys = nativePlay("short", true).keys;
    const answerJ = keys.indexOf("J");
    for (const key of [...keys.slice(0, answerJ), "W", "Enter"]) await pressForFrame(page, key);
    const box = await screenOf(page);
    assert.equal(box.text(3, 1, 3), "╔══");
    let last = 2;
    while (box.text(3, last + 1, 1) === "═") ++last;
    const pixels = await screenPixels(page);
    // Some pixel row of the box's top runs unbroken from its second cell to its last ═.
    let joined = false;
    for (let y = 2 * 16 * SCALE; y < 3 * 16 * SCALE && !joined; ++y) {
      joined = true;
      for (let x = 9 * SCALE; x < last * 9 * SCALE && joined; ++x) {
        joined = pixels.at(x, y).some((v) => v !== 0);
      }
    }
    assert.ok(joined, "the double line has gaps between its cells");
  });
});

describe("the answer line", () => {
  test("the editing keys, one case after the other", async () => {
    const page = await openPage(session);
    await editAnswers(page, ANSWER_CASES);
    assert.deepEqual(page.errors, []);
  });

  test("pasted text comes as typed keys, a line end as Enter", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    const before = (await state(page)).frames;
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData("text/plain", "5\n");
      document
        .getElementById("screen")
        .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
    });
    await waitFrames(page, before + 2);
    await page.waitForFunction(() => window.brimholt.state().keysRead >= 2);
    const shown = await screenOf(page);
    assert.equal(shown.row(1), "IN DEN HAUPTROLLEN:", "the cast screen follows the menu's 5");
    assert.doesNotMatch(shown.row(6), /^1> Werde ein Held!/);
  });
});

describe("the beep", () => {
  test("an overlong paste sounds one tone at a time, the beeps merged into it", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    await pressForFrame(page, "a"); // the player's key lets the page sound
    const before = await state(page);
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData("text/plain", "x".repeat(300));
      document.activeElement.dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true }),
      );
    });
    await page.waitForFunction((n) => window.brimholt.state().keysRead >= n, before.keysRead + 300);
    await page.waitForTimeout(300); // the tone has ended
    const after = await state(page);
    assert.ok(after.beeps - before.beeps > 10, `the answer refused ${after.beeps - before.beeps} keys`);
    assert.ok(after.tones >= 1, "a tone sounded");
    assert.equal(after.tonesAtOnce, 1, "never more than one at once");
    assert.ok(after.tones < 5, `${after.tones} tones for ${after.beeps} beeps`);
  });
});

describe("the end of a program", () => {
  for (const breakKey of ["Control+c", "Control+Pause"]) {
    test(`${breakKey} breaks off, the screen stays, and the page starts again`, async () => {
      const page = await openPage(session);
      await toTitleMenu(page);
      await pressForFrame(page, "a");
      await pressForFrame(page, breakKey);
      const report = await screenOf(page);
      const rows = Array.from({ length: 25 }, (_, r) => report.row(r + 1)).join("\n");
      assert.match(rows, /\*Break\*/);
      const log = await page.evaluate(() => window.brimholt.log());
      assert.ok(log.includes("? a*Break*"), "the typed answer before the break in the log");
      assert.match(rows, /Hit any key to return to system/);
      await page.waitForTimeout(600); // the pause before the report takes its key
      await page.keyboard.press("Space");
      await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
      assert.equal((await state(page)).lastStatus, 130);
      const last = await screenOf(page);
      assert.match(Array.from({ length: 25 }, (_, r) => last.row(r + 1)).join("\n"), /\*Break\*/);
      assert.ok(await page.locator("#ended").isVisible());

      // Keys now start nothing; the button does, and it has the focus.
      assert.equal(await page.evaluate(() => document.activeElement.id), "restart");
      const { frames, keysRead } = await state(page);
      await page.locator("#keys").press("a");
      await page.waitForTimeout(100);
      const after = await state(page);
      assert.deepEqual([after.frames, after.keysRead], [frames, keysRead]);
      await page.locator("#restart").click();
      await waitFrames(page, frames + 1);
      assert.match((await screenOf(page)).row(1), /ICH PRÄSENTIERE VOLLER STOLZ:/);
      await page.waitForTimeout(100); // the key typed after the end is gone
      assert.equal((await state(page)).keysRead, keysRead);
      assert.ok(!(await page.locator("#ended").isVisible()));
      assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
      assert.deepEqual(page.errors, []);
    });
  }

  test("the launcher's farewell ends the program and its screen stays", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    for (const key of ["6", "Enter", "Space", "Space"]) await pressKey(page, key);
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    assert.equal((await state(page)).lastStatus, 0);
    const last = await screenOf(page);
    assert.match(last.row(1), /^Feigling!/);
    assert.ok(await page.locator("#ended").isVisible());
  });

  test("a tap is the key at a key wait, and at an answer brings the on-screen keyboard", async () => {
    const page = await openPage(session, {
      hasTouch: true,
      isMobile: true,
      viewport: { width: 800, height: 600 },
    });
    const before = (await state(page)).frames;
    await page.tap("#screen"); // the introduction waits for a key
    await waitFrames(page, before + 1);
    assert.equal((await state(page)).keysRead, 1);
    assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
    assert.equal(
      await page.evaluate(() => document.activeElement.inputMode),
      "none",
      "no on-screen keyboard",
    );

    for (let i = 0; i < 40 && (await screenOf(page)).cursor.shape === 0; ++i) await page.tap("#screen");
    const menu = await screenOf(page);
    assert.match(menu.row(6), /^1> Werde ein Held!/, "the taps led to the title menu's answer");
    const { keysRead } = await state(page);
    await page.evaluate(() => {
      window.focused = 0;
      document.getElementById("keys").addEventListener("focus", () => ++window.focused);
    });
    await page.tap("#screen");
    assert.equal(
      await page.evaluate(() => document.activeElement.inputMode),
      "text",
      "the on-screen keyboard",
    );
    assert.equal(
      await page.evaluate(() => window.focused),
      1,
      "the field takes the focus anew, which opens it",
    );
    const frames = (await state(page)).frames;
    await page.keyboard.insertText("x"); // as an on-screen keyboard puts in a letter
    await waitFrames(page, frames + 1);
    assert.equal((await state(page)).keysRead, keysRead + 1, "the tap at the answer is no key");
    assert.equal((await screenOf(page)).text(menu.cursor.row, menu.cursor.column, 1), "x");
    await page.context().close();
  });

  test("the focus hint shows when the screen loses the keyboard", async () => {
    const page = await openPage(session);
    assert.ok(!(await page.locator("#focus-hint").isVisible()));
    await page.evaluate(() => document.getElementById("keys").blur());
    await page.waitForFunction(() => !document.getElementById("focus-hint").hidden);
    await page.locator("#screen").click();
    await page.waitForFunction(() => document.getElementById("focus-hint").hidden);
    assert.equal(await page.evaluate(() => document.activeElement.id), "keys");
  });
});
