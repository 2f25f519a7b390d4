// A step back, and the ends that no longer lose the game: "Einen Schritt
// zurück" goes back one wait (a key wait, or a question with its answer
// empty) as a fresh replay of the kept keys would show it, again and again
// back to the introduction; after every end the kept keys stay, a reload
// shows the ended screen with its two choices, and a step back goes on from
// before the end.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  INTRODUCTION,
  isShown,
  nativePlay,
  openPage,
  positionOf,
  pressForFrame,
  pressKey,
  reload,
  screenOf,
  start,
  startGame,
  state,
  storedGame,
  toTitleMenu,
} from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

// Presses a key and waits until the program has read it and waits again.
async function pressAndWait(page, key) {
  const { keysRead } = await state(page);
  await pressKey(page, key);
  await page.waitForFunction((n) => {
    const now = window.brimholt.state();
    return now.keysRead > n && now.waiting;
  }, keysRead);
}

// Steps back with the control `id` and waits for the screen it leads to;
// resolves to the paints that it took.
async function stepBack(page, id = "step-back") {
  const { paints } = await state(page);
  await page.click(`#${id}`);
  await page.waitForFunction((n) => {
    const now = window.brimholt.state();
    return now.paints > n && now.waiting;
  }, paints);
  return (await state(page)).paints - paints;
}

