// The page to axe-core, in each state a player meets: nothing that breaks
// WCAG 2.2 AA or axe's best practice, and all text at the enhanced contrast
// (7:1), the controls that are off for now too, which axe leaves out. axe is
// evaluated into the page as source: a script element would be refused by
// the page's security policy.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { nativePlay, openPage, pressForFrame, reload, start, startGame, toTitleMenu } from "./browser.mjs";

const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"];

let session;
before(async () => {
  session = await start();
});
after(() => session.stop());

// axe's violations on the page as it is, one line each.
async function violations(page) {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axeSource);
  return page.evaluate(async (tags) => {
    const results = await window.axe.run(document, {
      runOnly: { type: "tag", values: tags },
      rules: { "color-contrast-enhanced": { enabled: true } },
    });
    return results.violations.map(
      (violation) =>
        `${violation.id}: ${violation.help} (${violation.nodes.map((node) => node.target.join(" ")).join(", ")})`,
    );
  }, TAGS);
}

// Disabled controls whose text is below 7:1 against what is behind it.
function dimDisabledControls(page) {
  return page.evaluate(() => {
    const luminance = (colour) => {
      const [r, g, b] = colour
        .match(/[\d.]+/g)
        .slice(0, 3)
        .map((value) => {
          const c = Number(value) / 255;
          return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const background = (element) => {
      for (let at = element; at; at = at.parentElement) {
        const colour = getComputedStyle(at).backgroundColor;
        if (!/rgba\(.*, 0\)$/.test(colour) && colour !== "transparent") return colour;
      }
      return "rgb(255, 255, 255)";
    };
    return [...document.querySelectorAll("button:disabled, select:disabled, input:disabled")]
      .map((element) => {
        const [a, b] = [luminance(getComputedStyle(element).color), luminance(background(element))];
        return { id: element.id, ratio: (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05) };
      })
      .filter(({ ratio }) => ratio < 7);
  });
}

const shown = (page, id) => page.waitForSelector(`#${id}`, { state: "visible" });

describe("the page to axe-core", () => {
  const states = [
    ["the first screen", async () => openPage(session)],
    [
      "the title menu",
      async () => {
        const page = await openPage(session);
        await toTitleMenu(page);
        return page;
      },
    ],
    [
      "an answer in the game",
      async () => {
        const page = await openPage(session);
        await startGame(page);
        const keys = nativePlay("short", true).keys;
        for (const key of keys.slice(0, keys.indexOf("S") + 1)) await pressForFrame(page, key);
        return page;
      },
    ],
    [
      "the screen let go",
      async () => {
        const page = await openPage(session);
        await page.evaluate(() => document.getElementById("keys").blur());
        await shown(page, "focus-hint");
        return page;
      },
    ],
    [
      "a resumed game",
      async () => {
        const page = await openPage(session);
        await startGame(page);
        await pressForFrame(page, "Space");
        await reload(page);
        await shown(page, "resumed");
        return page;
      },
    ],
    [
      "a notice: the question before starting anew",
      async () => {
        const page = await openPage(session);
        await startGame(page);
        for (const key of nativePlay("short", true).keys.slice(0, 5)) await pressForFrame(page, key);
        await reload(page);
        await page.click("#start-anew");
        await shown(page, "confirm-anew");
        return page;
      },
    ],
    [
      "the end",
      async () => {
        const page = await openPage(session);
        await toTitleMenu(page);
        for (const key of ["6", "Enter", "Space", "Space"]) await page.keyboard.press(key);
        await shown(page, "ended");
        return page;
      },
    ],
    [
      "a phone's first screen",
      async () =>
        openPage(session, {
          viewport: { width: 390, height: 844 },
          deviceScaleFactor: 3,
          isMobile: true,
          hasTouch: true,
        }),
    ],
  ];
  for (const [name, reach] of states) {
    test(`finds nothing at ${name}`, async () => {
      const page = await reach();
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(await dimDisabledControls(page), []);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
