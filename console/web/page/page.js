// The program's bridge: the page around the program, which reaches it as
// Module.page. It shows the program's frames on the screen, hands its reads
// the keys of the key queue (key-queue.js) or of a replay of the kept game
// (kept-game.js) with its step back, writes the story and the log
// (page-log.js), sounds the beep, and shows the notices, the end bar, the
// controls (controls.js) and the status of the program's load, which
// load.js, the head's script, has begun.

import { Controls } from "./controls.js";
import { KeptGame } from "./kept-game.js";
import { KeyQueue } from "./key-queue.js";
import { fromText } from "./keyboard.js";
import { putInLaterControls } from "./later-controls.js";
import { Notices } from "./notices.js";
import { PageLog } from "./page-log.js";
import { TextScreen } from "./screen.js";
import { ScreenFit } from "./screen-fit.js";
import { screenFont } from "./screen-font.js";
import { SizeChoice } from "./size-choice.js";
import { Speaker } from "./speaker.js";
import { Story } from "./story.js";
import { TextField } from "./text-field.js";

const load = window.brimholtLoad;
const element = (id) => document.getElementById(id);
const frame = element("frame");
const keys = element("keys");
const ended = element("ended");
const endedText = element("ended-text");
const restart = element("restart");
const loadStatus = element("load-status");
const screen = new TextScreen(element("screen"), element("cursor"));
const speaker = new Speaker();
const story = new Story(element("save-story"), () => focusScreen());
const log = new PageLog(element("log"), element("wait-status"));
const notices = new Notices(element("focus-hint"), () => document.activeElement !== keys && running);
notices.add(ended);
// The program's build, named by the hash in its file's name.
const build = document.querySelector("script[data-build]")?.dataset.build || "";

screen.setFont(load.bytesOfBase64(screenFont));

const state = {
  frames: 0,
  keysRead: 0,
  keysReplayed: 0,
  beeps: 0,
  programsEnded: 0,
  lastStatus: null,
  resumed: false,
};
const loadFailed = (error) => {
  load.failed(error, state.frames > 0);
  afterFirstScreen();
};

// The screen's size: sharp or filling the window, as the player last chose,
// or the page's default for the window.
const fit = new ScreenFit(element("page"), frame, element("bar"), element("box"), element("screen"));
const sizeChoice = new SizeChoice(fit, () => focusScreen());

// The program's names of the keys and its codes, as it tells them.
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

// A typed key, as a read takes it; keys typed before the program knew its
// names count too.
const queue = new KeyQueue(({ key, time }) => {
  ++state.keysRead;
  keysBeforeFrame.push(time);
  kept.read(key);
  notices.playedOn();
  showControls();
  return codeOf(key);
});

// No key reaches a game while the page asks whether a link replaces it.
function push(typed, time) {
  if (!running || kept.asking || typed.length === 0) return;
  speaker.wake();
  queue.push(typed, time);
}

// Starts the launcher anew, with the replay that the kept game has set up,
// if any: a running program is stopped where it is (its read gets the
// code that starts anew), an ended one is started again.
function restartProgram() {
  focusScreen();
  if (!running) restartEnded();
  else if (!queue.interrupt(startAnewCode)) startAnewDue = true; // the program is in the pause before a read
}

// The replay's keys come at once, from the first read on; the screen is
// painted and the log read out only once it is over.
const kept = new KeptGame(build, notices, { focusScreen, otherTabKept, asked: afterFirstScreen });
function beginReplay() {
  log.beginReplay();
  screen.hold(true);
}

// Starts anew with the replay that the kept game has just set up, if it has.
function restartWithReplay(set) {
  if (!set) return;
  beginReplay();
  restartProgram();
}
// Back to the wait before this one, by the kept keys but the last step's.
function stepBack() {
  restartWithReplay(kept.replayStepBack());
}
// Another tab has played on: this one goes on from there before it reads
// a key of its own.
function otherTabKept() {
  restartWithReplay(kept.replayOtherTab());
}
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
  log.endReplay(goesOn);
  showExpected();
  showControls();
  screen.hold(false);
}

// What the first screen does without, which would hold it up: the tab's
// icon, the size choice and the field to copy the link by hand. They come
// once it is painted, or once the page shows something else in its place
// (the question over it, the program's failure to load).
let afterFirstScreenDone = false;
function afterFirstScreen() {
  if (afterFirstScreenDone) return;
  afterFirstScreenDone = true;
  putInLaterControls(element("later-controls"));
  sizeChoice.show(element("size"));
  const icon = element("icon");
  if (!icon?.dataset.icon) return;
  icon.type = "image/svg+xml";
  icon.href = icon.dataset.icon;
}
screen.onPainted = (now) => {
  for (const time of keysBeforePaint) latencies.push(now - time);
  keysBeforePaint = [];
  if (state.firstPaint === undefined && state.frames > 0) {
    state.firstPaint = now;
    setTimeout(afterFirstScreen, 0);
  }
  state.lastPaint = now;
};

