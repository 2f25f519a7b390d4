// Puts the page together, in two forms.
//
// For serving: index.html, with the styles, the icon and the script that
// starts the program's download inline (the styles and the script
// minified); one script with the page's other scripts, the screen font and
// the program's JavaScript; and the program's wasm. The script and the wasm
// are named by a hash of what they hold (the wasm's covers the program's
// JavaScript too), so that a page never meets a program of another build
// and a browser may keep them for good. Beside them the web app manifest,
// the icons it names (by their hashes too: the SVG and the PNGs of
// page-icons.mjs, of which the touch icon is index.html's) and the service
// worker that keeps exactly these files for playing offline, in a cache
// named by a hash of them all.
//
// In one file: brimholt.html, which holds all of it, the wasm gzipped in
// base 64 (which gzip brings back to about the size of the gzipped wasm),
// and plays from disk as from any server. It keeps no worker and names no
// manifest: it is its own copy.
//
// Each file is written with its precompressed neighbours (.br, .gz) for the
// server, but the PNGs, which are compressed. The output folder holds
// nothing else afterwards. Both pages carry their security policy
// (page-policy.mjs), made from them as they are last.
//
// The served page's scripts stay out of its HTML: a script of its own is
// compiled while the page is read and laid out, where inline it held up both.
// The page's modules are bundled from their entry into one script by esbuild
// (on PATH), which minifies them; the program's JavaScript, a classic script
// that must stand at the top level to find window.Module, is minified after
// them. The script is marked for V8 to compile every function at once: nearly
// all of it runs at the page's load.
//
// node assemble-page.mjs PAGE_FOLDER PROGRAM_JS FONT ICON OUT_FOLDER
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { pngIcons } from "./page-icons.mjs";
import { withPolicy } from "./page-policy.mjs";

const [pageFolder, programJs, fontFile, iconFile, out] = process.argv.slice(2);
if (!out) {
  console.error("usage: node assemble-page.mjs PAGE_FOLDER PROGRAM_JS FONT ICON OUT_FOLDER");
  process.exit(2);
}

const hashOf = (...parts) => {
  const hash = createHash("sha256");
  for (const part of parts) hash.update(part);
  return hash.digest("hex").slice(0, 12);
};
const gzip = (content) => gzipSync(content, { level: 9 });

const program = readFileSync(programJs, "utf8");
const wasm = readFileSync(join(dirname(programJs), `${basename(programJs, ".js")}.wasm`));
const build = hashOf(program, wasm);
const wasmName = `brimholt-${build}.wasm`;
const icon = readFileSync(iconFile);
const iconName = `brimholt-${hashOf(icon)}.svg`;
// The PNG icons for home screens, by their hashes too: name -> content.
const pngs = Object.entries(pngIcons(icon)).map(([kind, { size, purpose, png }]) => ({
  name: `brimholt-${kind}-${hashOf(png)}.png`,
  size,
  purpose,
  png,
}));
const pngFiles = Object.fromEntries(pngs.map(({ name, png }) => [name, png]));
const touchIcon = pngs.find(({ purpose }) => purpose === "touch");
const TOUCH_LINK = /<link rel="apple-touch-icon" href="[^"]+">\n?/;
const MANIFEST_NAME = "brimholt.webmanifest";
const WORKER_NAME = "service-worker.js";
const PROGRAM_ELEMENT = "brimholt-program";

// Scripts that the build makes rather than the page's folder holds: the
// program's, and the module of the screen font.
const generated = {
  "brimholt.js": program,
  "screen-font.js": `export const screenFont = "${readFileSync(fontFile).toString("base64")}";\n`,
};
const scriptText = (name) => generated[name] ?? readFileSync(join(pageFolder, name), "utf8");

function inline(text, name) {
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
  return text;
}

const SCRIPT = /<script src="([^"]+)"([^>]*)><\/script>\n?/g;
const MANIFEST_LINK = /<link rel="manifest" href="[^"]+">\n?/;
const [head, body] = readFileSync(join(pageFolder, "index.html"), "utf8").split("</head>");

// The body's scripts: the entry of the page's modules, then the program's.
const BODY_SCRIPT = /<script(?: type="(module)")? src="([^"]+)"><\/script>\n?/g;

// Scripts as small as they go, their text kept in UTF-8.
function esbuild(args, options = {}) {
  try {
    return execFileSync("esbuild", ["--minify", "--charset=utf8", "--log-level=warning", ...args], {
      maxBuffer: 64 << 20,
      ...options,
    });
  } catch (error) {
    if (error.code === "ENOENT") throw new Error("esbuild is missing: install Debian's esbuild package");
    throw error;
  }
}
// The page's modules as one classic script, from a copy of the page's folder
// that holds the generated modules too.
function bundled(entry) {
  const folder = mkdtempSync(join(tmpdir(), "brimholt-page-"));
  try {
    cpSync(pageFolder, folder, { recursive: true });
    for (const [name, text] of Object.entries(generated)) writeFileSync(join(folder, name), text);
    return esbuild(["--bundle", "--format=iife", entry], { cwd: folder });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
const minified = (text) => esbuild([], { input: text });
const minifiedCss = (text) => esbuild(["--loader=css"], { input: text });
// The modules are strict; the program's script was written to be too.
const COMPILE_AT_ONCE = '//# allFunctionsCalledOnLoad\n"use strict";\n';

const bundle = Buffer.concat([
  Buffer.from(COMPILE_AT_ONCE),
  ...[...body.matchAll(BODY_SCRIPT)].map(([, module, name]) =>
    module ? bundled(name) : minified(scriptText(name)),
  ),
]);
const bundleName = `brimholt-${hashOf(bundle)}.js`;

// The body with its scripts as one: `script` is the tag that stands for them.
function bodyWith(script) {
  let first = true;
  return body.replace(BODY_SCRIPT, () => {
    if (!first) return "";
    first = false;
    return script;
  });
}

// The head with the styles and the script that starts the program's load,
// minified, and the icon inline (the icon for the page to set after its
// first paint: rendering it takes time that the first screen waits for, and
// "data:," meanwhile asks no server for a favicon); `loadAttributes`
// replaces the attributes of the script that starts the program's load.
function headWith(loadAttributes) {
  return head
    .replace(
      /<link rel="stylesheet" href="([^"]+)">/g,
      (_, name) =>
        `<style>\n${inline(minifiedCss(readFileSync(join(pageFolder, name), "utf8")), name)}</style>`,
    )
    .replace(
      SCRIPT,
      (_, name, attributes) =>
        `<script${loadAttributes(attributes)}>\n${inline(minified(scriptText(name)), name)}</script>\n`,
    )
    .replace(/ data-icon="[^"]+"/, () => ` data-icon="data:image/svg+xml;base64,${icon.toString("base64")}"`);
}
const setAttribute = (attributes, name, value) => {
  const pattern = new RegExp(` ${name}="[^"]*"`);
  if (!pattern.test(attributes)) throw new Error(`the load script has no ${name}`);
  return attributes.replace(pattern, ` ${name}="${value}"`);
};

