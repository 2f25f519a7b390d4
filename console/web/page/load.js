// The program's download and compile, started from the page's head so that
// they run while the rest of the page is read. Brimholt.program is the
// compiled module, or the reason why there is none.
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
