// The answer line's editing keys, case by case, for the page's tests in
// either browser.
import assert from "node:assert/strict";
import { pressForFrame, pressKey, screenOf, state, toTitleMenu } from "./browser.mjs";

// Each case starts on an empty answer of the title menu.
export const ANSWER_CASES = [
  { keys: ["a", "b", "c", "Backspace"], text: "ab", at: 2 },
  { keys: ["a", "b", "c", "ArrowLeft", "ArrowLeft", "Delete"], text: "ac", at: 1 },
  { keys: ["a", "b", "c", "Home", "x"], text: "xbc", at: 1 },
  { keys: ["a", "b", "Home", "Insert", "x"], text: "xab", at: 1, shape: 2 },
  { keys: ["a", "b", "Home", "End"], text: "ab", at: 2 },
  { keys: ["a", "b", " ", "c", "d", "Control+ArrowLeft"], text: "ab cd", at: 3 },
  { keys: ["a", "b", " ", "c", "Home", "Control+ArrowRight"], text: "ab c", at: 3 },
  { keys: ["a", "b", "c", "Home", "ArrowRight", "Control+End"], text: "a", at: 1 },
  { keys: ["a", "Tab"], text: "a       ", at: 8 },
  { keys: ["a", "b", "Escape"], text: "", at: 0 },
  { keys: ["ä", "ö", "ü", "ß", "Ä", "Dead", "é"], text: "äöüßÄé", at: 6 },
  { keys: ["a", "b", "Control+h"], text: "a", at: 1 },
  { keys: ["a", "Control+a"], text: "a\u0001", at: 2 }, // shows as its glyph
  { keys: ["a", "F1", "F2"], text: "a", at: 1 },
  { keys: ["a", "ArrowUp", "PageDown"], text: "a", at: 1, beeps: 2 },
];

// Plays `cases` on `page`, from its introduction, each ended with Escape.
export async function editAnswers(page, cases) {
  await toTitleMenu(page);
  const start = (await screenOf(page)).cursor;
  for (const { keys, text, at, shape = 1, beeps = 0 } of cases) {
    const beepsBefore = (await state(page)).beeps;
    for (const key of keys) {
      if (key === "Dead")
        await pressKey(page, key); // no key for the console yet
      else await pressForFrame(page, key);
    }
    const shown = await screenOf(page);
    const label = keys.join(" ");
    assert.equal(shown.text(start.row, start.column, 12).trimEnd(), text.trimEnd(), label);
    assert.deepEqual(
      [shown.cursor.row, shown.cursor.column - start.column, shown.cursor.shape],
      [start.row, at, shape],
      label,
    );
    assert.equal((await state(page)).beeps - beepsBefore, beeps, label);
    await pressForFrame(page, "Escape");
  }
}
