// The screen in every window: all 80 x 25 cells in view, as sharp as the
// device's pixels allow, the larger size by choice and remembered, and no
// shift when the notices below it come and go.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import {
  assertLaterControlsFit,
  firstPaint,
  laterControlSizes,
  openPage,
  reload,
  start,
  tabIntoPage,
  toTitleMenu,
} from "./browser.mjs";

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
const below = (n) => (scale, label) =>
  assert.ok(scale > 0.4 && scale < n, `${label}: scaled down to ${scale}`);
const any = () => {};

// The screen at all the room that the frame has, but its focus ring, unless
// the whole number of sharp pixels is as large.
async function assertFills(page, filled, sharpScale, label) {
  const frame = await page.evaluate(() => document.getElementById("frame").getBoundingClientRect().toJSON());
  assert.ok(
    Math.abs(filled.screen.width - (frame.width - 8)) < 1 ||
      Math.abs(filled.screen.height - (frame.height - 8)) < 1 ||
      filled.scale === sharpScale,
    `${label}: fill fills`,
  );
}

// The windows of players: phones upright and across, small ones at one
// device pixel per CSS pixel, a small window, a laptop's and a large screen.
// Where the sharp size would be a thumbnail (below one CSS pixel per font
// pixel and under 3/4 of the width) the screen fills by default.
const windows = [
  {
    name: "phone upright",
    options: { ...PHONE, viewport: { width: 390, height: 844 } },
    sharp: whole(1),
    byDefault: "fill",
    minWidth: 370,
  },
  {
    name: "phone across",
    options: { ...PHONE, viewport: { width: 844, height: 390 } },
    sharp: whole(2),
    byDefault: "fill",
  },
  {
    name: "small phone",
    options: { ...PHONE, deviceScaleFactor: 1, viewport: { width: 360, height: 640 } },
    sharp: below(1),
    byDefault: "sharp",
    minWidth: 350,
  },
  {
    name: "smaller phone",
    options: { ...PHONE, deviceScaleFactor: 1, viewport: { width: 320, height: 568 } },
    sharp: below(1),
    byDefault: "sharp",
    minWidth: 310,
  },
  {
    name: "small window",
    options: { viewport: { width: 640, height: 400 } },
    sharp: below(1),
    byDefault: "sharp",
  },
  {
    name: "laptop",
    options: { viewport: { width: 1280, height: 800 } },
    sharp: whole(1),
    byDefault: "sharp",
  },
  {
    name: "large screen",
    options: { viewport: { width: 1920, height: 1080 } },
    sharp: whole(2),
    byDefault: "sharp",
  },
];

async function choose(page, size) {
  const before = await page.evaluate(() => window.brimholt.scale());
  await page.selectOption("#size", size);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return before;
}

