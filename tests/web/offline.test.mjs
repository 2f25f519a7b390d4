// The page without a server and without a network: the one-file page plays
// from disk and from a server, no larger than the served page's files; the
// served page is installable, and after one visit plays offline from the
// files its worker keeps, one build's, replaced whole by the next build's.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { serve } from "../../scripts/serve-static.mjs";
import {
  decodePng,
  firstPaint,
  nativePlay,
  pageFolder,
  pressForFrame,
  reload,
  screenOf,
  start,
  startGame,
  state,
  waitFrames,
} from "./browser.mjs";

const icon = join(fileURLToPath(import.meta.url), "..", "..", "..", "packaging", "brimholt.svg");

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

const hexCells = (shown) => Buffer.from(shown.cells).toString("hex");

async function newPage(options = {}) {
  const context = await session.browser.newContext({ viewport: { width: 1440, height: 880 }, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  return page;
}

// Plays the short way from the game's start, each frame as the game in-process shows it.
async function playShortWay(page) {
  const native = nativePlay("short");
  let frame = await startGame(page);
  for (let i = 0; i < native.keys.length; ++i) {
    const shown = await screenOf(page);
    assert.equal(hexCells(shown), native.frames[i].cells, `frame ${i}`);
    await page.keyboard.press(native.keys[i]);
    await waitFrames(page, ++frame);
  }
  assert.equal(hexCells(await screenOf(page)), native.frames.at(-1).cells);
  await page.waitForFunction(() => window.brimholt.state().programsEnded === 1);
  assert.equal((await state(page)).lastStatus, 0);
}

// Once the worker has taken the page over.
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null);
// Waits until the caches are those named, as a worker leaves them once it is active.
async function cachesAre(page, names) {
  let now;
  for (let tries = 0; tries < 600; ++tries) {
    now = await page.evaluate(async () => (await caches.keys()).sort().join());
    if (now === names.join()) return;
    await page.waitForTimeout(50);
  }
  assert.equal(now, names.join(), "the caches");
}
const cached = (page) =>
  page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      files[name] = (await (await caches.open(name)).keys())
        .map((request) => new URL(request.url).pathname)
        .sort();
    }
    return files;
  });

