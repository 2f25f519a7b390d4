// The page around the program: the screen, its font and its size, the key
// queue that the program's reads wait on, the log and the status of what the
// program waits for, the beep, the focus hint and the offer to start again,
// and the status of the program's load. The program reaches it as
// Module.page.
"use strict";

var Brimholt = Brimholt || {};

(function () {
  const element = (id) => document.getElementById(id);
  const frame = element("frame");
  const keys = element("keys");
  const focusHint = element("focus-hint");
  const ended = element("ended");
  const endedText = element("ended-text");
  const restart = element("restart");
  const log = element("log");
  const waitStatus = element("wait-status");
  const loadStatus = element("load-status");
  const sizeChoice = element("size");
  const screen = new Brimholt.TextScreen(element("screen"), element("cursor"));
  const speaker = new Brimholt.Speaker();

  const LOG_LINES = 400;  // the live region keeps the story's recent lines
  const SIZE_KEY = "brimholt.size";

  screen.setFont(Uint8Array.from(atob(Brimholt.screenFont), (ch) => ch.charCodeAt(0)));

  const state = { frames: 0, keysRead: 0, beeps: 0, programsEnded: 0, lastStatus: null };
  const loadFailed = (error) => Brimholt.loadFailed(error, state.frames > 0);

  // The screen's size: sharp or filling the window, as the player last chose.
  const fit = new Brimholt.ScreenFit(element("page"), frame, element("box"), element("screen"));
  function storedSize() {
    try {
      return localStorage.getItem(SIZE_KEY) === "fill" ? "fill" : "sharp";
    } catch {
      return "sharp";  // no storage for a page from a file, or where the player forbids it
    }
  }
  sizeChoice.value = storedSize();
  fit.setMode(sizeChoice.value);
  sizeChoice.addEventListener("change", () => {
    fit.setMode(sizeChoice.value);
    try {
      localStorage.setItem(SIZE_KEY, sizeChoice.value);
    } catch {
      // remembered for this visit only
    }
  });

  // The keys typed and not yet read, and the read that waits for one.
  const queue = [];
  let waiting = null;
  let keyNames = [];
  let keyStep = 0;
  let running = true;
  let expecting = "key";
  // Key to painted frame: the times of the keys read since the last frame
  // was shown, and of those whose frame waits to be painted.
  const latencies = [];
  let keysBeforeFrame = [];
  let keysBeforePaint = [];

  function codeOf(key) {
    const index = keyNames.indexOf(key.name);
    return index * keyStep + key.ch;
  }

  function push(typed, time) {
    if (!running || typed.length === 0) return;
    speaker.wake();
    for (const key of typed) queue.push({ key, time });
    deliver();
  }

  function deliver() {
    if (!waiting || queue.length === 0) return;
    const next = queue.shift();
    const resolve = waiting;
    waiting = null;
    ++state.keysRead;
    keysBeforeFrame.push(next.time);
    resolve(codeOf(next.key));  // keys typed before the program knew its names count too
  }

  screen.onPainted = (now) => {
    for (const time of keysBeforePaint) latencies.push(now - time);
    keysBeforePaint = [];
    if (state.firstPaint === undefined && state.frames > 0) state.firstPaint = now;
  };

  // Once no program reads keys, the field takes none: Tab and the rest are
  // the page's and the browser's again.
  const field = new Brimholt.TextField(keys, push, () => running);
  document.addEventListener("paste", (event) => {
    if (!running) return;
    event.preventDefault();
    push(Brimholt.keys.fromText(event.clipboardData.getData("text")), event.timeStamp);
  });

  // A click or tap anywhere on the frame gives the screen the keyboard. On a
  // touch screen a tap at a key wait is the key press, and at an answer it
  // brings up the on-screen keyboard (which some browsers open only from
  // the tap's own click).
  function focusScreen() {
    keys.focus({ preventScroll: true });
  }
  let pointer = "mouse";
  frame.addEventListener("pointerdown", (event) => {
    pointer = event.pointerType;
    speaker.wake();
    if (pointer === "touch") return;
    event.preventDefault();  // the focus stays where it goes now
    focusScreen();
  });
  frame.addEventListener("click", (event) => {
    if (pointer !== "touch") return;
    // A focus on a field that has it already opens no on-screen keyboard.
    if (expecting === "answer" && document.activeElement === keys) keys.blur();
    focusScreen();
    if (running && expecting === "key") push([{ name: "Enter", ch: 0 }], event.timeStamp);
  });

  function updateHint() {
    focusHint.hidden = document.activeElement === keys || !running;
  }
  keys.addEventListener("focus", updateHint);
  keys.addEventListener("blur", () => setTimeout(updateHint, 0));
  window.addEventListener("blur", () => setTimeout(updateHint, 0));
  window.addEventListener("focus", updateHint);
  // The screen takes the keyboard once the page is laid out: a focus before
  // would lay it out while the page is still read.
  fit.onFitted = () => {
    fit.onFitted = null;
    focusScreen();
  };

  function addToLog(text) {
    const line = document.createElement("p");
    line.textContent = text;
    log.appendChild(line);
    while (log.childElementCount > LOG_LINES) log.firstElementChild.remove();
  }

  let restartChosen = null;
  restart.addEventListener("click", () => {
    if (!restartChosen) return;
    const chosen = restartChosen;
    restartChosen = null;
    ended.hidden = true;
    running = true;
    focusScreen();
    updateHint();
    chosen();
  });

  Brimholt.page = {
    setKeyNames(names, step) {
      keyNames = names.split(" ");
      keyStep = step;
    },
    nextKey() {
      return new Promise((resolve) => {
        waiting = resolve;
        deliver();
      });
    },
    discardKeys() {
      queue.length = 0;
    },
    show(cells, row, column, cursor) {
      if (state.frames === 0) loadStatus.hidden = true;
      ++state.frames;
      keysBeforePaint.push(...keysBeforeFrame);
      keysBeforeFrame = [];
      screen.show(cells, row, column, cursor);
    },
    beep() {
      ++state.beeps;
      speaker.beep();
    },
    logLine: addToLog,
    expect(kind) {
      expecting = kind;
      field.expect(kind);
      const text = kind === "answer" ? "Eingabe" : "Weiter mit einer Taste";
      if (waitStatus.textContent !== text) waitStatus.textContent = text;  // said once, not per key
    },
    programEnded(status, failure) {
      running = false;
      waitStatus.textContent = "";
      ++state.programsEnded;
      state.lastStatus = status;
      endedText.textContent = failure
        ? `Das Programm ist mit einem Fehler beendet: ${failure}`
        : "Das Programm ist beendet.";
      ended.hidden = false;
      restart.focus();  // a keyboard player starts again with Enter
      updateHint();
      addToLog(endedText.textContent);
      return new Promise((resolve) => {
        restartChosen = resolve;
      });
    },
  };

  // Read-only views for the page's tests and benchmarks.
  window.brimholt = Object.freeze({
    cells: () => Array.from(screen.cells),
    cursor: () => ({ ...screen.cursor }),
    state: () => ({ ...state, paints: screen.paintCount, tones: speaker.tones,
                    tonesAtOnce: speaker.mostAtOnce }),
    latencies: () => latencies.slice(),
    log: () => Array.from(log.children, (line) => line.textContent),
    waitStatus: () => waitStatus.textContent,
    scale: () => fit.scale,
    fieldText: () => field.text,
  });

  // The program's module: it finds the page here, takes the program that
  // load.js compiles, and shows its errors in the browser's console.
  window.Module = {
    page: Brimholt.page,
    instantiateWasm(imports, receive) {
      Brimholt.program
        .then((module) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch(loadFailed);
      return {};
    },
    onAbort: loadFailed,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