describe("the screen in the window", () => {
  for (const { name, options, sharp, byDefault, minWidth = 0 } of windows) {
    test(`${name}: every cell in view, by default, sharp and filling`, async () => {
      const page = await openPage(session, options);
      const first = await layout(page);
      assert.equal(await page.inputValue("#size"), byDefault, "the size in force by default");
      assertFits(first, byDefault === "sharp" ? sharp : any, `${name}, by default`);
      assert.ok(first.screen.width >= minWidth, `${name}: ${first.screen.width} CSS pixels wide`);

      await choose(page, "sharp");
      const sharpLayout = await layout(page);
      assertFits(sharpLayout, sharp, `${name}, sharp`);
      if (byDefault === "sharp") assert.deepEqual(sharpLayout, first, "sharp is the default");

      await choose(page, "fill");
      const filled = await layout(page);
      assertFits(
        filled,
        (scale, label) => assert.ok(scale >= sharpLayout.scale, `${label}: larger`),
        `${name}, fill`,
      );
      await assertFills(page, filled, sharpLayout.scale, name);
      if (byDefault === "fill") assert.deepEqual(filled, first, "fill is the default");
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
    await choose(page, "sharp");
    const turns = [
      [{ width: 844, height: 390 }, whole(2)],
      [{ width: 390, height: 844 }, whole(1)],
      [{ width: 390, height: 500 }, whole(1)], // the on-screen keyboard takes the lower part
      [{ width: 200, height: 500 }, below(1)], // 600 device pixels for 720
    ];
    for (const [viewport, scale] of turns) {
      await page.setViewportSize(viewport);
      await page.waitForFunction(
        ({ width, height }) =>
          window.visualViewport.width === width && window.visualViewport.height === height,
        viewport,
      );
      await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
      );
      assertFits(await layout(page), scale, `${viewport.width} x ${viewport.height}`);
    }
    await page.context().close();
  });

  test("the size chosen is remembered for the next visit, and beats the default", async () => {
    const choices = [
      [{ viewport: { width: 1280, height: 800 } }, "fill", (scale) => scale > 1.5],
      [{ ...PHONE, viewport: { width: 390, height: 844 } }, "sharp", (scale) => scale === 1],
    ];
    for (const [options, size, expected] of choices) {
      const page = await openPage(session, options);
      await choose(page, size);
      await reload(page);
      assert.equal(await page.inputValue("#size"), size);
      const { scale } = await layout(page);
      assert.ok(expected(scale), `${size}: ${scale}`);
      await page.context().close();
    }
  });

  test("the screen stays where it is when the focus hint or the end bar comes", async () => {
    for (const options of [
      { viewport: { width: 1280, height: 800 } },
      { ...PHONE, viewport: { width: 390, height: 844 } },
    ]) {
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
    for (const options of [
      { viewport: { width: 1280, height: 800 } },
      { ...PHONE, viewport: { width: 390, height: 844 } },
    ]) {
      const page = await openPage(session, options);
      const first = (await layout(page)).screen;
      await page.keyboard.press("Space");
      await page.waitForFunction(() => window.brimholt.state().keysRead === 1);
      await reload(page);
      assert.ok(await page.locator("#resumed").isVisible());
      assert.deepEqual((await layout(page)).screen, first, "with the notice that the game goes on");
      await page.evaluate(() => localStorage.setItem("brimholt.game", "{damaged"));
      await reload(page);
      assert.ok(await page.locator("#dropped").isVisible());
      assert.deepEqual((await layout(page)).screen, first, "with the notice that the game was dropped");
      await page.context().close();
    }
  });
});

// The browser's zoom as the page sees it: the CSS viewport divided by the
// zoom, the device's pixels per CSS pixel multiplied by it.
const zoomed = ({ width, height }, zoom) => ({
  viewport: { width: Math.round(width / zoom), height: Math.round(height / zoom) },
  deviceScaleFactor: zoom,
});

// Whether `rect` lies inside the visual viewport.
const inView = (page, selector) =>
  page.evaluate((chosen) => {
    const rect = document.querySelector(chosen).getBoundingClientRect();
    const view = window.visualViewport;
    return (
      rect.top >= -0.01 &&
      rect.bottom <= view.height + 0.01 &&
      rect.left >= -0.01 &&
      rect.right <= view.width + 0.01
    );
  }, selector);

describe("zoom enlarges, never shrinks", () => {
  for (const display of [
    { width: 1280, height: 800 },
    { width: 1280, height: 1024 },
  ]) {
    test(`${display.width} x ${display.height} at 100, 200, 300 and 400 %`, async () => {
      const sizes = {};
      for (const size of [null, "sharp", "fill"]) {
        let atFirst = null;
        for (const zoom of [1, 2, 3, 4]) {
          const label = `${size ?? "by default"} at ${zoom * 100} %`;
          const page = await openPage(session, zoomed(display, zoom));
          if (size) await choose(page, size);
          const shown = await layout(page);
          assertFits(shown, any, label);
          const devicePixels = Math.round(shown.screen.width * shown.ratio);
          atFirst ??= devicePixels;
          // Filling, the bar in view takes more device pixels as the zoom
          // grows; the screen never falls below the sharp size at 100 %.
          assert.ok(
            devicePixels >= (size === "fill" ? sizes.sharp[0] : atFirst),
            `${label}: ${devicePixels} device pixels wide, ${atFirst} at 100 %`,
          );
          const key = size ?? "default";
          sizes[key] = [...(sizes[key] ?? []), devicePixels];

          // The controls: beside the screen in view, or below it, where the
          // page scrolls to them, by hand and with Tab from outside.
          const controlsBelow = !(await inView(page, "#bar"));
          if (controlsBelow) {
            const bar = await page.evaluate(() => document.getElementById("bar").getBoundingClientRect().top);
            assert.ok(
              bar >= shown.screen.top + shown.screen.height,
              `${label}: the controls below the screen`,
            );
            await page.evaluate(() => document.getElementById("size").scrollIntoView());
            assert.ok(await inView(page, "#size"), `${label}: scrolled to`);
            await page.evaluate(() => window.scrollTo(0, 0));
            assert.ok(await inView(page, "#screen"), `${label}: scrolled back`);
            await tabIntoPage(page);
            const focused = await page.evaluate(() => document.activeElement.closest("#bar") !== null);
            assert.ok(focused, `${label}: Tab reaches the controls`);
            assert.ok(await inView(page, ":focus"), `${label}: the control tabbed to is in view`);
          }
          if (zoom === 1) assert.ok(!controlsBelow, `${label}: the controls in view at 100 %`);
          if (zoom === 4) assert.ok(controlsBelow, `${label}: the screen takes the window`);
          assert.deepEqual(page.errors, []);
          await page.context().close();
        }
      }
      assert.ok(sizes.default[1] > sizes.default[0], `zoomed in, the screen grows: ${sizes.default}`);
    });
  }
});

describe("nothing moves at load", () => {
  // Every layout shift from the navigation on, for the test's first key.
  const shiftsUntilFirstKey = async (page) => {
    await page.keyboard.press("Space");
    await page.waitForFunction(() => window.brimholt.state().keysRead === 1);
    return page.evaluate(() => window.shifts);
  };

  for (const options of [
    { viewport: { width: 1280, height: 800 } },
    { viewport: { width: 1920, height: 1080 } },
    { ...PHONE, viewport: { width: 390, height: 844 } },
    { ...PHONE, viewport: { width: 844, height: 390 } },
  ]) {
    test(`${options.viewport.width} x ${options.viewport.height}: no layout shift to the first key`, async () => {
      const context = await session.browser.newContext(options);
      const page = await context.newPage();
      await page.addInitScript(() => {
        window.shifts = [];
        new PerformanceObserver((list) => {
          for (const entry of list.getEntries()) {
            window.shifts.push({ value: entry.value, from: entry.sources.map((source) => source.node?.id) });
          }
        }).observe({ type: "layout-shift", buffered: true });
      });
      await page.goto(session.url);
      await firstPaint(page);
      // The controls that come after the first screen are in, and painted.
      assertLaterControlsFit(await laterControlSizes(page));
      await page.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
      );
      assert.deepEqual(await shiftsUntilFirstKey(page), []);
      await context.close();
    });
  }
});