// Once no program reads keys, the field takes none: Tab and the rest are
// the page's and the browser's again.
const field = new TextField(keys, push, () => running);
document.addEventListener("paste", (event) => {
  if (!running) return;
  event.preventDefault();
  push(fromText(event.clipboardData.getData("text")), event.timeStamp);
});

// A click or tap anywhere on the frame gives the screen the keyboard. On a
// touch screen a tap at a key wait is the key press, and at an answer it
// brings up the on-screen keyboard (which some browsers open only from
// the tap's own click).
function focusScreen() {
  keys.focus({ preventScroll: true });
}
frame.addEventListener("pointerdown", (event) => {
  if (event.target.closest("button")) return; // the question over the screen
  if (kept.asking) {
    event.preventDefault(); // the question keeps the keyboard
    kept.keepFocusOnQuestion();
    return;
  }
  controls.pointer = event.pointerType;
  controls.showHelp();
  speaker.wake();
  if (controls.pointer === "touch") return;
  event.preventDefault(); // the focus stays where it goes now
  focusScreen();
});
frame.addEventListener("click", (event) => {
  if (controls.pointer !== "touch" || kept.asking || event.target.closest("button")) return;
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
  state.keyboardFrom = performance.now(); // for the benchmark: keys are taken from here on
  if (running) focusScreen();
  else restart.focus();
};

// What the program waits for, to the text field and the status.
function showExpected() {
  field.expect(expecting);
  log.showWait(expecting);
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

const controls = new Controls(notices, {
  running: () => running,
  keysPlayed: () => kept.played.length,
  stepBack,
  beginAnew() {
    kept.forget();
    restartProgram();
  },
  focusScreen,
});
function showControls() {
  if (kept.replaying) return; // shown where the replay ends
  controls.show(kept.canStepBack);
}

const page = {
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
    if (queue.atHand) return queue.takeNext();
    kept.keep(screen.cells, screen.cursor);
    return noKey;
  },
  nextKey: () => queue.next(),
  // Whether the pause before the end report is waited out: not in a
  // replay. The game is kept, as at a wait.
  pause() {
    if (kept.replaying) return false;
    kept.keep(screen.cells, screen.cursor);
    return true;
  },
  discardKeys() {
    queue.discard();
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
  logLine: (text) => log.add(text),
  story: (lines, open) => story.add(lines, open),
  // What the read is for: "key", "ask" (an answer's first key), "answer"
  // or "report" (the end report's key).
  expect(kind) {
    expecting = kind === "ask" || kind === "answer" ? "answer" : "key";
    kept.expect(kind);
    if (!kept.replaying) {
      // a replay shows only where it ends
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
    log.showWait(null);
    ++state.programsEnded;
    state.lastStatus = status;
    endedText.textContent = failure
      ? `Das Programm ist mit einem Fehler beendet: ${failure}`
      : "Das Programm ist beendet.";
    notices.show(ended);
    restart.focus(); // a keyboard player starts again with Enter
    updateHint();
    showControls();
    log.add(endedText.textContent);
    return new Promise((resolve) => {
      restartChosen = resolve;
    });
  },
};

// For the page's tests and benchmarks only, and read-only: what the page
// shows and counts. Nothing of the page reads it.
window.brimholt = Object.freeze({
  cells: () => Array.from(screen.cells),
  cursor: () => ({ ...screen.cursor }),
  state: () => ({
    ...state,
    paints: screen.paintCount,
    tones: speaker.tones,
    tonesAtOnce: speaker.mostAtOnce,
    waiting: queue.isWaiting,
  }),
  latencies: () => latencies.slice(),
  keyNames: () => keyNames.slice(),
  log: () => log.lines,
  waitStatus: () => element("wait-status").textContent,
  scale: () => fit.scale,
  fieldText: () => field.text,
  story: () => story.text,
});

// The program's module (emscripten's brimholt.js, the classic script after
// this bundle) finds the page in window.Module, takes the program that
// load.js compiles, and shows its errors in the browser's console. It
// starts once the page has chosen the game to go on with.
const gameChosen = kept.choose().then(() => {
  if (kept.replaying) beginReplay();
});
window.Module = {
  page,
  instantiateWasm(imports, receive) {
    Promise.all([load.program, gameChosen])
      .then(([module]) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance))
      .catch(loadFailed);
    return {};
  },
  onAbort: loadFailed,
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
