// The page's load: three files, compressed, a reload answered from the cache
// and with a 304; a status line while it loads, and one that says plainly
// what failed and what to do when it cannot load.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { firstPaint, pageFolder, reload, start } from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

async function newPage(options = {}) {
  const context = await session.browser.newContext(options);
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  return page;
}

const loadStatus = (page) =>
  page.evaluate(() => {
    const status = document.getElementById("load-status");
    return { role: status.getAttribute("role"), text: status.textContent, shown: !status.hidden };
  });

describe("the page's load", () => {
  test("three files, compressed; the scripts' and the program's names carry their hashes; a reload costs a 304", async () => {
    // The browser's own cache alone: what the offline worker keeps is tested with it (offline.test.mjs).
    const page = await newPage({ serviceWorkers: "block" });
    const responses = [];
    page.on("response", (response) => responses.push(response));
    await page.goto(session.url);
    await firstPaint(page);
    const files = responses.map((r) => new URL(r.url()).pathname);
    assert.equal(files.length, 3, files.join(" "));
    assert.equal(files[0], "/");
    assert.equal(
      files.filter((file) => /^\/brimholt-[0-9a-f]{12}\.js$/.test(file)).length,
      1,
      files.join(" "),
    );
    assert.equal(
      files.filter((file) => /^\/brimholt-[0-9a-f]{12}\.wasm$/.test(file)).length,
      1,
      files.join(" "),
    );
    for (const response of responses) {
      const headers = await response.allHeaders();
      assert.equal(response.status(), 200);
      assert.equal(headers["content-encoding"], "br", response.url());
      assert.ok(headers.etag, response.url());
      if (!response.url().endsWith("/")) assert.match(headers["cache-control"], /immutable/, response.url());
    }
    const program = responses.find((r) => r.url().endsWith(".wasm"));
    assert.equal((await program.allHeaders())["content-type"], "application/wasm");
    // The game's icon, inline, comes after the first screen; until then an
    // empty one asks no server for a favicon.
    assert.match(await responses[0].text(), /<link id="icon" rel="icon" href="data:,"/);
    await page.waitForFunction(() =>
      document.querySelector("link[rel=icon]").href.startsWith("data:image/svg+xml;"),
    );

    // The server's answers to the reload.
    const answers = [];
    const note = (request, response) =>
      response.on("finish", () => answers.push([request.url, response.statusCode]));
    session.server.on("request", note);
    await reload(page);
    session.server.off("request", note);
    assert.deepEqual(
      answers,
      [["/", 304]],
      "the page validated, its script and the program from the cache, and no favicon asked for",
    );
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  test("a status line says that the game is loading, until the first screen", async () => {
    const page = await newPage();
    let release;
    const held = new Promise((resolve) => {
      release = resolve;
    });
    await page.route(/\.wasm$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(session.url, { waitUntil: "domcontentloaded" });
    assert.deepEqual(await loadStatus(page), {
      role: "status",
      text: "Brimholt wird geladen …",
      shown: true,
    });
    assert.ok(await page.locator("#load-status").isVisible());
    release();
    await page.waitForFunction(() => window.brimholt.state().paints > 0);
    assert.equal((await loadStatus(page)).shown, false);
    await page.context().close();
  });

  // Where the browser has no Uint8Array.fromBase64, the screen font and the
  // one-file page's program are decoded from base 64 through atob.
  const addresses = [
    ["the served page", () => session.url],
    ["the page in one file", () => pathToFileURL(join(pageFolder, "brimholt.html")).href],
  ];
  for (const [name, address] of addresses) {
    test(`the same first screen without the browser's own base 64 decoding: ${name}`, async () => {
      const shots = [];
      for (const decoder of ["function", "undefined"]) {
        const page = await newPage({ viewport: { width: 1440, height: 880 } });
        if (decoder === "undefined") await page.addInitScript(() => delete Uint8Array.fromBase64);
        await page.goto(address());
        await firstPaint(page);
        assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), decoder);
        shots.push(await page.locator("#screen").screenshot());
        assert.deepEqual(page.errors, []);
        await page.context().close();
      }
      assert.ok(shots[0].equals(shots[1]), "the same pixels");
    });
  }

  // How the load fails, and what the status line says then. Where the
  // page's script runs, the controls that wait for the first screen come
  // with the failure instead.
  const failures = [
    {
      name: "opened from a file",
      open: (page) => page.goto(pathToFileURL(join(pageFolder, "index.html")).href),
      says: [
        /konnte nicht geladen werden/,
        /muß von einem Webserver kommen, nicht aus einer Datei/,
        /scripts\/web/,
      ],
    },
    {
      name: "the program missing on the server",
      async open(page) {
        await page.route(/\.wasm$/, (route) => route.fulfill({ status: 404, body: "" }));
        await page.goto(session.url);
      },
      says: [/konnte nicht geladen werden/, /404/, /lade die Seite neu \(F5\)/],
    },
    {
      name: "the page's script missing",
      async open(page) {
        await page.route(/brimholt-[0-9a-f]+\.js$/, (route) => route.fulfill({ status: 404, body: "" }));
        await page.goto(session.url);
      },
      says: [/konnte nicht geladen werden/, /brimholt-[0-9a-f]+\.js/, /lade die Seite neu \(F5\)/],
      withoutPage: true, // nothing of the page but its head's script runs
    },
    {
      name: "the line broken off",
      async open(page) {
        await page.route(/\.wasm$/, (route) => route.abort("connectionreset"));
        await page.goto(session.url);
      },
      says: [/konnte nicht geladen werden/, /Failed to fetch/, /Prüfe die Verbindung/],
    },
    {
      name: "a program that is no program",
      async open(page) {
        await page.route(/\.wasm$/, (route) =>
          route.fulfill({ status: 200, contentType: "application/wasm", body: "not wasm" }),
        );
        await page.goto(session.url);
      },
      says: [/konnte nicht geladen werden/, /WebAssembly/],
    },
  ];
  for (const { name, open, says, withoutPage } of failures) {
    test(`a failed load says what failed and what to do: ${name}`, async () => {
      const page = await newPage();
      await open(page);
      await page.waitForFunction(() => document.getElementById("load-status").classList.contains("failed"));
      const status = await loadStatus(page);
      assert.equal(status.role, "status");
      assert.ok(status.shown && (await page.locator("#load-status").isVisible()));
      for (const pattern of says) assert.match(status.text, pattern);
      assert.equal(await page.locator("#size").count(), withoutPage ? 0 : 1, "the size choice");
      assert.deepEqual(page.errors, [], "no error left unhandled");
      await page.context().close();
    });
  }
});
