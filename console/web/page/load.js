// The program's load, from the page's head: the wasm's download and compile
// start at once, to run while the rest of the page comes and is read.
// Brimholt.program is the compiled module, or the reason why there is none;
// Brimholt.loadFailed says on the status line what failed and what to do, also
// when the page's own script does not come.
"use strict";

var Brimholt = Brimholt || {};

Brimholt.program = (async function (url) {
  let response;
  try {
    response = await fetch(url);
  } catch (error) {
    throw new Error(`${url}: ${error.message}`);
  }
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`.trim());
  if ((response.headers.get("Content-Type") || "").startsWith("application/wasm")) {
    return WebAssembly.compileStreaming(response);
  }
  return WebAssembly.compile(await response.arrayBuffer());  // a server that does not know wasm
})(document.currentScript.dataset.wasm);
Brimholt.program.catch(() => {});  // the page reports it when it asks for the program

// `started` says whether the program has shown its first screen.
Brimholt.loadFailed = function (error, started = false) {
  const what = String((error && error.message) || error);
  let text;
  if (started) {
    text = `Das Programm ist abgebrochen (${what}). Lade die Seite neu (F5).`;
  } else if (location.protocol === "file:") {
    text = `Brimholt konnte nicht geladen werden (${what}). Die Seite muß von einem Webserver ` +
           "kommen, nicht aus einer Datei: scripts/web startet einen.";
  } else {
    text = `Brimholt konnte nicht geladen werden (${what}). Prüfe die Verbindung und lade die ` +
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
};

// A script of the page's that cannot be fetched fires its error at itself
// only; the window hears it while it passes down.
window.addEventListener("error", (event) => {
  const element = event.target;
  if (element instanceof HTMLScriptElement) {
    Brimholt.loadFailed(`${element.getAttribute("src")}: nicht erhalten`);
  }
}, true);
