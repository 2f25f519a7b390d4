// The page's static server: what it sends for each encoding a browser takes,
// its validators and 304s, its cache lifetimes and its refusals.
import assert from "node:assert/strict";
import {
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  utimesSync,
  writeFileSync,
} from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { acceptedEncodings, serve } from "../../scripts/serve-static.mjs";
import { pageFolder } from "./browser.mjs";

const page = "<!doctype html><title>t</title>".repeat(40);
const wasm = Buffer.from("\0asm\x01\0\0\0".repeat(300), "latin1");
const manifest = JSON.stringify({ name: "Brimholt", display: "standalone", icons: [] }).repeat(10);
const POLICY = "default-src 'none'; script-src 'self' 'sha256-AAAA'";
const guarded =
  `<!doctype html><meta charset="utf-8"><meta http-equiv="Content-Security-Policy" content="${POLICY}">` +
  "<title>t</title>".repeat(40);
let folder;
let server;
let port;

// A folder as the build leaves it: the page and the program precompressed,
// another text file without neighbours, and a file of no known type.
before(async () => {
  folder = mkdtempSync(join(tmpdir(), "brimholt-serve-"));
  writeFileSync(join(folder, "index.html"), page);
  writeFileSync(join(folder, "index.html.br"), brotliCompressSync(page));
  writeFileSync(join(folder, "index.html.gz"), gzipSync(page));
  writeFileSync(join(folder, "brimholt-0123abcd.wasm"), wasm);
  writeFileSync(join(folder, "brimholt-0123abcd.wasm.br"), brotliCompressSync(wasm));
  writeFileSync(join(folder, "notes.txt"), "Notiz ".repeat(100));
  writeFileSync(join(folder, "old.txt"), "new text ".repeat(50));
  writeFileSync(join(folder, "old.txt.gz"), gzipSync("an older build"));
  const past = new Date(Date.now() - 60_000);
  utimesSync(join(folder, "old.txt.gz"), past, past);
  writeFileSync(join(folder, "data.bin"), Buffer.alloc(64, 7));
  writeFileSync(join(folder, "brimholt.webmanifest"), manifest);
  writeFileSync(join(folder, "guarded.html"), guarded);
  writeFileSync(join(folder, "guarded.html.br"), brotliCompressSync(guarded));
  server = await serve(folder, 0);
  port = server.address().port;
});
after(() => {
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

function get(path, headers = {}, method = "GET", to = port) {
  return new Promise((done, fail) => {
    const req = request({ port: to, host: "127.0.0.1", path, headers, method }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }),
      );
    });
    req.on("error", fail);
    req.end();
  });
}

const decode = (response) =>
  ({ br: brotliDecompressSync, gzip: gunzipSync })[response.headers["content-encoding"]]?.(response.body) ??
  response.body;