describe("a step back", () => {
  test("goes back wait by wait from the long way's fortieth wait to the introduction", async () => {
    const page = await openPage(session);
    // Every wait's screen as the player reached it: a key wait, or a
    // question as it first stands, before its answer.
    const waits = [await positionOf(page)];
    let previous = waits[0];
    const press = async (key) => {
      await pressAndWait(page, key);
      const now = await positionOf(page);
      if (now.cursor.shape === 0 || previous.cursor.shape === 0 || key === "Enter") waits.push(now);
      previous = now;
    };
    const atTitleMenu = async () => {
      const shown = await screenOf(page);
      return shown.row(1).includes("Der Schluchtretter") && shown.cursor.shape !== 0;
    };
    while (!(await atTitleMenu())) await press("Space");
    const launcherWaits = waits.length;
    for (const key of ["1", "Enter", ...nativePlay("long", true).keys]) {
      if (waits.length >= launcherWaits + 40) break;
      await press(key);
    }
    assert.ok(waits.length > 40, `${waits.length} waits`);
    assert.equal(await page.isDisabled("#step-back"), false);
    for (let at = waits.length - 2; at >= 0; --at) {
      const paints = await stepBack(page);
      assert.equal(paints, 1, `one frame painted for the step back to wait ${at}`);
      assert.deepEqual(await positionOf(page), waits[at], `wait ${at}`);
    }
    assert.match((await screenOf(page)).row(1), INTRODUCTION);
    assert.equal(await page.isDisabled("#step-back"), true, "nothing before the introduction");
    assert.equal(await storedGame(page), null, "the introduction's game holds no keys");
    assert.equal(await page.evaluate(() => document.activeElement.id), "keys", "the screen has the keyboard");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("takes a half typed answer back to its empty question first, and plays on from there", async () => {
    const page = await openPage(session);
    await toTitleMenu(page);
    const question = await positionOf(page);
    const log = await page.evaluate(() => window.brimholt.log());
    for (const key of ["4", "5"]) await pressAndWait(page, key);
    await stepBack(page);
    assert.deepEqual(await positionOf(page), question);
    assert.equal(await page.textContent("#resumed-text"), "Einen Schritt zurückgegangen.");
    assert.deepEqual(
      (await page.evaluate(() => window.brimholt.log())).slice(-3),
      log.slice(-3),
      "the log ends as it did at the question",
    );
    assert.match(await page.evaluate(() => window.brimholt.story()), /6> Raus hier!\n\n\? $/);
    // The kept game is the shorter one: a reload comes back here.
    await reload(page);
    assert.deepEqual(await positionOf(page), question);
    await pressForFrame(page, "1");
    assert.equal((await screenOf(page)).text(question.cursor.row, question.cursor.column, 1), "1");
    await page.context().close();
  });
});

describe("no end loses the game", () => {
  const ends = [
    {
      name: "the game's end",
      status: 0,
      async play(page) {
        await startGame(page);
        for (const key of nativePlay("short", true).keys) await page.keyboard.press(key);
      },
    },
    {
      name: "the launcher's farewell",
      status: 0,
      async play(page) {
        await toTitleMenu(page);
        for (const key of ["6", "Enter", "Space", "Space"]) await page.keyboard.press(key);
      },
    },
    {
      name: "Death's offer refused",
      status: 0,
      async play(page) {
        await startGame(page);
        for (const key of [
          "S",
          "Enter",
          "Space",
          "Space",
          "Space",
          "Space",
          "Space",
          "N",
          "Enter",
          "Space",
          "Space",
        ]) {
          await page.keyboard.press(key);
        }
      },
    },
    {
      name: "a break in an answer and its report's key",
      status: 130,
      async play(page) {
        await toTitleMenu(page);
        await pressForFrame(page, "S");
        await pressForFrame(page, "Control+c");
        await page.waitForTimeout(600); // the pause before the report takes its key
        await page.keyboard.press("Space");
      },
    },
  ];
  for (const { name, status, play } of ends) {
    test(`after ${name}: the ended screen comes back, and a step back goes on before the end`, async () => {
      const page = await openPage(session);
      await play(page);
      await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
      assert.equal((await state(page)).lastStatus, status);
      const end = await positionOf(page);
      const kept = await storedGame(page);
      assert.ok(kept, "the keys stay kept");

      await page.reload();
      await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
      assert.deepEqual(await positionOf(page), end, "the ended screen");
      assert.ok(await isShown(page, "ended"));
      assert.ok((await isShown(page, "step-back-end")) && (await isShown(page, "restart")), "both choices");
      assert.equal(await page.evaluate(() => document.activeElement.id), "restart");
      assert.equal(await storedGame(page), kept);
      assert.ok(
        await page.locator('#help [data-help="ended"]').isVisible(),
        "the help line names the end bar",
      );
      assert.ok(!(await isShown(page, "start-anew")), "the end bar starts anew");

      await stepBack(page, "step-back-end");
      assert.ok(!(await isShown(page, "ended")));
      const back = await screenOf(page);
      if (status === 130) {
        assert.match(back.row(1), /Der Schluchtretter/);
        assert.ok(back.cursor.shape !== 0, "at the question");
        assert.equal(back.text(back.cursor.row, back.cursor.column - 2, 3), "?  ", "its answer empty");
      } else {
        assert.equal(back.cursor.shape, 0, "at the last key wait");
      }
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("Noch einmal starten forgets the ended game", async () => {
    const page = await openPage(session);
    await ends[1].play(page);
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    await page.click("#restart");
    await page.waitForFunction(() => window.brimholt.state().waiting);
    assert.match((await screenOf(page)).row(1), INTRODUCTION);
    assert.equal(await storedGame(page), null, "forgotten");
    await reload(page);
    assert.match((await screenOf(page)).row(1), INTRODUCTION);
    assert.ok(!(await isShown(page, "ended")));
    await page.context().close();
  });

  test("Ctrl+C in an answer, a key and a reload: a step back is at the question with the answer empty", async () => {
    const page = await openPage(session);
    await startGame(page);
    const keys = nativePlay("short", true).keys;
    const item = keys.indexOf("S");
    for (const key of keys.slice(0, item)) await pressAndWait(page, key);
    const question = await positionOf(page);
    await pressForFrame(page, "S");
    await pressForFrame(page, "Control+c");
    assert.match(await page.textContent("#help"), /Strg\+C beendet das Programm/);
    await page.waitForTimeout(600);
    await page.keyboard.press("Space");
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    await page.reload();
    await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
    await stepBack(page, "step-back-end");
    assert.deepEqual(await positionOf(page), question);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});
