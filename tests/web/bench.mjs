// The page's figures in headless Chromium: its weight over the wire, first
// and on a reload; the time from navigation to the first screen and until
// the first key is taken, on a first and on a repeat visit, beside a blank
// page's load from the same kind of server, and over an emulated slow line;
// the same with the long way kept and replayed, and for the one-file page
// from disk; the long way's link and what storage keeps of it; key press to
// painted frame over the long way; a step back from the long way's end; and
// the main thread's work while nothing happens. The first and the repeat
// visit are measured in Debian's Firefox too. `--quick` runs each
// measurement briefly, to keep the benchmark working; its figures are not
// the ones to quote.
//
// The first screen's time is the page's own mark, read once the page has
// painted it: nothing runs in the page before, as a script evaluated in the
// page (a poll) would take the page's thread from its load.
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { serve } from "../../scripts/serve-static.mjs";
import {
  nativePlay,
  openPage,
  pageFolder,
  pasteKeys,
  pressForFrame,
  start,
  startGame,
  state,
  storedGame,
  toTitleMenu,
} from "./browser.mjs";
import { startFirefox } from "./firefox.mjs";

const quick = process.argv.includes("--quick");
const runs = quick ? 2 : 15;
const slowRuns = quick ? 1 : 5;
const idleMs = quick ? 1000 : 4000;
// A slow mobile line, as a mobile page test assumes it.
const SLOW_LINE = {
  offline: false,
  latency: 150,
  downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 750e3 / 8,
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const ms = (value) => `${value.toFixed(1)} ms`;

const session = await start({ watchPolicy: false }); // nothing runs in the page but its own
function report(name, value, goal) {
  console.log(`${name.padEnd(44)} ${value.padStart(12)}   (goal: ${goal})`);
}

// A page in a fresh browser context (an empty cache) whose bytes over the
// wire, headers included, are counted; on `line` if given. The offline
// worker stays out, so that a reload meets the browser's own cache; its
// files are counted apart. `kept` is a game in the page's storage.
async function countedPage(line, kept, counting = true) {
  const storageState = kept && {
    cookies: [],
    origins: [
      { origin: session.url.replace(/\/$/, ""), localStorage: [{ name: "brimholt.game", value: kept }] },
    ],
  };
  const context = await session.browser.newContext({ serviceWorkers: "block", storageState });
  const page = await context.newPage();
  const counted = { bytes: 0, requests: 0 };
  if (!counting) return { page, counted, close: () => context.close() };
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  if (line) await cdp.send("Network.emulateNetworkConditions", line);
  cdp.on("Network.loadingFinished", (event) => {
    counted.bytes += event.encodedDataLength;
    ++counted.requests;
  });
  return { page, counted, close: () => context.close() };
}

// The page's marks of its load, read after its first paint: a page goes to
// its first screen within `settleMs` of its load event (the program's start
// and a replay take less), and one that has not is asked again later.
async function pageMarks(page, settleMs = 300) {
  for (let wait = settleMs; wait < 60000; wait *= 2) {
    await sleep(wait);
    const marks = await page.evaluate(() => {
      const now = window.brimholt?.state();
      return now && now.firstPaint !== undefined ? now : null;
    });
    if (marks) return marks;
  }
  throw new Error("no first screen within a minute");
}
// Navigation to `url` and the page's marks after its first paint.
async function visit(page, url, settleMs) {
  await page.goto(url, { waitUntil: "load", timeout: 60000 });
  return pageMarks(page, settleMs);
}
const loadEventEnd = (page) =>
  page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd);

// Everything the page loads until its first screen and a while after, over
// the wire; then the same for a reload.
async function pageWeight() {
  const { page, counted, close } = await countedPage();
  await visit(page, session.url, 500);
  const first = { ...counted };
  counted.bytes = 0;
  counted.requests = 0;
  await page.reload();
  await pageMarks(page, 500);
  await close();
  return { first, reload: { ...counted } };
}

