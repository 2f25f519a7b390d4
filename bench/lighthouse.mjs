// Lighthouse's four scores for the built page, as a web host sees them: the
// page served by the project's server, in Debian's Chromium, as on a desktop
// and as on a phone (Lighthouse's own throttling). Lighthouse is installed
// with npm into a folder of its own for the run, pinned to the version that
// reads this Chromium's traces; the scores are the medians of a few runs.
//
// node bench/lighthouse.mjs [PAGE_FOLDER] [RUNS]  (default build-web/web, 3)
import { execFile, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { serve } from "../scripts/serve-static.mjs";

const LIGHTHOUSE = "lighthouse@12.2.3";
const CATEGORIES = ["performance", "accessibility", "best-practices", "seo"];
const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const [pageFolder = join(root, "build-web", "web"), runs = "3"] = process.argv.slice(2);
if (!existsSync(join(pageFolder, "index.html"))) {
  console.error(`no page in ${pageFolder}: build it with scripts/build-page build-web`);
  process.exit(2);
}
// Debian's browser itself: Lighthouse's launcher never hears from it through
// the wrapper script /usr/bin/chromium.
const chromium = "/usr/lib/chromium/chromium";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = mkdtempSync(join(tmpdir(), "brimholt-lighthouse-"));
const server = await serve(pageFolder, 0);
try {
  execFileSync(
    "npm",
    ["install", "--prefix", folder, "--no-audit", "--no-fund", "--save-exact", LIGHTHOUSE],
    { stdio: ["ignore", "ignore", "inherit"] },
  );
  const url = `http://127.0.0.1:${server.address().port}/`;
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
  console.log(`${LIGHTHOUSE}, ${execFileSync(chromium, ["--version"]).toString().trim()}, ${runs} runs each`);
  for (const form of ["desktop", "mobile"]) {
    const scores = Object.fromEntries(CATEGORIES.map((category) => [category, []]));
    for (let run = 0; run < Number(runs); ++run) {
      const output = join(folder, `${form}-${run}.json`);
      // Not a synchronous run: the server answers from this process.
      await promisify(execFile)(
        join(folder, "node_modules", ".bin", "lighthouse"),
        [
          url,
          "--output=json",
          `--output-path=${output}`,
          "--quiet",
          `--chrome-flags=${flags.join(" ")}`,
          `--only-categories=${CATEGORIES.join(",")}`,
          ...(form === "desktop" ? ["--preset=desktop"] : []),
        ],
        { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 64 << 20 },
      );
      const report = JSON.parse(readFileSync(output, "utf8"));
      for (const category of CATEGORIES)
        scores[category].push(Math.round(report.categories[category].score * 100));
    }
    console.log(
      `${form.padEnd(8)} ${CATEGORIES.map((category) => `${category} ${median(scores[category])}`).join(
        ", ",
      )}`,
    );
  }
} finally {
  server.close();
  rmSync(folder, { recursive: true, force: true });
}
