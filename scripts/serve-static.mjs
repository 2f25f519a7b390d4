// A small static web server for the page's folder, for scripts/web and the
// page's tests: node scripts/serve-static.mjs FOLDER PORT
//
// It compresses what it sends: a file's precompressed neighbour (FILE.br,
// FILE.gz) where the browser takes that encoding, otherwise gzip made here for
// text and wasm. Every answer carries an ETag of its content, so that a reload
// costs a 304; names with a content hash (brimholt-0123abcd.wasm) never change
// and are kept for a year. A page is sent with the security policy that it
// carries (its Content-Security-Policy meta element) as a header too, with
// what only a header can say: no other site may frame it; and a page that
// names its program in its head (`data-wasm`) with a Link header that
// preloads the program. No answer is sniffed for another type than it is
// sent as, and no address is passed on.
import { createHash } from "node:crypto";
import { readFile, stat } from "node:fs/promises";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
const COMPRESSIBLE = new Set([
  ".html",
  ".css",
  ".js",
  ".mjs",
  ".wasm",
  ".json",
  ".webmanifest",
  ".svg",
  ".txt",
]);
// The encodings tried in this order, with the neighbour's suffix.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];
const HASHED_NAME = /-[0-9a-f]{8,}\.[a-z]+$/;
const POLICY_META = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/i;

// The encodings that an Accept-Encoding header allows ("br;q=0" refuses br).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...parameters] = part
      .toLowerCase()
      .split(";")
      .map((p) => p.trim());
    const q = parameters.find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

const etagOf = (body, encoding) =>
  `"${createHash("sha256").update(body).digest("hex").slice(0, 20)}${encoding ? `-${encoding}` : ""}"`;

// Files as read, with their ETags, until they change on disk.
function fileCache() {
  const entries = new Map();
  return async function read(file) {
    const info = await stat(file);
    if (!info.isFile()) throw new Error(`${file} is no file`);
    const known = entries.get(file);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
    const body = await readFile(file);
    const entry = { mtimeMs: info.mtimeMs, size: info.size, body, etag: etagOf(body, "") };
    if (extname(file) === ".html") entry.policy = POLICY_META.exec(body.toString("utf8"))?.[1];
    entries.set(file, entry);
    return entry;
  };
}

// The Link header that starts the download of the program that an HTML page
// loads from its head, as soon as the page's answer arrives: a fetch in cors
// mode with the same origin's credentials, as the page's own fetch of it, so
// that the page's fetch takes the preloaded response.
const PROGRAM_OF_PAGE = /<script\b[^>]*\sdata-wasm="([^"]+)"/;
function preloadOf(entry) {
  if (entry.preload === undefined) {
    const program = PROGRAM_OF_PAGE.exec(entry.body.toString("utf8"));
    entry.preload = program ? `<${program[1]}>; rel=preload; as=fetch; crossorigin` : null;
  }
  return entry.preload;
}

// The body to send for `file` and its encoding: a precompressed neighbour,
// gzip made here, or the file as it is.
async function representation(read, file, accepted) {
  const original = await read(file);
  if (!COMPRESSIBLE.has(extname(file))) return { ...original, encoding: null };
  const { policy } = original;
  for (const [encoding, suffix] of ENCODINGS) {
    if (!accepted.has(encoding)) continue;
    try {
      const neighbour = await read(file + suffix);
      if (neighbour.mtimeMs >= original.mtimeMs) {
        return { body: neighbour.body, etag: etagOf(original.body, encoding), encoding, policy };
      }
    } catch {
      // no such neighbour
    }
  }
  if (accepted.has("gzip")) {
    original.gzip = original.gzip || gzipSync(original.body, { level: 9 });
    return { body: original.gzip, etag: etagOf(original.body, "gzip"), encoding: "gzip", policy };
  }
  return { ...original, encoding: null };
}

// Serves `folder` on `port` (0 picks a free one); resolves to the server.
export function serve(folder, port, host = "127.0.0.1") {
  const root = resolve(folder);
  const read = fileCache();
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end(); // a malformed address must not end the server
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? `${path}index.html` : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let sent;
    try {
      sent = await representation(read, file, acceptedEncodings(request.headers["accept-encoding"]));
    } catch {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": HASHED_NAME.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      ETag: sent.etag,
      "X-Content-Type-Options": "nosniff",
      "Referrer-Policy": "no-referrer",
    };
    if (sent.policy) headers["Content-Security-Policy"] = `${sent.policy}; frame-ancestors 'none'`;
    if (COMPRESSIBLE.has(extname(file))) headers.Vary = "Accept-Encoding";
    const preload = extname(file) === ".html" && preloadOf(await read(file));
    if (preload) headers.Link = preload;
    const known = (request.headers["if-none-match"] || "").split(",").map((tag) => tag.trim());
    if (known.includes(sent.etag) || known.includes("*")) {
      response.writeHead(304, headers).end();
      return;
    }
    if (sent.encoding) headers["Content-Encoding"] = sent.encoding;
    headers["Content-Length"] = sent.body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : sent.body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8000"] = process.argv.slice(2);
  await serve(folder, Number(port));
  console.log(`Serving ${folder} on http://localhost:${port}/`);
}
