// The page's own security policy, served and from disk: it lets the page
// play (every test file's session fails on anything the policy refuses) and
// refuses what is not the page's own; the server sends it as a header too,
// with the headers that every answer carries.
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { firstPaint, pageFolder, pressForFrame, start } from "./browser.mjs";

let session;
before(async () => {
  session = await start();
});
after(() => session.stop());

const POLICY_META = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/;

describe("the page's security policy", () => {
  const places = [
    ["served", () => session.url],
    ["from disk, in one file", () => pathToFileURL(join(pageFolder, "brimholt.html")).href],
  ];
  for (const [place, url] of places) {
    test(`lets the page play and refuses what is not its own, ${place}`, async () => {
      const context = await session.browser.newContext();
      const page = await context.newPage();
      await page.goto(url());
      await firstPaint(page);
      await pressForFrame(page, "Space");
      assert.deepEqual(session.takeRefused(), [], "the page itself plays under its policy");

      const tried = await page.evaluate(async () => {
        const heard = (directive) =>
          new Promise((done) => {
            const listen = (event) => {
              if (event.effectiveDirective !== directive) return;
              document.removeEventListener("securitypolicyviolation", listen);
              done(directive);
            };
            document.addEventListener("securitypolicyviolation", listen);
          });
        const results = {};
        const script = heard("script-src-elem");
        const element = document.createElement("script");
        element.textContent = "window.injected = true;";
        document.body.append(element);
        await script;
        results.inlineScript = window.injected === true;
        const style = heard("style-src-elem");
        const sheet = document.createElement("style");
        sheet.textContent = "body { color: red; }";
        document.head.append(sheet);
        await style;
        results.inlineStyle =
          sheet.sheet === null ||
          sheet.sheet.cssRules.length === 0 ||
          getComputedStyle(document.body).color !== "rgb(255, 0, 0)";
        const evaluated = heard("script-src");
        try {
          // biome-ignore lint/security/noGlobalEval: the policy must refuse it
          results.eval = eval("'ran'");
        } catch (error) {
          results.eval = error.name;
        }
        await evaluated;
        const connect = heard("connect-src");
        results.otherOrigin = await fetch("https://example.invalid/").then(
          () => "fetched",
          (e) => e.name,
        );
        await connect;
        const object = heard("object-src");
        const plugin = document.createElement("embed");
        plugin.src = "data:application/x-shockwave-flash,";
        document.body.append(plugin);
        await object;
        return results;
      });
      assert.deepEqual(tried, {
        inlineScript: false,
        inlineStyle: true,
        eval: "EvalError",
        otherOrigin: "TypeError",
      });
      await context.close(); // and with it whatever the page still reports
      const refused = session.takeRefused();
      for (const directive of [
        "script-src-elem",
        "style-src-elem",
        "script-src",
        "connect-src",
        "object-src",
      ]) {
        assert.ok(
          refused.some((line) => line.includes(`${directive} refused`)),
          `${directive}: ${refused.join("\n")}`,
        );
      }
    });
  }

  test("is sent as a header with each page, with the headers of every answer", async () => {
    const context = await session.browser.newContext();
    for (const name of readdirSync(pageFolder).filter((file) => !/\.(br|gz)$/.test(file))) {
      const response = await context.request.get(`${session.url}${name}`);
      const headers = response.headers();
      assert.equal(headers["x-content-type-options"], "nosniff", name);
      assert.equal(headers["referrer-policy"], "no-referrer", name);
      // Under nosniff each file must come as what it is.
      const types = {
        html: "text/html",
        js: "text/javascript",
        wasm: "application/wasm",
        svg: "image/svg+xml",
        png: "image/png",
        webmanifest: "application/manifest+json",
      };
      assert.equal(headers["content-type"].split(";")[0], types[name.split(".").pop()], name);
      if (name.endsWith(".html")) {
        const [, meta] = POLICY_META.exec(await response.text());
        assert.equal(headers["content-security-policy"], `${meta}; frame-ancestors 'none'`, name);
        assert.match(meta, /^default-src 'none'; /, name);
        assert.doesNotMatch(meta, /'unsafe-|\*|https?:/, name);
      } else {
        assert.equal(headers["content-security-policy"], undefined, name);
      }
    }
    await context.close();
  });

  test("keeps the page out of another site's frame", async () => {
    const context = await session.browser.newContext();
    const page = await context.newPage();
    // Another origin: the same server under another name.
    const other = session.url.replace("127.0.0.1", "localhost");
    await page.route(`${other}frame`, (route) =>
      route.fulfill({ contentType: "text/html", body: `<iframe src="${session.url}"></iframe>` }),
    );
    await page.goto(`${other}frame`); // its load waits for the frame's
    const framed = page.frames().find((frame) => frame !== page.mainFrame());
    assert.match(framed.url(), /^chrome-error:/, "Chromium's page of a refused frame");
    assert.equal(await framed.evaluate(() => Boolean(window.brimholt)), false);
    await context.close();
  });
});
