// The page around the program: the screen, its font and its size, the key
// queue that the program's reads wait on, the game kept and replayed
// (kept-game.js) with its step back, the story, the log and the status of
// what the program waits for, the beep, the notices, the end bar, the help
// line, and the status of the program's load. The program reaches it as
// Module.page.
"use strict";

var Brimholt = Brimholt || {};

(function () {
  const element = (id) => document.getElementById(id);
  const frame = element("frame");
  const keys = element("keys");
  const ended = element("ended");
  const endedText = element("ended-text");
  const restart = element("restart");
  const log = element("log");
  const waitStatus = element("wait-status");
  const loadStatus = element("load-status");
  const sizeChoice = element("size");
  const stepBackButtons = [element("step-back"), element("step-back-end")];
  const startAnewButton = element("start-anew");
  const confirmAnew = element("confirm-anew");
  const screen = new Brimholt.TextScreen(element("screen"), element("cursor"));
  const speaker = new Brimholt.Speaker();
  const story = new Brimholt.Story(element("save-story"), () => focusScreen());
  const notices = new Brimholt.Notices(element("focus-hint"),
                                       () => document.activeElement !== keys && running);
  notices.add(ended);
  notices.add(confirmAnew, { message: true });
  // The program's build, named by the hash in its file's name.
  const build = document.querySelector("script[data-build]")?.dataset.build || "";

  const LOG_LINES = 400;  // the live region keeps the story's recent lines
  // After a replay, the last two screens' lines or so: the whole story is in
  // the saved story, and hundreds of lines at once take long to lay out.
  const REPLAYED_LOG_LINES = 50;
  // "Neu beginnen" asks before it forgets a game longer than this.
  const FEW_KEYS = 10;

  screen.setFont(Uint8Array.from(atob(Brimholt.screenFont), (ch) => ch.charCodeAt(0)));

  const state = { frames: 0, keysRead: 0, keysReplayed: 0, beeps: 0, programsEnded: 0,
                  lastStatus: null, resumed: false };
  const loadFailed = (error) => Brimholt.loadFailed(error, state.frames > 0);

  // The screen's size: sharp or filling the window, as the player last chose,
  // or the page's default for the window.
  const fit = new Brimholt.ScreenFit(element("page"), frame, element("bar"), element("box"), element("screen"));
  new Brimholt.SizeChoice(sizeChoice, fit, () => focusScreen());

  // The keys typed and not yet read, and the read that waits for one.
  const queue = [];
  let waiting = null;
  let keyNames = [];
  let keyStep = 0;
  let noKey = -1;
  let startAnewCode = -2;
  let startAnewDue = false;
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

  // No key reaches a game while the page asks whether a link replaces it.
  function push(typed, time) {
    if (!running || kept.asking || typed.length === 0) return;
    speaker.wake();
    for (const key of typed) queue.push({ key, time });
    deliver();
  }

  // The next typed key's code, for a read; keys typed before the program
  // knew its names count too.
  function take() {
    const next = queue.shift();
    ++state.keysRead;
    keysBeforeFrame.push(next.time);
    kept.read(next.key);
    notices.playedOn();
    showControls();
    return codeOf(next.key);
  }

  function deliver() {
    if (!waiting || queue.length === 0) return;
    const resolve = waiting;
    waiting = null;
    resolve(take());
  }

  // Starts the launcher anew, with the replay that the kept game has set up,
  // if any: a running program is stopped where it is (its read gets the
  // code that starts anew), an ended one is started again.
  function restartProgram() {
    focusScreen();
    if (!running) {
      restartEnded();
    } else if (!waiting) {
      startAnewDue = true;  // the program is in the pause before a read
    } else {
      const resolve = waiting;
      waiting = null;
      resolve(startAnewCode);
    }
  }

  // The replay's keys come at once, from the first read on; the screen is
  // painted and the log read out only once it is over.
  const kept = new Brimholt.KeptGame(build, notices, { focusScreen, otherTabKept });
  function beginReplay() {
    log.replaceChildren();  // the story from here on is the replay's
    log.setAttribute("aria-busy", "true");  // read out once the replay is over
    screen.hold(true);
  }

  // Back to the wait before this one, by the kept keys but the last step's.
  function stepBack() {
    const keys = kept.stepBack();
    if (keys === null) return;
    kept.replayStep(keys);
    beginReplay();
    restartProgram();
  }

  // Another tab has played on: this one goes on from there before it reads
  // a key of its own.
  function otherTabKept() {
    if (!kept.replayOtherTab()) return;
    beginReplay();
    restartProgram();
  }
  const replayedLog = [];
  let replayStart = 0;
  function replayedKey() {
    const key = kept.nextReplayed();
    if (key !== undefined && keyNames.includes(key.name)) {
      ++state.keysReplayed;
      kept.read(key);
      return codeOf(key);
    }
    const goesOn = kept.finishReplay(key === undefined ? screen.cells : null, screen.cursor);
    endReplay(goesOn);
    return goesOn ? noKey : startAnewCode;
  }
  function endReplay(goesOn) {
    state.resumed = goesOn;
    state.replayMs = performance.now() - replayStart;
    if (goesOn) for (const line of replayedLog.slice(-REPLAYED_LOG_LINES)) addToLog(line);
    replayedLog.length = 0;
    log.removeAttribute("aria-busy");
    showExpected();
    showControls();
    screen.hold(false);
  }

  // The tab's icon after the first screen, which it would otherwise hold up.
  function showIcon() {
    const icon = element("icon");
    if (!icon || !icon.dataset.icon) return;
    icon.type = "image/svg+xml";
    icon.href = icon.dataset.icon;
  }
  screen.onPainted = (now) => {
    for (const time of keysBeforePaint) latencies.push(now - time);
    keysBeforePaint = [];
    if (state.firstPaint === undefined && state.frames > 0) {
      state.firstPaint = now;
      setTimeout(showIcon, 0);
    }
    state.lastPaint = now;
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
    if (event.target.closest("button")) return;  // the question over the screen
    if (kept.asking) {
      event.preventDefault();  // the question keeps the keyboard
      kept.keepFocusOnQuestion();
      return;
    }
    pointer = event.pointerType;
    showHelp();
    speaker.wake();
    if (pointer === "touch") return;
    event.preventDefault();  // the focus stays where it goes now
    focusScreen();
  });
  frame.addEventListener("click", (event) => {
    if (pointer !== "touch" || kept.asking || event.target.closest("button")) return;
    // A focus on a field that has it already opens no on-screen keyboard.
    if (expecting === "answer" && document.activeElement === keys) keys.blur();
    focusScreen();
    if (running && expecting === "key") push([{ name: "Enter", ch: 0 }], event.timeStamp);
  });

  const updateHint = () => notices.update();
  keys.addEventListener("focus", updateHint);
  keys.addEventListener("blur", () => setTimeout(updateHint, 0));
  window.addEventListener("blur", () => setTimeout(updateHint, 0));
  window.addEventListener("focus", updateHint);
  // The screen takes the keyboard once the page is laid out: a focus before
  // would lay it out while the page is still read. A question over the
  // screen keeps it until it is answered.
  fit.onFitted = () => {
    fit.onFitted = null;
    if (kept.asking) return;
    if (running) focusScreen();
    else restart.focus();
  };

  // What the program waits for, to the text field and the status.
  function showExpected() {
    field.expect(expecting);
    const text = expecting === "answer" ? "Eingabe" : "Weiter mit einer Taste";
    if (waitStatus.textContent !== text) waitStatus.textContent = text;  // said once, not per key
  }

  function addToLog(text) {
    if (kept.replaying) {
      replayedLog.push(text);
      return;
    }
    const line = document.createElement("p");
    line.textContent = text;
    log.appendChild(line);
    while (log.childElementCount > LOG_LINES) log.firstElementChild.remove();
  }

  // The ended program starts again, with a replay if one is set up.
  let restartChosen = null;
  function restartEnded() {
    if (!restartChosen) return;
    const chosen = restartChosen;
    restartChosen = null;
    running = true;
    notices.hide(ended);
    focusScreen();
    updateHint();
    showControls();
    chosen();
  }
  restart.addEventListener("click", () => {
    kept.forget();
    restartEnded();
  });
  for (const button of stepBackButtons) button.addEventListener("click", stepBack);

  // "Neu beginnen" forgets the game and starts the launcher anew; a game of
  // more than a few keys is not forgotten without asking.
  function beginAnew() {
    notices.hide(confirmAnew);
    kept.forget();
    restartProgram();
  }
  startAnewButton.addEventListener("click", () => {
    if (kept.played.length <= FEW_KEYS) {
      beginAnew();
      return;
    }
    notices.show(confirmAnew);
    element("confirm-anew-no").focus();
  });
  element("confirm-anew-yes").addEventListener("click", beginAnew);
  const keepPlaying = () => {
    notices.hide(confirmAnew);
    focusScreen();
  };
  element("confirm-anew-no").addEventListener("click", keepPlaying);
  confirmAnew.addEventListener("keydown", (event) => {
    if (event.key === "Escape") keepPlaying();
  });

  // The controls that change with the moment: a step back where there is a
  // wait to go back to, "Neu beginnen" while a program runs (the end bar
  // has its own), and the help line for the keyboard, for a touch screen,
  // or for the end. Each stands in a place of its own size, so that the
  // screen does not move when they change.
  const touchScreen = window.matchMedia("(pointer: coarse)");
  touchScreen.addEventListener("change", () => showHelp());
  function showControls() {
    if (kept.replaying) return;  // shown where the replay ends
    const back = !kept.canStepBack;
    for (const button of stepBackButtons) {
      if (button.disabled !== back) button.disabled = back;
    }
    startAnewButton.classList.toggle("absent", !running);
    showHelp();
  }
  function showHelp() {
    const touch = pointer === "touch" || touchScreen.matches;
    const shown = !running ? "ended" : touch ? "touch" : "keyboard";
    for (const text of document.querySelectorAll("#help [data-help]")) {
      text.classList.toggle("absent", text.dataset.help !== shown);
    }
  }

  Brimholt.page = {
    setKeyCodes(names, step, none, startAnew) {
      keyNames = names.split(" ");
      keyStep = step;
      noKey = none;
      startAnewCode = startAnew;
    },
    programStarts() {
      if (kept.replaying) replayStart = performance.now();
      kept.begin();
      story.reset();
      startAnewDue = false;
    },
    // A key that is there already, or noKey: the program then waits for
    // one, and its game so far is kept.
    keyAtHand() {
      if (startAnewDue) {
        startAnewDue = false;
        return startAnewCode;
      }
      if (kept.replaying) {
        const code = replayedKey();
        if (code !== noKey) return code;
      }
      if (queue.length > 0) return take();
      kept.keep(screen.cells, screen.cursor);
      return noKey;
    },
    nextKey() {
      return new Promise((resolve) => {
        waiting = resolve;
        deliver();
      });
    },
    // Whether the pause before the end report is waited out: not in a
    // replay. The game is kept, as at a wait.
    pause() {
      if (kept.replaying) return false;
      kept.keep(screen.cells, screen.cursor);
      return true;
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
      if (kept.replaying) return;
      ++state.beeps;
      speaker.beep();
    },
    logLine: addToLog,
    story: (lines, open) => story.add(lines, open),
    // What the read is for: "key", "ask" (an answer's first key), "answer"
    // or "report" (the end report's key).
    expect(kind) {
      expecting = kind === "ask" || kind === "answer" ? "answer" : "key";
      kept.expect(kind);
      if (!kept.replaying) {  // a replay shows only where it ends
        showExpected();
        showControls();
      }
    },
    // The ended program's screen is kept with its keys: the next visit shows
    // it again, and a step back goes on from before the end.
    programEnded(status, failure) {
      if (kept.replaying) {
        // A replay that ends where the kept game ended shows its end; one
        // whose game ended before its keys starts anew at once.
        const endedHere = kept.finishEndedReplay(screen.cells, screen.cursor);
        endReplay(endedHere);
        if (!endedHere) return Promise.resolve();
      }
      kept.keep(screen.cells, screen.cursor);
      running = false;
      waitStatus.textContent = "";
      ++state.programsEnded;
      state.lastStatus = status;
      endedText.textContent = failure
        ? `Das Programm ist mit einem Fehler beendet: ${failure}`
        : "Das Programm ist beendet.";
      notices.show(ended);
      restart.focus();  // a keyboard player starts again with Enter
      updateHint();
      showControls();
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
                    tonesAtOnce: speaker.mostAtOnce, waiting: waiting !== null }),
    latencies: () => latencies.slice(),
    keyNames: () => keyNames.slice(),
    log: () => Array.from(log.children, (line) => line.textContent),
    waitStatus: () => waitStatus.textContent,
    scale: () => fit.scale,
    fieldText: () => field.text,
    story: () => story.text,
  });

  // The program's module: it finds the page here, takes the program that
  // load.js compiles, and shows its errors in the browser's console.
  // It starts once the page has chosen the game to go on with.
  const gameChosen = kept.choose().then(() => {
    if (kept.replaying) beginReplay();
  });
  window.Module = {
    page: Brimholt.page,
    instantiateWasm(imports, receive) {
      Promise.all([Brimholt.program, gameChosen])
        .then(([module]) => WebAssembly.instantiate(module, imports))
        .then((instance) => receive(instance))
        .catch(loadFailed);
      return {};
    },
    onAbort: loadFailed,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
