// The program preloaded: the page's server sends the page with a Link header
// that starts the program's download at once, the page's own fetch takes
// that download (one download, no warning of a preload gone unused), and the
// page plays where no server sends the header.
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { createServer, request } from "node:http";
import { after, before, describe, test } from "node:test";
import { firstPaint, pageFolder, pressForFrame, screenOf, start } from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(async () => {
  await session.stop();
});

const [wasmName] = readdirSync(pageFolder).filter((name) => /^brimholt-[0-9a-f]{12}\.wasm$/.test(name));

function head(port, path, headers = {}) {
  return new Promise((done, fail) => {
    const req = request({ port, host: "127.0.0.1", path, headers, method: "HEAD" }, (response) => {
      response.resume();
      done(response);
    });
    req.on("error", fail);
    req.end();
  });
}

// The page as a browser gets it, with the wasm's resource entries and the
// console's warnings, from `url`.
async function loaded(url) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  const warnings = [];
  page.on("console", (message) => {
    if (message.type() === "warning" || message.type() === "error") warnings.push(message.text());
  });
  await page.goto(url);
  await firstPaint(page);
  const wasmEntries = await page.evaluate(
    (name) =>
      performance
        .getEntriesByType("resource")
        .filter((entry) => entry.name.endsWith(name))
        .map((entry) => entry.initiatorType),
    wasmName,
  );
  return { page, warnings, wasmEntries };
}

describe("the program preloaded", () => {
  test("the page comes with the Link header that names its program, on a 304 too, and nothing else does", async () => {
    const port = session.server.address().port;
    const preload = `<${wasmName}>; rel=preload; as=fetch; crossorigin`;
    const page = await head(port, "/");
    assert.equal(page.headers.link, preload);
    assert.equal((await head(port, "/index.html")).headers.link, preload);
    assert.equal(
      (await head(port, "/", { "If-None-Match": page.headers.etag })).headers.link,
      preload,
      "304",
    );
    const [script] = readdirSync(pageFolder).filter((name) => /^brimholt-[0-9a-f]{12}\.js$/.test(name));
    for (const other of ["/brimholt.html", `/${wasmName}`, `/${script}`, "/service-worker.js"]) {
      assert.equal((await head(port, other)).headers.link, undefined, other);
    }
  });

  test("the page's fetch takes the preloaded download: one download, no warning", async () => {
    const { page, warnings, wasmEntries } = await loaded(session.url);
    assert.deepEqual(wasmEntries, ["link"], "the preload, and no fetch of its own");
    await page.waitForTimeout(3500); // a preload unused is reported a few seconds after the load
    assert.deepEqual(warnings, []);
    await page.context().close();
  });

  test("without the header the page fetches its program itself and plays", async () => {
    const port = session.server.address().port;
    // The same server's answers without their Link header.
    const plain = createServer((incoming, outgoing) => {
      const forwarded = request(
        { port, host: "127.0.0.1", path: incoming.url, method: incoming.method, headers: incoming.headers },
        (response) => {
          const { link, ...headers } = response.headers;
          outgoing.writeHead(response.statusCode, headers);
          response.pipe(outgoing);
        },
      );
      incoming.pipe(forwarded);
    });
    await new Promise((done) => plain.listen(0, "127.0.0.1", done));
    try {
      const { page, warnings, wasmEntries } = await loaded(`http://127.0.0.1:${plain.address().port}/`);
      assert.deepEqual(wasmEntries, ["fetch"]);
      assert.match((await screenOf(page)).row(1), /ICH PRÄSENTIERE VOLLER STOLZ:/);
      await pressForFrame(page, "Space");
      assert.deepEqual(warnings, []);
      await page.context().close();
    } finally {
      plain.close();
    }
  });
});