// A first visit: milliseconds from navigation to the first painted screen,
// on `line`. With `kept`, `replays` gets the time that the replay itself took.
async function firstScreen(line, kept, replays) {
  const { page, close } = await countedPage(line, kept, Boolean(line));
  const marks = await visit(page, session.url, line ? 1500 : 300);
  if (kept) {
    if (!marks.resumed) throw new Error("the kept game did not go on");
    replays.push(marks.replayMs);
  }
  await close();
  return marks.firstPaint;
}
// The same for the one-file page from disk.
async function firstScreenFromDisk() {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  const { firstPaint } = await visit(page, pathToFileURL(join(pageFolder, "brimholt.html")).href);
  await context.close();
  return firstPaint;
}

// The long way played but for its last key, pasted at once: the game that
// storage keeps of it, and its link.
async function longWayKept(keys) {
  const page = await openPage(session);
  await toTitleMenu(page);
  await pasteKeys(page, ["1", "Enter", ...keys.slice(0, -1)]);
  const kept = await storedGame(page);
  const link = await page.getAttribute("#link", "href");
  const { keysRead } = await state(page);
  await page.context().close();
  return { kept, link, keysRead };
}
async function blankLoad(url) {
  const context = await session.browser.newContext();
  const page = await context.newPage();
  await page.goto(url, { waitUntil: "load" });
  const time = await loadEventEnd(page);
  await context.close();
  return time;
}

// One round of first and repeat visits of the page and of the blank page,
// each in a fresh context from `newContext` (with no offline worker): the
// first screen and the time from which keys are taken on a first visit and
// on the third load in one context, when the browser's caches are warm; the
// blank page's figure is its load.
const noVisits = () => ({
  first: [],
  firstKeys: [],
  repeat: [],
  repeatKeys: [],
  blankFirst: [],
  blankRepeat: [],
});
async function visitRound(newContext, pageUrl, blankUrl, figures) {
  const { page, close } = await newContext();
  let marks;
  for (let load = 0; load < 3; ++load) {
    marks = await visit(page, pageUrl);
    if (load === 0) {
      figures.first.push(marks.firstPaint);
      figures.firstKeys.push(marks.keyboardFrom);
    }
  }
  figures.repeat.push(marks.firstPaint);
  figures.repeatKeys.push(marks.keyboardFrom);
  await close();
  const blank = await newContext();
  for (let load = 0; load < 3; ++load) {
    await blank.page.goto(blankUrl, { waitUntil: "load" });
    (load === 0 ? figures.blankFirst : figures.blankRepeat).push(await loadEventEnd(blank.page));
  }
  await blank.close();
}
async function chromiumContext() {
  const context = await session.browser.newContext({ serviceWorkers: "block" });
  return { page: await context.newPage(), close: () => context.close() };
}
function reportVisits(engine, figures) {
  const ratio = (page, blank) => `${(median(page) / median(blank)).toFixed(2)} x`;
  report(`${engine}: a blank page's load, first visit`, ms(median(figures.blankFirst)), "for comparison");
  report(`${engine}: first visit, the first screen`, ms(median(figures.first)), "-");
  report(
    `${engine}: first visit against the blank page`,
    ratio(figures.first, figures.blankFirst),
    "at most 2.8 x",
  );
  report(`${engine}: first visit, keys taken from`, ms(median(figures.firstKeys)), "no later than before");
  report(`${engine}: a blank page's load, repeat visit`, ms(median(figures.blankRepeat)), "for comparison");
  report(`${engine}: repeat visit, the first screen`, ms(median(figures.repeat)), "-");
  report(
    `${engine}: repeat visit against the blank page`,
    ratio(figures.repeat, figures.blankRepeat),
    "at most 2.1 x",
  );
  report(`${engine}: repeat visit, keys taken from`, ms(median(figures.repeatKeys)), "-");
}

// The main thread's busy time and the page's paints over a quiet while.
async function idle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration").value * 1000;
  };
  await page.waitForTimeout(1000); // the load's and the last key's work done
  const paintCount = () => page.evaluate(() => (window.brimholt ? window.brimholt.state().paints : 0));
  const busy0 = await metric();
  const paints0 = await paintCount();
  await page.waitForTimeout(idleMs);
  const busy = (await metric()) - busy0;
  const paints = (await paintCount()) - paints0;
  return { busyPerSecond: (busy * 1000) / idleMs, paintsPerSecond: (paints * 1000) / idleMs };
}

