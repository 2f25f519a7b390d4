// Debian's Chromium driven by playwright-core, on the built page served from
// build-web/web, with the helpers that the page's tests and benchmark share.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";
import { serve } from "../../scripts/serve-static.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, "..", "..");
export const pageFolder = process.env.BRIMHOLT_WEB_DIR || join(root, "build-web", "web");
// The in-process frames and the native game, for its transcript, from the
// native build of scripts/web-tests.
const nativeBuild = join(root, "build-web-native");
const framesTool = process.env.BRIMHOLT_FRAMES_TOOL || join(nativeBuild, "tests", "web", "web_frames");
export const nativeGame = process.env.BRIMHOLT_GAME || join(nativeBuild, "Brimholt", "Brimhol.exe");
export const nativeLauncher = process.env.BRIMHOLT_LAUNCHER || join(nativeBuild, "Brimholt", "Brimholt");

// The first of the commands `names` on PATH.
export function commandPath(names, hint) {
  for (const name of names) {
    for (const folder of (process.env.PATH || "").split(":")) {
      const candidate = join(folder, name);
      if (folder && existsSync(candidate)) return candidate;
    }
  }
  throw new Error(`no ${names[0]} on PATH: ${hint}`);
}

// What the page's security policy refused, in every page of every context of
// `browser`: the securitypolicyviolation events, and Chromium's console
// errors about the policy (a directive it ignores, a source it cannot read).
function watchPolicyOf(browser) {
  const refused = [];
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (...options) => {
    const context = await newContext(...options);
    await context.addInitScript(() => {
      document.addEventListener(
        "securitypolicyviolation",
        (event) => {
          console.error(
            `securitypolicyviolation: ${event.effectiveDirective} refused ` +
              `${event.blockedURI || "inline"} at ${event.sourceFile}:${event.lineNumber}`,
          );
        },
        true,
      );
    });
    context.on("page", (page) =>
      page.on("console", (message) => {
        const text = message.text();
        if (message.type() === "error" && /securitypolicyviolation|Content Security Policy/i.test(text)) {
          refused.push(`${page.url()}: ${text}`);
        }
      }),
    );
    return context;
  };
  return refused;
}

// The page's server and a browser, for one test file. Its stop() fails if
// the page's security policy refused anything in any of its pages:
// takeRefused() hands over and forgets what a test made it refuse. A
// benchmark leaves the watch out, which runs a script in every page.
export async function start({ watchPolicy = true } = {}) {
  if (!existsSync(join(pageFolder, "index.html"))) {
    throw new Error(`no page in ${pageFolder}: build it with scripts/web-tests`);
  }
  const server = await serve(pageFolder, 0);
  const args = [
    "--disable-gpu",
    "--disable-quic",
    "--disable-background-networking",
    "--disable-component-update",
    "--no-first-run",
    "--disable-sync",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const executablePath = commandPath(["chromium", "chromium-browser"], "install Debian's chromium package");
  const browser = await chromium.launch({ executablePath, args });
  const refused = watchPolicy ? watchPolicyOf(browser) : [];
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    server,
    url,
    takeRefused: () => refused.splice(0),
    async stop() {
      await browser.close();
      server.close();
      assert.deepEqual(refused, [], "the page's security policy refused something");
    },
  };
}

// Waits until the page has painted its first screen.
export const firstPaint = (page) =>
  page.waitForFunction(() => window.brimholt && window.brimholt.state().paints > 0);

// Reloads the page and waits until it has painted its first screen again.
export async function reload(page) {
  await page.reload();
  await firstPaint(page);
}

// The introduction's first row, where the launcher starts.
export const INTRODUCTION = /ICH PRÄSENTIERE VOLLER STOLZ:/;

// The controls that come after the first screen, once they are in: the
// size of each one's slot, and the size that the control would take for
// itself (the size choice showing its longest size) where nothing held it.
export async function laterControlSizes(page) {
  await page.waitForFunction(() => document.getElementById("size") !== null);
  return page.evaluate(() =>
    ["size", "copy-field"].map((id) => {
      const control = document.getElementById(id);
      const probe = control.cloneNode(true);
      probe.removeAttribute("id");
      probe.style.cssText =
        "position: absolute; width: auto; height: auto; font: inherit; visibility: hidden";
      if (probe.options) probe.value = "fill";
      control.parentElement.after(probe); // where the same rules hold, out of the flow
      const own = probe.getBoundingClientRect();
      const slot = control.parentElement.getBoundingClientRect();
      const shown = control.getBoundingClientRect();
      probe.remove();
      return {
        id,
        slot: [slot.width, slot.height],
        shown: [shown.width, shown.height],
        own: [own.width, own.height],
      };
    }),
  );
}
// Each control that comes after the first screen fills its slot and has
// the room that it would take for itself.
export function assertLaterControlsFit(sizes) {
  for (const { id, slot, shown, own } of sizes) {
    assert.deepEqual(shown, slot, `${id} fills its slot`);
    assert.ok(own[1] <= slot[1] + 0.5, `${id}: ${own[1]} px high, its slot ${slot[1]} px`);
    if (id === "size") assert.ok(own[0] <= slot[0] + 0.5, `${id}: ${own[0]} px wide, its slot ${slot[0]} px`);
  }
}

// A fresh page at its first painted screen, in a browser context of its own:
// by default at 1440 x 880, where the screen is drawn at twice its size.
export async function openPage(session, contextOptions = { viewport: { width: 1440, height: 880 } }) {
  const context = await session.browser.newContext(contextOptions);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(session.url);
  await firstPaint(page);
  return page;
}

// The screen gives up the keyboard, as with F6 for the address bar, and Tab
// comes back into the page from outside it (here, where no browser bar
// takes the focus, by way of the body).
export async function tabIntoPage(page) {
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press("Tab");
  if (await page.evaluate(() => document.activeElement === document.body)) await page.keyboard.press("Tab");
}

