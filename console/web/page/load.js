// The program's load, from the page's head: the wasm's download and compile
// start at once, to run while the rest of the page comes and is read. The
// one-file page carries the wasm itself, gzipped, in base 64, in the element
// that `data-program` names; the served page names its file in `data-wasm`.
//
// It stays a classic script, inline and before the page's modules, and hands
// them window.brimholtLoad: `program`, the compiled module or the reason why
// there is none; `failed(error, started)`, which says on the status line what
// failed and what to do, also when the page's own script does not come; and
// `bytesOfBase64`.
"use strict";

(() => {
  // Base 64 to bytes: by the browser itself where it can, else through atob.
  const bytesOfBase64 = Uint8Array.fromBase64
    ? (text) => Uint8Array.fromBase64(text)
    : (text) => {
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
      };

  const program = ((script) => {
    const inline = script.dataset.program;
    return inline
      ? compileFromPage(document.getElementById(inline).textContent)
      : compileServed(script.dataset.wasm);

    async function compileServed(url) {
      let response;
      try {
        // As the server's Link header preloads it (as=fetch; crossorigin), so
        // that this fetch takes the preloaded response where one comes.
        response = await fetch(url, { mode: "cors", credentials: "same-origin" });
      } catch (error) {
        throw new Error(`${url}: ${error.message}`);
      }
      if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`.trim());
      if ((response.headers.get("Content-Type") || "").startsWith("application/wasm")) {
        return WebAssembly.compileStreaming(response);
      }
      return WebAssembly.compile(await response.arrayBuffer()); // a server that does not know wasm
    }

    async function compileFromPage(base64) {
      const wasm = new Blob([bytesOfBase64(base64)]).stream().pipeThrough(new DecompressionStream("gzip"));
      return WebAssembly.compileStreaming(
        new Response(wasm, {
          headers: { "Content-Type": "application/wasm" },
        }),
      );
    }
  })(document.currentScript);
  program.catch(() => {}); // the page reports it when it asks for the program

  // `started` says whether the program has shown its first screen.
  function failed(error, started = false) {
    const what = String(error?.message || error);
    let text;
    if (started) {
      text = `Das Programm ist abgebrochen (${what}). Lade die Seite neu (F5).`;
    } else if (location.protocol === "file:") {
      text =
        `Brimholt konnte nicht geladen werden (${what}). Die Seite muß von einem Webserver ` +
        "kommen, nicht aus einer Datei: scripts/web startet einen. Aus einer Datei spielt " +
        "brimholt.html, die Seite in einer Datei.";
    } else {
      text =
        `Brimholt konnte nicht geladen werden (${what}). Prüfe die Verbindung und lade die ` +
        "Seite neu (F5).";
    }
    const show = () => {
      const status = document.getElementById("load-status");
      status.textContent = text;
      status.classList.add("failed");
      status.hidden = false;
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", show);
    else show();
  }

  // A script of the page's that cannot be fetched fires its error at itself
  // only; the window hears it while it passes down.
  window.addEventListener(
    "error",
    (event) => {
      const element = event.target;
      if (element instanceof HTMLScriptElement) {
        failed(`${element.getAttribute("src")}: nicht erhalten`);
      }
    },
    true,
  );

  window.brimholtLoad = Object.freeze({ program, failed, bytesOfBase64 });
})();
