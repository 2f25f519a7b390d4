// The controls that change with the moment: a step back where there is a
// wait to go back to, "Neu beginnen" while a program runs (the end bar has
// its own), and the help line for the keyboard, for a touch screen, or for
// the end. Each stands in a place of its own size, so that the screen does
// not move when they change.

// "Neu beginnen" asks before it forgets a game longer than this.
const FEW_KEYS = 10;

const element = (id) => document.getElementById(id);

export class Controls {
  // `running()` says whether a program runs; `keysPlayed()` how many keys
  // the game holds; `stepBack()` goes back a step; `beginAnew()` forgets the
  // game and starts anew; `focusScreen()` gives the screen the keyboard.
  constructor(notices, { running, keysPlayed, stepBack, beginAnew, focusScreen }) {
    this.running = running;
    this.pointer = "mouse"; // the kind of the last press on the screen
    this.stepBackButtons = [element("step-back"), element("step-back-end")];
    this.startAnewButton = element("start-anew");
    this.confirmAnew = notices.add(element("confirm-anew"), { message: true });
    for (const button of this.stepBackButtons) button.addEventListener("click", stepBack);

    // A game of more than a few keys is not forgotten without asking.
    const anew = () => {
      notices.hide(this.confirmAnew);
      beginAnew();
    };
    this.startAnewButton.addEventListener("click", () => {
      if (keysPlayed() <= FEW_KEYS) {
        anew();
        return;
      }
      notices.show(this.confirmAnew);
      element("confirm-anew-no").focus();
    });
    element("confirm-anew-yes").addEventListener("click", anew);
    const keepPlaying = () => {
      notices.hide(this.confirmAnew);
      focusScreen();
    };
    element("confirm-anew-no").addEventListener("click", keepPlaying);
    this.confirmAnew.addEventListener("keydown", (event) => {
      if (event.key === "Escape") keepPlaying();
    });

    this.touchScreen = window.matchMedia("(pointer: coarse)");
    this.touchScreen.addEventListener("change", () => this.showHelp());
  }

  show(canStepBack) {
    const back = !canStepBack;
    for (const button of this.stepBackButtons) {
      if (button.disabled !== back) button.disabled = back;
    }
    this.startAnewButton.classList.toggle("absent", !this.running());
    this.showHelp();
  }

  showHelp() {
    const touch = this.pointer === "touch" || this.touchScreen.matches;
    const shown = !this.running() ? "ended" : touch ? "touch" : "keyboard";
    for (const text of document.querySelectorAll("#help [data-help]")) {
      text.classList.toggle("absent", text.dataset.help !== shown);
    }
  }
}
