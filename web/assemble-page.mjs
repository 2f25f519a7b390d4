// Puts the page together for serving, as one HTML file and the program's
// wasm: the page's styles and scripts, the program's JavaScript, the screen
// font and the icon go inline, so that a browser fetches two files; the wasm's
// name carries a hash of the program (its JavaScript and its wasm), so that a
// page never meets a wasm of another build. Each file is written with its
// precompressed neighbours (.br, .gz) for the server. The output folder holds
// nothing else afterwards.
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

const program = readFileSync(programJs, "utf8");
const wasm = readFileSync(join(dirname(programJs), basename(programJs, ".js") + ".wasm"));
const hash = createHash("sha256").update(program).update(wasm).digest("hex").slice(0, 12);
const wasmName = `brimholt-${hash}.wasm`;

// Scripts that the build makes rather than the page's folder holds.
const generated = {
  "brimholt.js": program,
  "screen-font.js": `"use strict";\nvar Brimholt = Brimholt || {};\n` +
                    `Brimholt.screenFont = "${readFileSync(fontFile).toString("base64")}";\n`,
};

function inlineText(text, name) {
  if (/<\/(script|style)/i.test(text)) throw new Error(`${name} holds a closing tag`);
  return text;
}

let html = readFileSync(join(pageFolder, "index.html"), "utf8");
html = html.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) =>
  `<style>\n${inlineText(readFileSync(join(pageFolder, name), "utf8"), name)}</style>`);
html = html.replace(/<script src="([^"]+)"([^>]*)><\/script>/g, (_, name, attributes) => {
  const text = generated[name] ?? readFileSync(join(pageFolder, name), "utf8");
  return `<script${attributes}>\n${inlineText(text, name)}\n//# sourceURL=${name}\n</script>`;
});
html = html.replace(/data-wasm="brimholt\.wasm"/, `data-wasm="${wasmName}"`);
html = html.replace(/<link rel="icon" type="image\/svg\+xml" href="[^"]+">/, () => {
  const icon = readFileSync(iconFile).toString("base64");
  return `<link rel="icon" type="image/svg+xml" href="data:image/svg+xml;base64,${icon}">`;
});
for (const leftOver of html.matchAll(/(?:src|href)="(?!data:)([^"]+)"/g)) {
  throw new Error(`index.html still loads ${leftOver[1]}`);
}
if (!html.includes(wasmName)) throw new Error("index.html names no wasm");

const files = { "index.html": Buffer.from(html), [wasmName]: wasm };
mkdirSync(out, { recursive: true });
const written = new Set();
for (const [name, body] of Object.entries(files)) {
  writeFileSync(join(out, name), body);
  writeFileSync(join(out, `${name}.gz`), gzipSync(body, { level: 9 }));
  writeFileSync(join(out, `${name}.br`), brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  for (const suffix of ["", ".gz", ".br"]) written.add(name + suffix);
}
for (const name of readdirSync(out)) {
  if (!written.has(name)) rmSync(join(out, name), { recursive: true });
}