// The game played in-process: its keys and, for the short way, every frame.
export function nativePlay(way, keysOnly = false) {
  const args = keysOnly ? [way, "--keys-only"] : [way];
  return JSON.parse(execFileSync(framesTool, args, { maxBuffer: 64 << 20 }).toString());
}

export const state = (page) => page.evaluate(() => window.brimholt.state());

// Waits until the page has shown `count` frames in all.
export async function waitFrames(page, count) {
  await page.waitForFunction((n) => window.brimholt.state().frames >= n, count);
}

// Presses a key as a real keyboard sends it. Characters beyond the US
// layout (ä, ß, é ...) come as a German keyboard sends them, as one key
// event with the character; "Dead" is a dead key's own event, which a
// composed character follows.
export async function pressKey(page, key) {
  const single = Array.from(key).length === 1 && key.codePointAt(0) > 0x7e;
  if (page.anyKey || (!single && key !== "Dead")) {
    await page.keyboard.press(key);
    return;
  }
  page.cdp = page.cdp || (await page.context().newCDPSession(page));
  const event = key === "Dead" ? { key: "Dead", code: "Equal" } : { key, text: key, unmodifiedText: key };
  await page.cdp.send("Input.dispatchKeyEvent", {
    type: key === "Dead" ? "rawKeyDown" : "keyDown",
    ...event,
  });
  await page.cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: event.key });
}

// Presses a key and waits for the frame that the program shows after it.
export async function pressForFrame(page, key) {
  const before = (await state(page)).frames;
  await pressKey(page, key);
  await waitFrames(page, before + 1);
}

// Keys as a paste brings them, at once (a space for Space, a line end for
// Enter); resolves once the program has read them all.
export async function pasteKeys(page, keys) {
  const before = (await state(page)).keysRead;
  const text = keys.map((key) => ({ Space: " ", Enter: "\n" })[key] ?? key).join("");
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData("text/plain", pasted);
    document.activeElement.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true }));
  }, text);
  await page.waitForFunction((n) => window.brimholt.state().keysRead >= n, before + keys.length);
}

// The game that the page keeps in the browser's storage, as stored.
export const storedGame = (page) => page.evaluate(() => localStorage.getItem("brimholt.game"));
export const isShown = (page, id) => page.locator(`#${id}`).isVisible();

// The screen as a player sees it: the cells, the cursor and the first row.
export async function positionOf(page) {
  const shown = await screenOf(page);
  return { cells: Buffer.from(shown.cells).toString("hex"), cursor: shown.cursor, row1: shown.row(1) };
}

// The screen's text and attributes as in the console: rows and columns from 1.
export async function screenOf(page) {
  const cells = await page.evaluate(() => window.brimholt.cells());
  const cursor = await page.evaluate(() => window.brimholt.cursor());
  const CP850_HIGH =
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
  const char = (byte) => (byte >= 0x80 ? CP850_HIGH[byte - 0x80] : String.fromCharCode(byte));
  return {
    cells,
    cursor,
    text(row, column, length) {
      let out = "";
      for (let c = column; c < column + length; ++c) out += char(cells[((row - 1) * 80 + c - 1) * 2]);
      return out;
    },
    row(row) {
      return this.text(row, 1, 80).replace(/ +$/, "");
    },
    attr(row, column) {
      return cells[((row - 1) * 80 + column - 1) * 2 + 1];
    },
  };
}

// Presses keys until the screen passes `test`, at most `limit` keys.
export async function pressUntil(page, key, test, limit = 40) {
  for (let i = 0; i < limit; ++i) {
    if (test(await screenOf(page))) return;
    await pressForFrame(page, key);
  }
  throw new Error("the screen never showed what was waited for");
}

// From the launcher's introduction to the title menu's prompt, whose answer
// shows the underline or, in insert mode, the block.
export async function toTitleMenu(page) {
  await pressUntil(page, "Space", (s) => s.row(1).includes("Der Schluchtretter") && s.cursor.shape !== 0);
}

// From the introduction or the title menu, "1" starts the game; resolves to
// the page's frame count at the game's first screen.
export async function startGame(page) {
  await toTitleMenu(page);
  await pressForFrame(page, "1");
  const before = (await state(page)).frames;
  await page.keyboard.press("Enter");
  // The launcher's last screen is handed back, then the game shows its first.
  await waitFrames(page, before + 2);
  return before + 2;
}

// The screen element's pixels as a person sees them: { width, height, at(x, y) -> [r, g, b] }.
export async function screenPixels(page) {
  return decodePng(await page.locator("#screen").screenshot());
}

// Enough PNG for a browser's screenshot or the page's icons: 8-bit RGB or
// RGBA, not interlaced.
export function decodePng(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("unexpected PNG form");
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? pixels[(y - 1) * stride + x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      pixels[y * stride + x] = (value + predictor) & 0xff;
    }
  }
  return {
    width,
    height,
    at(x, y) {
      const i = y * stride + x * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

// The colours of one cell's pixels at `scale`, as "#rrggbb" -> count.
export function cellColours(pixels, row, column, scale, lines = [0, 16]) {
  const counts = new Map();
  for (let y = (row - 1) * 16 * scale + lines[0] * scale; y < ((row - 1) * 16 + lines[1]) * scale; ++y) {
    for (let x = (column - 1) * 9 * scale; x < column * 9 * scale; ++x) {
      const hex = `#${pixels
        .at(x, y)
        .map((v) => v.toString(16).padStart(2, "0"))
        .join("")}`;
      counts.set(hex, (counts.get(hex) || 0) + 1);
    }
  }
  return counts;
}