describe("the page in one file", () => {
  const oneFile = join(pageFolder, "brimholt.html");
  const gzipped = (name) => gzipSync(readFileSync(join(pageFolder, name)), { level: 9 }).length;

  test("plays the short way from disk, and asks for nothing", async () => {
    const page = await newPage();
    const asked = [];
    page.on("request", (request) => asked.push(request.url()));
    await page.goto(pathToFileURL(oneFile).href);
    await firstPaint(page);
    await playShortWay(page);
    assert.deepEqual(
      asked.filter((url) => !/^(file|data|blob):/.test(url)),
      [],
    );
    assert.equal(asked.filter((url) => url.startsWith("file:")).length, 1, "the file itself, once");
    assert.equal(
      await page.evaluate(() => "serviceWorker" in navigator && navigator.serviceWorker.controller),
      null,
    );
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  const places = [
    ["from disk", () => pathToFileURL(oneFile).href],
    ["from a web server", () => `${session.url}brimholt.html`],
  ];
  for (const [name, address] of places) {
    test(`goes on after a reload ${name}`, async () => {
      const page = await newPage();
      await page.goto(address());
      await firstPaint(page);
      for (let i = 0; i < 3; ++i) await pressForFrame(page, "Space");
      const before = hexCells(await screenOf(page));
      await reload(page);
      assert.equal(hexCells(await screenOf(page)), before);
      assert.equal((await state(page)).resumed, true);
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  test("is at most a fifth larger, gzipped, than the served page's files together", () => {
    const served = readdirSync(pageFolder).filter(
      (name) => name === "index.html" || /^brimholt-[0-9a-f]{12}\.(js|wasm)$/.test(name),
    );
    assert.equal(served.length, 3, served.join(" "));
    const together = served.reduce((sum, name) => sum + gzipped(name), 0);
    assert.ok(gzipped("brimholt.html") <= 1.2 * together, `${gzipped("brimholt.html")} against ${together}`);
  });
});

describe("the served page offline", () => {
  test("is installable: its manifest in German, standalone, black, with the game's icon", async () => {
    const page = await newPage();
    await page.goto(session.url);
    await firstPaint(page);
    const cdp = await page.context().newCDPSession(page);
    const { url, errors, data } = await cdp.send("Page.getAppManifest");
    assert.equal(new URL(url).pathname, "/brimholt.webmanifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.lang, "de");
    assert.equal(manifest.name, "Brimholt");
    assert.match(manifest.description, /Textadventure/);
    assert.deepEqual(
      [manifest.display, manifest.background_color, manifest.start_url],
      ["standalone", "#000000", "./"],
    );
    const response = await page.request.get(new URL(manifest.icons[0].src, url).href);
    assert.equal(response.headers()["content-type"], "image/svg+xml");
    assert.deepEqual(await response.body(), readFileSync(icon));
    // The PNGs that home screens want, drawn from it; the maskable one's
    // artwork within the circle that every mask leaves, on black; the touch
    // icon opaque.
    const pngs = manifest.icons.slice(1).map(({ src, sizes, purpose }) => ({ src, sizes, purpose }));
    assert.deepEqual(
      pngs.map(({ sizes, purpose }) => `${sizes} ${purpose}`),
      ["192x192 any", "512x512 any", "512x512 maskable"],
    );
    const touch = await page.evaluate(() =>
      document.querySelector("link[rel=apple-touch-icon]").getAttribute("href"),
    );
    const worker = readFileSync(join(pageFolder, "service-worker.js"), "utf8");
    for (const { src, sizes, purpose } of [...pngs, { src: touch, sizes: "180x180", purpose: "touch" }]) {
      const answer = await page.request.get(new URL(src, url).href);
      assert.equal(answer.headers()["content-type"], "image/png", src);
      assert.ok(worker.includes(`"${src}"`), `${src} kept for offline`);
      const image = decodePng(await answer.body());
      assert.equal(`${image.width}x${image.height}`, sizes, src);
      const size = image.width;
      let drawn = 0;
      for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
          if (image.at(x, y).every((value) => value === 0)) continue;
          ++drawn;
          const outside =
            purpose === "maskable"
              ? Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size
              : x < size / 40 || y < size / 40 || x >= size - size / 40;
          if (purpose !== "any") assert.ok(!outside, `${src}: (${x}, ${y}) is black`);
        }
      }
      assert.ok(drawn > (size * size) / 20, `${src} shows the artwork`);
    }
    // The browser's own check: nothing but that the test's window is a private one.
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(
      installabilityErrors.map((error) => error.errorId).filter((id) => id !== "in-incognito"),
      [],
    );
    const types = {};
    for (const name of ["brimholt.webmanifest", "service-worker.js"]) {
      const answer = await page.request.get(`${session.url}${name}`);
      types[name] = [answer.headers()["content-type"], answer.headers()["cache-control"]];
    }
    assert.deepEqual(types, {
      "brimholt.webmanifest": ["application/manifest+json", "no-cache"],
      "service-worker.js": ["text/javascript; charset=utf-8", "no-cache"],
    });
    await page.context().close();
  });

  test("after one visit a reload plays with the network off, where the player was", async () => {
    const page = await newPage();
    await page.goto(session.url);
    await firstPaint(page);
    await controlled(page);
    for (let i = 0; i < 4; ++i) await pressForFrame(page, "Space");
    const before = hexCells(await screenOf(page));
    await page.context().setOffline(true);
    await reload(page);
    assert.equal(hexCells(await screenOf(page)), before);
    assert.equal((await state(page)).resumed, true);
    await pressForFrame(page, "Space");
    assert.notEqual(hexCells(await screenOf(page)), before, "and plays on");
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // A copy of the built page, served on its own; `rebuild` makes it another
  // build, as the next build of the page would be: its script changed under
  // a new name, and the worker that keeps it.
  function copyOfThePage() {
    const folder = mkdtempSync(join(tmpdir(), "brimholt-page-"));
    cpSync(pageFolder, folder, { recursive: true });
    return {
      folder,
      rebuild() {
        const [script] = readdirSync(folder).filter((name) => /^brimholt-[0-9a-f]{12}\.js$/.test(name));
        const content = Buffer.concat([
          readFileSync(join(folder, script)),
          Buffer.from("\n// the next build\n"),
        ]);
        const renamed = `brimholt-${createHash("sha256").update(content).digest("hex").slice(0, 12)}.js`;
        for (const suffix of ["", ".gz", ".br"]) rmSync(join(folder, script + suffix));
        writeFileSync(join(folder, renamed), content);
        for (const name of ["index.html", "service-worker.js"]) {
          for (const suffix of [".gz", ".br"]) rmSync(join(folder, name + suffix));
          const text = readFileSync(join(folder, name), "utf8")
            .replaceAll(script, renamed)
            .replace(/const BUILD = "[0-9a-f]+"/, 'const BUILD = "0123456789ab"');
          writeFileSync(join(folder, name), text);
        }
        return renamed;
      },
    };
  }

  test("the worker keeps exactly one build's files, and a new build's replace them whole", async () => {
    const copy = copyOfThePage();
    const server = await serve(copy.folder, 0);
    const url = `http://127.0.0.1:${server.address().port}/`;
    try {
      const page = await newPage();
      await page.goto(url);
      await firstPaint(page);
      await controlled(page);
      const worker = readFileSync(join(copy.folder, "service-worker.js"), "utf8");
      const build = /const BUILD = "([0-9a-f]+)"/.exec(worker)[1];
      const files = JSON.parse(/const FILES = (\[.*\]);/.exec(worker)[1]);
      const loaded = await page.evaluate(() =>
        [...document.scripts].map((script) => script.getAttribute("src")).filter(Boolean),
      );
      assert.deepEqual(
        files.filter((file) => file.endsWith(".js")),
        loaded,
        "the page's script kept",
      );
      assert.deepEqual(await cached(page), {
        [`brimholt-${build}`]: files.map((file) => `/${file.replace("./", "")}`).sort(),
      });

      const renamed = copy.rebuild();
      await reload(page);
      assert.deepEqual(
        await page.evaluate(() =>
          [...document.scripts].map((script) => script.getAttribute("src")).filter(Boolean),
        ),
        [renamed],
        "the new build is played at once",
      );
      await cachesAre(page, ["brimholt-0123456789ab"]);
      const kept = (await cached(page))["brimholt-0123456789ab"];
      assert.ok(kept.includes(`/${renamed}`) && kept.length === files.length, kept.join(" "));

      await page.context().setOffline(true);
      await reload(page);
      assert.deepEqual(
        await page.evaluate(() =>
          [...document.scripts].map((script) => script.getAttribute("src")).filter(Boolean),
        ),
        [renamed],
        "offline, the new build's files",
      );
      assert.deepEqual(page.errors, []);
      await page.context().close();
    } finally {
      server.close();
      rmSync(copy.folder, { recursive: true });
    }
  });
});
