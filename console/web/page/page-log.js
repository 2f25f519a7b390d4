// The log: a live region that reads out the story's recent lines, and the
// status of what the program waits for. A replay's lines are held back while
// it runs; where it goes on, the last of them are shown.

const LOG_LINES = 400; // the live region keeps the story's recent lines
// After a replay, the last two screens' lines or so: the whole story is in
// the saved story, and hundreds of lines at once take long to lay out.
const REPLAYED_LOG_LINES = 50;

export class PageLog {
  constructor(log, waitStatus) {
    this.log = log;
    this.waitStatus = waitStatus;
    this.replayed = null; // the lines of a replay while it runs
  }

  add(text) {
    if (this.replayed) {
      this.replayed.push(text);
      return;
    }
    const line = document.createElement("p");
    line.textContent = text;
    this.log.appendChild(line);
    while (this.log.childElementCount > LOG_LINES) this.log.firstElementChild.remove();
  }

  // The story from here on is the replay's, read out once the replay is over.
  beginReplay() {
    this.log.replaceChildren();
    this.log.setAttribute("aria-busy", "true");
    this.replayed = [];
  }

  endReplay(goesOn) {
    const lines = this.replayed ?? [];
    this.replayed = null;
    if (goesOn) for (const line of lines.slice(-REPLAYED_LOG_LINES)) this.add(line);
    this.log.removeAttribute("aria-busy");
  }

  // What the program waits for: "answer", "key", or nothing once it has ended.
  showWait(expecting) {
    const text = expecting === "answer" ? "Eingabe" : expecting === "key" ? "Weiter mit einer Taste" : "";
    if (this.waitStatus.textContent !== text) this.waitStatus.textContent = text; // said once, not per key
  }

  get lines() {
    return Array.from(this.log.children, (line) => line.textContent);
  }
}
