// The screen in every window: all 80 x 25 cells in view, as sharp as the
// device's pixels allow, the larger size by choice and remembered, and no
// shift when the notices below it come and go.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { openPage, start, toTitleMenu, firstPaint } from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Where the screen is, in CSS pixels, and what the visual viewport shows.
async function layout(page) {
  return page.evaluate(() => {
    const box = document.getElementById("screen").getBoundingClientRect();
    const view = window.visualViewport;
    return {
      screen: { left: box.left, top: box.top, width: box.width, height: box.height },
      view: { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height },
      ratio: window.devicePixelRatio,
      scale: window.brimholt.scale(),
    };
  });
}

// Every cell inside the visual viewport, the screen in its proportions, and
// `scale` device pixels per font pixel.
function assertFits({ screen, view, ratio, scale }, expectedScale, label) {
  const slack = 0.01;
  assert.ok(screen.left >= view.left - slack && screen.top >= view.top - slack, `${label}: top left in view`);
  assert.ok(screen.left + screen.width <= view.left + view.width + slack, `${label}: right edge in view`);
  assert.ok(screen.top + screen.height <= view.top + view.height + slack, `${label}: bottom edge in view`);
  // Layout rounds to 1/64 pixel.
  assert.ok(Math.abs((screen.height * 720) / 400 - screen.width) < 0.1, `${label}: 720 x 400 in proportion`);
  assert.ok(Math.abs((screen.width * ratio) / 720 - scale) < 0.001, `${label}: the width is the scale`);
  expectedScale(scale, label);
}

const whole = (n) => (scale, label) => assert.equal(scale, n, `${label}: ${n} device pixels per font pixel`);
const below = (n) => (scale, label) => assert.ok(scale > 0.5 && scale < n, `${label}: scaled down to ${scale}`);

// The windows of players: a phone upright and across, a small window, a
// laptop's and a large screen.
const windows = [
  { name: "phone upright", options: { ...PHONE, viewport: { width: 390, height: 844 } }, sharp: whole(1) },
  { name: "phone across", options: { ...PHONE, viewport: { width: 844, height: 390 } }, sharp: whole(2) },
  { name: "small window", options: { viewport: { width: 640, height: 400 } }, sharp: below(1) },
  { name: "laptop", options: { viewport: { width: 1280, height: 800 } }, sharp: whole(1) },
  { name: "large screen", options: { viewport: { width: 1920, height: 1080 } }, sharp: whole(2) },
];

describe("the screen in the window", () => {
  for (const { name, options, sharp } of windows) {
    test(`${name}: every cell in view, sharp and filling`, async () => {
      const page = await openPage(session, options);
      const sharpLayout = await layout(page);
      assertFits(sharpLayout, sharp, `${name}, sharp`);
      assert.equal(await page.inputValue("#size"), "sharp", "sharp is the default");

      await page.selectOption("#size", "fill");
      await page.waitForFunction((before) => window.brimholt.scale() !== before || before < 1, sharpLayout.scale);
      const filled = await layout(page);
      assertFits(filled, (scale, label) => assert.ok(scale >= sharpLayout.scale, `${label}: larger`), `${name}, fill`);
      // Fill takes all of the frame's width or all of its height but its focus ring,
      // unless the whole number of sharp pixels is as large.
      const frame = await page.evaluate(() => document.getElementById("frame").getBoundingClientRect().toJSON());
      assert.ok(Math.abs(filled.screen.width - (frame.width - 8)) < 1 ||
                Math.abs(filled.screen.height - (frame.height - 8)) < 1 || filled.scale === sharpLayout.scale,
                `${name}: fill fills`);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("the laptop's screen is 720 x 400, on whole pixels", async () => {
    const page = await openPage(session, { viewport: { width: 1280, height: 800 } });
    const { screen } = await layout(page);
    assert.deepEqual([screen.width, screen.height], [720, 400]);
    assert.ok(Number.isInteger(screen.left) && Number.isInteger(screen.top), JSON.stringify(screen));
    await page.context().close();
  });

  test("turning the phone, and a window resized, fit the screen again", async () => {
    const page = await openPage(session, { ...PHONE, viewport: { width: 390, height: 844 } });
    const turns = [
      [{ width: 844, height: 390 }, whole(2)],
      [{ width: 390, height: 844 }, whole(1)],
      [{ width: 390, height: 500 }, whole(1)],  // the on-screen keyboard takes the lower part
      [{ width: 200, height: 500 }, below(1)],  // 600 device pixels for 720
    ];
    for (const [viewport, scale] of turns) {
      await page.setViewportSize(viewport);
      await page.waitForFunction(({ width, height }) =>
        window.visualViewport.width === width && window.visualViewport.height === height, viewport);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assertFits(await layout(page), scale, `${viewport.width} x ${viewport.height}`);
    }
    await page.context().close();
  });

  test("the size chosen is remembered for the next visit", async () => {
    const page = await openPage(session, { viewport: { width: 1280, height: 800 } });
    await page.selectOption("#size", "fill");
    await page.reload();
    await firstPaint(page);
    assert.equal(await page.inputValue("#size"), "fill");
    assert.ok((await layout(page)).scale > 1.5);
    await page.context().close();
  });

  test("the screen stays where it is when the focus hint or the end bar comes", async () => {
    for (const options of [{ viewport: { width: 1280, height: 800 } }, { ...PHONE, viewport: { width: 390, height: 844 } }]) {
      const page = await openPage(session, options);
      const first = (await layout(page)).screen;
      await page.evaluate(() => document.activeElement.blur());
      await page.waitForFunction(() => !document.getElementById("focus-hint").hidden);
      assert.deepEqual((await layout(page)).screen, first, "with the focus hint");
      await page.locator("#screen").click();
      await toTitleMenu(page);
      for (const key of ["6", "Enter", "Space", "Space"]) await page.keyboard.press(key);
      await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
      assert.ok(await page.locator("#ended").isVisible());
      assert.deepEqual((await layout(page)).screen, first, "with the end bar");
      await page.context().close();
    }
  });

  test("the screen stays where it is when the page goes on with a kept game, or drops one", async () => {
    for (const options of [{ viewport: { width: 1280, height: 800 } }, { ...PHONE, viewport: { width: 390, height: 844 } }]) {
      const page = await openPage(session, options);
      const first = (await layout(page)).screen;
      await page.keyboard.press("Space");
      await page.waitForFunction(() => window.brimholt.state().keysRead === 1);
      await page.reload();
      await firstPaint(page);
      assert.ok(await page.locator("#resumed").isVisible());
      assert.deepEqual((await layout(page)).screen, first, "with the notice that the game goes on");
      await page.evaluate(() => localStorage.setItem("brimholt.game", "{damaged"));
      await page.reload();
      await firstPaint(page);
      assert.ok(await page.locator("#dropped").isVisible());
      assert.deepEqual((await layout(page)).screen, first, "with the notice that the game was dropped");
      await page.context().close();
    }
  });
});