// A blank page from another local server, for comparison.
const blankFolder = mkdtempSync(join(tmpdir(), "brimholt-blank-"));
writeFileSync(join(blankFolder, "index.html"), "<!doctype html><title>blank</title>");
// The page's own HTML and CSS without a script, beside it: what the page
// costs before any program is loaded.
writeFileSync(
  join(blankFolder, "page-alone.html"),
  readFileSync(join(pageFolder, "index.html"), "utf8").replace(/<script[^>]*>[\s\S]*?<\/script>\n?/g, ""),
);
const blankServer = await serve(blankFolder, 0);
const blankUrl = `http://127.0.0.1:${blankServer.address().port}/`;

try {
  const weight = await pageWeight();
  const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
  report(
    `page weight over the wire, ${weight.first.requests} files`,
    kb(weight.first.bytes),
    "at most 80 KB",
  );
  report("a reload over the wire", kb(weight.reload.bytes), "-");

  const gzipped = (name) => gzipSync(readFileSync(join(pageFolder, name)), { level: 9 }).length;
  const workerFiles = readdirSync(pageFolder).filter((name) =>
    /^(brimholt\.webmanifest|service-worker\.js|brimholt-[0-9a-f]{12}\.svg)$/.test(name),
  );
  report(
    `the offline worker's ${workerFiles.length} files besides, brotli`,
    kb(workerFiles.reduce((sum, name) => sum + readFileSync(join(pageFolder, `${name}.br`)).length, 0)),
    "-",
  );
  const served = readdirSync(pageFolder).filter(
    (name) => name === "index.html" || /^brimholt-[0-9a-f]{12}\.(js|wasm)$/.test(name),
  );
  const servedGzip = served.reduce((sum, name) => sum + gzipped(name), 0);
  report("the served page's 3 files, gzip", kb(servedGzip), "-");
  report("the one-file page, gzip", kb(gzipped("brimholt.html")), "-");
  report(
    "the one-file page against the served page",
    `${(gzipped("brimholt.html") / servedGzip).toFixed(3)} x`,
    "at most 1.2 x",
  );

  const keys = nativePlay("long", true).keys;
  const { kept, link, keysRead } = await longWayKept(keys);
  report(`the long way's link, ${keysRead} keys`, `${link.length} chars`, "at most 1,000");
  report("the long way in storage", `${Buffer.byteLength(kept)} bytes`, "well under 2 KB");

  const chromiumVisits = noVisits();
  const replayed = [];
  const replays = [];
  const fromDisk = [];
  const alone = [];
  for (let i = 0; i < runs; ++i) {
    await visitRound(chromiumContext, session.url, blankUrl, chromiumVisits);
    alone.push(await blankLoad(`${blankUrl}page-alone.html`));
    replayed.push(await firstScreen(null, kept, replays));
    fromDisk.push(await firstScreenFromDisk());
  }
  reportVisits("Chromium", chromiumVisits);
  const screens = chromiumVisits.first;
  const blanks = chromiumVisits.blankFirst;
  report("the page's HTML and CSS alone, no script: load", ms(median(alone)), "-");
  report("the page alone against the blank page", `${(median(alone) / median(blanks)).toFixed(2)} x`, "-");
  report("the first screen, the long way kept, median", ms(median(replayed)), "-");
  report(
    "the long way's replay, added to the first screen",
    ms(median(replayed) - median(screens)),
    "at most 50 ms",
  );
  report("the long way's replay itself, median", ms(median(replays)), "-");
  report("the one-file page from disk: first screen", ms(median(fromDisk)), "-");
  report(
    "the one-file page from disk against served",
    `${(median(fromDisk) / median(screens)).toFixed(2)} x`,
    "at most 1.5 x",
  );
  const slow = [];
  for (let i = 0; i < slowRuns; ++i) slow.push(await firstScreen(SLOW_LINE));
  report("slow line: navigation to the first screen", ms(median(slow)), "at most 750 ms");

  // The same visits in Firefox, its offline worker switched off.
  const firefox = await startFirefox({
    "dom.serviceWorkers.enabled": false,
    "privacy.reduceTimerPrecision": false,
  });
  try {
    const firefoxVisits = noVisits();
    const firefoxContext = () => firefox.newPage();
    for (let i = 0; i < runs; ++i) {
      await visitRound(firefoxContext, firefox.url, blankUrl, firefoxVisits);
    }
    reportVisits("Firefox", firefoxVisits);
  } finally {
    await firefox.stop();
  }

  // Key press to painted frame: every key of the long way.
  const page = await openPage(session);
  await startGame(page);
  const played = quick ? keys.slice(0, 60) : keys;
  const latencyStart = (await page.evaluate(() => window.brimholt.latencies())).length;
  for (const key of played) await pressForFrame(page, key);
  await page.waitForTimeout(100);
  const latencies = (await page.evaluate(() => window.brimholt.latencies())).slice(latencyStart);
  report(
    `key press to painted frame, median of ${latencies.length}`,
    ms(median(latencies)),
    "within one frame, about 16 ms",
  );
  report("key press to painted frame, 95th percentile", ms(percentile(latencies, 0.95)), "-");

  // A step back from the long way's end: the click to the painted screen of
  // the last wait, replayed from the kept keys; then the last key again.
  const stepping = await openPage(session);
  await toTitleMenu(stepping);
  await pasteKeys(stepping, ["1", "Enter", ...keys]);
  const steps = [];
  let paintsBetween = 0;
  for (let i = 0; i < runs; ++i) {
    await stepping.waitForFunction(
      () => window.brimholt.state().programsEnded > 0 && !document.getElementById("ended").hidden,
    );
    // Read in the page at the first paint after the click: a blink of the
    // screen's own after it is no frame in between.
    const step = await stepping.evaluate(
      () =>
        new Promise((done) => {
          const before = window.brimholt.state().paints;
          const clicked = performance.now();
          document.getElementById("step-back-end").click();
          const look = () => {
            const now = window.brimholt.state();
            if (now.paints > before && now.waiting) {
              done({ ms: now.lastPaint - clicked, paints: now.paints - before });
            } else {
              requestAnimationFrame(look);
            }
          };
          requestAnimationFrame(look);
        }),
    );
    steps.push(step.ms);
    paintsBetween = Math.max(paintsBetween, step.paints - 1);
    await stepping.keyboard.press(keys.at(-1));
  }
  report("a step back from the long way's end, median", ms(median(steps)), "at most 60 ms");
  report("  frames painted in between, most", String(paintsBetween), "0");
  await stepping.context().close();

  // Quiet: a blank page for comparison; a key wait with no cursor and nothing blinking, then the title
  // menu's answer with its blinking cursor (a CSS animation).
  const blankPage = await (await session.browser.newContext()).newPage();
  await blankPage.goto(blankUrl);
  report(
    "idle blank page: main thread busy per second",
    ms((await idle(blankPage)).busyPerSecond),
    "for comparison",
  );
  const quiet = await openPage(session);
  const still = await idle(quiet);
  report("idle key wait: main thread busy per second", ms(still.busyPerSecond), "near 0");
  report("idle key wait: paints per second", still.paintsPerSecond.toFixed(1), "0");
  await toTitleMenu(quiet);
  const cursor = await idle(quiet);
  report("idle answer, blinking cursor: busy per second", ms(cursor.busyPerSecond), "near 0");
  report("idle answer, blinking cursor: paints per second", cursor.paintsPerSecond.toFixed(1), "0");
  // The game's first blinking banner: the blink timer repaints at its rate.
  await startGame(quiet);
  for (const key of keys.slice(0, 8)) await pressForFrame(quiet, key);
  const blinking = await idle(quiet);
  report("idle with blinking text: busy per second", ms(blinking.busyPerSecond), "small");
  report("idle with blinking text: paints per second", blinking.paintsPerSecond.toFixed(1), "about 4.4");
} finally {
  blankServer.close();
  rmSync(blankFolder, { recursive: true, force: true });
  await session.stop();
}