// The served page.
const servedHead = headWith((attributes) =>
  setAttribute(
    setAttribute(setAttribute(attributes, "data-wasm", wasmName), "data-build", build),
    "data-worker",
    WORKER_NAME,
  ),
)
  .replace(MANIFEST_LINK, `<link rel="manifest" href="${MANIFEST_NAME}">\n`)
  .replace(TOUCH_LINK, `<link rel="apple-touch-icon" href="${touchIcon.name}">\n`);
const html = withPolicy(`${servedHead}</head>${bodyWith(`<script src="${bundleName}"></script>\n`)}`);
for (const [, file] of html.matchAll(/(?:src|href)="(?!data:)([^"]+)"/g)) {
  if (![bundleName, MANIFEST_NAME, touchIcon.name].includes(file))
    throw new Error(`index.html still loads ${file}`);
}
if (!html.includes(wasmName)) throw new Error("index.html names no wasm");

const manifest = Buffer.from(
  `${JSON.stringify(
    {
      name: "Brimholt",
      short_name: "Brimholt",
      description: "Fantasy-Textadventure: ein Held, ein Drache und ein Orkheer",
      lang: "de",
      start_url: "./",
      scope: "./",
      display: "standalone",
      background_color: "#000000",
      theme_color: "#000000",
      icons: [
        { src: iconName, sizes: "any", type: "image/svg+xml", purpose: "any" },
        ...pngs
          .filter(({ purpose }) => purpose !== "touch")
          .map(({ name, size, purpose }) => ({
            src: name,
            sizes: `${size}x${size}`,
            type: "image/png",
            purpose,
          })),
      ],
    },
    null,
    2,
  )}\n`,
);

// The worker keeps the files that the served page loads, and names its cache
// by all of them: any change makes a new worker, which replaces the cache.
const kept = {
  "./": Buffer.from(html),
  [bundleName]: bundle,
  [wasmName]: wasm,
  [MANIFEST_NAME]: manifest,
  [iconName]: icon,
  ...pngFiles,
};
const worker = Buffer.from(
  `const BUILD = "${hashOf(...Object.values(kept))}";\n` +
    `const FILES = ${JSON.stringify(Object.keys(kept))};\n` +
    readFileSync(join(pageFolder, WORKER_NAME), "utf8"),
);

// The page in one file: the program gzipped in base 64 before the script
// that compiles it, the scripts inline.
const programElement =
  `<script type="application/octet-stream" id="${PROGRAM_ELEMENT}">` +
  `${gzip(wasm).toString("base64")}</script>\n`;
const oneFileHead = headWith((attributes) =>
  setAttribute(attributes, "data-build", build)
    .replace(/ data-wasm="[^"]*"/, ` data-program="${PROGRAM_ELEMENT}"`)
    .replace(/ data-worker="[^"]*"/, ""),
)
  .replace(MANIFEST_LINK, "")
  .replace(TOUCH_LINK, "")
  .replace(/<script data-program/, `${programElement}<script data-program`);
const oneFile = withPolicy(
  `${oneFileHead}</head>${bodyWith(`<script>\n${inline(bundle.toString(), bundleName)}</script>\n`)}`,
);
for (const [, file] of oneFile.matchAll(/(?:src|href)="(?!data:)([^"]+)"/g)) {
  throw new Error(`brimholt.html still loads ${file}`);
}
if (!oneFile.includes(PROGRAM_ELEMENT)) throw new Error("brimholt.html holds no program");

const files = {
  "index.html": Buffer.from(html),
  [bundleName]: bundle,
  [wasmName]: wasm,
  [MANIFEST_NAME]: manifest,
  [iconName]: icon,
  ...pngFiles,
  [WORKER_NAME]: worker,
  "brimholt.html": Buffer.from(oneFile),
};
mkdirSync(out, { recursive: true });
const written = new Set();
for (const [name, content] of Object.entries(files)) {
  writeFileSync(join(out, name), content);
  written.add(name);
  if (name.endsWith(".png")) continue; // compressed as it is
  writeFileSync(join(out, `${name}.gz`), gzip(content));
  writeFileSync(
    join(out, `${name}.br`),
    brotliCompressSync(content, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: content.length },
    }),
  );
  for (const suffix of [".gz", ".br"]) written.add(name + suffix);
}
for (const name of readdirSync(out)) {
  if (!written.has(name)) rmSync(join(out, name), { recursive: true });
}
