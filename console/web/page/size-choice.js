// The player's choice of the screen's size, remembered for the next visit.
// Until the player chooses, the page's default is in force (screen-fit.js),
// and the choice shows whichever size is. The remembered choice is in force
// from the start; the choice itself comes after the first screen
// (later-controls.js). Once chosen, the keyboard goes back to the screen, so
// that the next letter typed is the game's.

const SIZE_KEY = "brimholt.size";
const SIZES = ["sharp", "fill"];

function stored() {
  try {
    const size = localStorage.getItem(SIZE_KEY);
    return SIZES.includes(size) ? size : null;
  } catch {
    return null; // no storage for a page from a file, or where the player forbids it
  }
}

export class SizeChoice {
  constructor(fit, backToScreen) {
    this.fit = fit;
    this.backToScreen = backToScreen;
    this.select = null;
    fit.onMode = (mode) => {
      if (this.select) this.select.value = mode;
    };
    fit.setChoice(stored());
  }

  // The choice, now in the page.
  show(select) {
    this.select = select;
    select.value = this.fit.mode;
    select.addEventListener("change", () => {
      this.fit.setChoice(select.value);
      try {
        localStorage.setItem(SIZE_KEY, select.value);
      } catch {
        // remembered for this visit only
      }
      this.backToScreen();
    });
  }
}
