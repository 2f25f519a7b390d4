// Puts the page together for serving, as three files: index.html, with the
// styles, the icon and the script that starts the program's download inline;
// one script with the page's other scripts, the screen font and the program's
// JavaScript; and the program's wasm. The script and the wasm are named by a
// hash of what they hold (the wasm's covers the program's JavaScript too), so
// that a page never meets a program of another build and a browser may keep
// them for good. Each file is written with its precompressed neighbours (.br,
// .gz) for the server. The output folder holds nothing else afterwards.
//
// The page's scripts stay out of the HTML: a script of its own is compiled
// while the page is read and laid out, where inline it held up both.
//
// node assemble-page.mjs PAGE_FOLDER PROGRAM_JS FONT ICON OUT_FOLDER
import { createHash } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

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

const program = readFileSync(programJs, "utf8");
const wasm = readFileSync(join(dirname(programJs), basename(programJs, ".js") + ".wasm"));
const build = hashOf(program, wasm);  // the page keeps the game under it
const wasmName = `brimholt-${build}.wasm`;

// Scripts that the build makes rather than the page's folder holds.
const generated = {
  "brimholt.js": program,
  "screen-font.js": `"use strict";\nvar Brimholt = Brimholt || {};\n` +
                    `Brimholt.screenFont = "${readFileSync(fontFile).toString("base64")}";\n`,
};
const scriptText = (name) => generated[name] ?? readFileSync(join(pageFolder, name), "utf8");

function inline(text, name) {
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
  return text;
}

const SCRIPT = /<script src="([^"]+)"([^>]*)><\/script>\n?/g;
const [head, body] = readFileSync(join(pageFolder, "index.html"), "utf8").split("</head>");

// The body's scripts, in their order, as one.
const bundle = Buffer.from([...body.matchAll(SCRIPT)]
  .map(([, name]) => `// ${name}\n${scriptText(name)}\n`).join(""));
const bundleName = `brimholt-${hashOf(bundle)}.js`;
let bundled = false;
const bodyHtml = body.replace(SCRIPT, () => {
  if (bundled) return "";
  bundled = true;
  return `<script src="${bundleName}"></script>\n`;
});

const headHtml = head
  .replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) =>
    `<style>\n${inline(readFileSync(join(pageFolder, name), "utf8"), name)}</style>`)
  .replace(SCRIPT, (_, name, attributes) => `<script${attributes}>\n${inline(scriptText(name), name)}</script>\n`)
  .replace(/data-wasm="brimholt\.wasm"/, `data-wasm="${wasmName}"`)
  .replace(/data-build=""/, `data-build="${build}"`)
  .replace(/<link rel="icon" type="image\/svg\+xml" href="[^"]+">/, () =>
    `<link rel="icon" type="image/svg+xml" href="data:image/svg+xml;base64,${
      readFileSync(iconFile).toString("base64")}">`);
const html = `${headHtml}</head>${bodyHtml}`;

for (const [, file] of html.matchAll(/(?:src|href)="(?!data:)([^"]+)"/g)) {
  if (file !== bundleName) throw new Error(`index.html still loads ${file}`);
}
if (!html.includes(wasmName)) throw new Error("index.html names no wasm");

const files = { "index.html": Buffer.from(html), [bundleName]: bundle, [wasmName]: wasm };
mkdirSync(out, { recursive: true });
const written = new Set();
for (const [name, content] of Object.entries(files)) {
  writeFileSync(join(out, name), content);
  writeFileSync(join(out, `${name}.gz`), gzipSync(content, { level: 9 }));
  writeFileSync(join(out, `${name}.br`), brotliCompressSync(content, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: content.length },
  }));
  for (const suffix of ["", ".gz", ".br"]) written.add(name + suffix);
}
for (const name of readdirSync(out)) {
  if (!written.has(name)) rmSync(join(out, name), { recursive: true });
}
