// Debian's Firefox driven over WebDriver BiDi by puppeteer-core, on the built
// page served as for Chromium. Its pages answer the calls that the helpers
// of browser.mjs make (evaluate, waitForFunction, the keyboard, a pause, the
// page's context) as Playwright's pages do, so that the same helpers play
// the page in both engines.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import puppeteer from "puppeteer-core";
import { serve } from "../../scripts/serve-static.mjs";
import { commandPath, pageFolder } from "./browser.mjs";

export const LAPTOP = { width: 1440, height: 880 };

// Playwright's key names that puppeteer spells otherwise.
const KEY_NAMES = { Space: " " };

// Playwright's names for the calls that differ in puppeteer's.
function playwrightLike(page, context) {
  const keyboard = {
    // "Control+c" is held Control and c, as Playwright reads it.
    async press(keys) {
      const parts = (keys.length > 1 ? keys.split("+") : [keys]).map((key) => KEY_NAMES[key] ?? key);
      for (const held of parts.slice(0, -1)) await page.keyboard.down(held);
      await page.keyboard.press(parts.at(-1));
      for (const held of parts.slice(0, -1).reverse()) await page.keyboard.up(held);
    },
    type: (text) => page.keyboard.type(text),
    // Text put in without a key, one character at a time.
    async insertText(text) {
      for (const character of text) await page.keyboard.sendCharacter(character);
    },
  };
  const own = {
    keyboard,
    anyKey: true, // BiDi sends a character beyond the US layout as one key event
    context: () => context,
    waitForFunction: (test, arg, options = {}) =>
      page.waitForFunction(test, { timeout: options.timeout ?? 30000 }, arg),
    waitForTimeout: (ms) => sleep(ms),
    getAttribute: (selector, name) => page.$eval(selector, (element, n) => element.getAttribute(n), name),
    textContent: (selector) => page.$eval(selector, (element) => element.textContent),
    goto: (url, options = {}) =>
      page.goto(url, { waitUntil: options.waitUntil ?? "load", timeout: options.timeout ?? 30000 }),
  };
  return new Proxy(page, {
    get(target, name) {
      if (Object.hasOwn(own, name)) return own[name];
      const value = Reflect.get(target, name);
      return typeof value === "function" ? value.bind(target) : value;
    },
  });
}

// Firefox on a fresh profile (with `prefs` besides), and the page's server.
// Run as root, as CI runs, Firefox still wants a home of its own.
export async function startFirefox(prefs = {}) {
  const server = await serve(pageFolder, 0);
  const home = mkdtempSync(join(tmpdir(), "brimholt-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: commandPath(["firefox-esr", "firefox"], "install Debian's firefox-esr package"),
    headless: true,
    extraPrefsFirefox: prefs,
    env: { ...process.env, HOME: process.env.HOME || home, MOZ_CRASHREPORTER_DISABLE: "1" },
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser,
    server,
    url,
    // A page in a fresh browser context: its own storage and cache.
    async newPage(viewport = LAPTOP) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      const like = playwrightLike(page, context);
      like.errors = errors;
      return { page: like, close: () => context.close() };
    },
    async stop() {
      await browser.close();
      server.close();
      rmSync(home, { recursive: true, force: true });
    },
  };
}