describe("the static server", () => {
  test("the Accept-Encoding header, q=0 refusing", () => {
    const cases = [
      ["gzip, deflate, br, zstd", ["gzip", "deflate", "br", "zstd"]],
      ["br;q=0, gzip;q=0.5", ["gzip"]],
      ["", []],
      [undefined, []],
      ["GZIP ; q=1", ["gzip"]],
    ];
    for (const [header, expected] of cases) {
      assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), String(header));
    }
  });

  test("each file in the best encoding the browser takes", async () => {
    const cases = [
      {
        path: "/",
        accept: "gzip, deflate, br",
        encoding: "br",
        type: "text/html; charset=utf-8",
        body: page,
      },
      { path: "/index.html", accept: "gzip", encoding: "gzip", type: "text/html; charset=utf-8", body: page },
      { path: "/index.html", accept: "", encoding: undefined, type: "text/html; charset=utf-8", body: page },
      { path: "/brimholt-0123abcd.wasm", accept: "br", encoding: "br", type: "application/wasm", body: wasm },
      // gzip made by the server where no neighbour has been built
      {
        path: "/brimholt-0123abcd.wasm",
        accept: "gzip",
        encoding: "gzip",
        type: "application/wasm",
        body: wasm,
      },
      {
        path: "/notes.txt",
        accept: "br, gzip",
        encoding: "gzip",
        type: "text/plain; charset=utf-8",
        body: "Notiz ".repeat(100),
      },
      // a neighbour older than its file is from an earlier build
      {
        path: "/old.txt",
        accept: "gzip",
        encoding: "gzip",
        type: "text/plain; charset=utf-8",
        body: "new text ".repeat(50),
      },
      {
        path: "/brimholt.webmanifest",
        accept: "gzip",
        encoding: "gzip",
        type: "application/manifest+json",
        body: manifest,
      },
      {
        path: "/data.bin",
        accept: "gzip, br",
        encoding: undefined,
        type: "application/octet-stream",
        body: Buffer.alloc(64, 7),
      },
    ];
    for (const { path, accept, encoding, type, body } of cases) {
      const response = await get(path, { "Accept-Encoding": accept });
      const label = `${path} with "${accept}"`;
      assert.equal(response.status, 200, label);
      assert.equal(response.headers["content-encoding"], encoding, label);
      assert.equal(response.headers["content-type"], type, label);
      assert.equal(Number(response.headers["content-length"]), response.body.length, label);
      assert.deepEqual(decode(response), Buffer.from(body), label);
      if (encoding) assert.ok(response.body.length < Buffer.from(body).length, `${label} is smaller`);
    }
  });

  test("a page's policy as a header in every encoding, and on every answer nosniff and no referrer", async () => {
    for (const accept of ["br", "gzip", ""]) {
      const first = await get("/guarded.html", { "Accept-Encoding": accept });
      assert.equal(first.headers["content-security-policy"], `${POLICY}; frame-ancestors 'none'`, accept);
      const again = await get("/guarded.html", {
        "Accept-Encoding": accept,
        "If-None-Match": first.headers.etag,
      });
      assert.equal(again.status, 304, accept);
      assert.equal(
        again.headers["content-security-policy"],
        first.headers["content-security-policy"],
        accept,
      );
    }
    for (const path of [
      "/index.html",
      "/brimholt-0123abcd.wasm",
      "/notes.txt",
      "/data.bin",
      "/guarded.html",
    ]) {
      const { headers } = await get(path, { "Accept-Encoding": "br, gzip" });
      assert.equal(headers["x-content-type-options"], "nosniff", path);
      assert.equal(headers["referrer-policy"], "no-referrer", path);
      if (path !== "/guarded.html")
        assert.equal(headers["content-security-policy"], undefined, `${path} carries none`);
    }
  });

  test("a reload is a 304 through the ETag of each representation", async () => {
    for (const accept of ["br", "gzip", ""]) {
      const first = await get("/index.html", { "Accept-Encoding": accept });
      assert.match(first.headers.etag, /^"[0-9a-f]+(-\w+)?"$/);
      assert.equal(first.headers["cache-control"], "no-cache");
      const again = await get("/index.html", {
        "Accept-Encoding": accept,
        "If-None-Match": first.headers.etag,
      });
      assert.equal(again.status, 304, accept);
      assert.equal(again.body.length, 0);
      assert.equal(again.headers.etag, first.headers.etag);
    }
    const br = await get("/index.html", { "Accept-Encoding": "br" });
    const gzip = await get("/index.html", { "Accept-Encoding": "gzip" });
    assert.notEqual(br.headers.etag, gzip.headers.etag, "each encoding validates on its own");
    const stale = await get("/index.html", { "Accept-Encoding": "gzip", "If-None-Match": br.headers.etag });
    assert.equal(stale.status, 200);
  });

  test("a name with a content hash is kept for a year, the others are asked for again", async () => {
    const cases = [
      ["/brimholt-0123abcd.wasm", "public, max-age=31536000, immutable"],
      ["/index.html", "no-cache"],
      ["/notes.txt", "no-cache"],
    ];
    for (const [path, control] of cases) {
      assert.equal((await get(path)).headers["cache-control"], control, path);
    }
  });

  test("refusals: outside the folder, missing files, malformed addresses; HEAD sends no body", async () => {
    const cases = [
      ["/../../etc/passwd", [403, 404]],
      ["/%2e%2e/%2e%2e/etc/passwd", [403, 404]],
      ["/missing.js", [404]],
      ["/%E0%A4%A", [400]],
      ["/index.html/", [404]],
    ];
    for (const [path, statuses] of cases) {
      assert.ok(statuses.includes((await get(path)).status), path);
    }
    const head = await get("/index.html", { "Accept-Encoding": "br" }, "HEAD");
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
    assert.ok(Number(head.headers["content-length"]) > 0);
  });
});

// The build's own folder: each file's precompressed forms are written after
// it, so that the server sends them rather than gzip made on the fly.
describe("the built page's precompressed forms", () => {
  test("each is never older than its file, and is what the server sends", async () => {
    assert.ok(
      existsSync(join(pageFolder, "index.html")),
      `no page in ${pageFolder}: build it with scripts/web-tests`,
    );
    const built = await serve(pageFolder, 0);
    try {
      // The PNG icons are compressed as they are, and sent so.
      const names = readdirSync(pageFolder).filter((name) => !/\.(br|gz|png)$/.test(name));
      assert.ok(names.includes("brimholt.html") && names.includes("index.html"), names.join(", "));
      for (const name of names) {
        for (const [encoding, suffix] of [
          ["br", ".br"],
          ["gzip", ".gz"],
        ]) {
          const form = join(pageFolder, name + suffix);
          assert.ok(existsSync(form), `${name}${suffix} is missing`);
          assert.ok(
            statSync(form).mtimeMs >= statSync(join(pageFolder, name)).mtimeMs,
            `${name}${suffix} is older than ${name}`,
          );
          const response = await get(
            `/${name}`,
            { "Accept-Encoding": encoding },
            "GET",
            built.address().port,
          );
          assert.equal(response.headers["content-encoding"], encoding, `${name} with ${encoding}`);
          assert.deepEqual(response.body, readFileSync(form), `${name} sent as ${name}${suffix}`);
        }
      }
    } finally {
      built.close();
    }
  });
});
