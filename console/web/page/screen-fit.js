// The screen's size and place in the window. The page follows the visual
// viewport, so that rotation, the on-screen keyboard, zoom and a resized
// window all fit it anew, and the screen takes the largest size at which all
// of its 80 x 25 cells stay in view: "sharp" at a whole number of device
// pixels per font pixel, "fill" with all the room there is. Where not even one
// device pixel per font pixel fits, both scale down. brimholt.css places the
// screen the same way before this script runs, so that nothing moves at load.

const WIDTH = 720; // the screen's pixels: 80 cells of 9, 25 rows of 16
const HEIGHT = 400;

const RING = 4; // CSS pixels around the screen for its focus ring, where there is room
// Where the sharp size takes less than this share of the width, and less
// than one CSS pixel per font pixel, its letters are too small to read
// (a phone held upright, a window zoomed in): the screen fills instead.
const READABLE_SHARE = 0.75;

// Device pixels per font pixel for `mode` in `width` x `height` CSS pixels.
export function scaleFor(mode, width, height, ratio) {
  const room = (margin) =>
    Math.min(((width - 2 * margin) * ratio) / WIDTH, ((height - 2 * margin) * ratio) / HEIGHT);
  const whole = Math.floor(room(0) + 1e-9);
  const filling = Math.max(0, room(RING));
  return whole >= 1 && (mode === "sharp" || whole >= filling) ? whole : filling;
}

// The whole number of device pixels per font pixel at which the screen
// fits `width` x `height` CSS pixels.
const wholeScale = (width, height, ratio) =>
  Math.floor(Math.min((width * ratio) / WIDTH, (height * ratio) / HEIGHT) + 1e-9);

// The size in force and where the controls go, in a visual viewport of
// `width` x `height` CSS pixels with a bar of controls `barHeight` high.
// `choice` is the player's ("sharp", "fill") or null for the default.
//
// The page cannot tell the browser's zoom from a small window, so it asks
// what the bar costs: where keeping the bar in view would leave the screen
// smaller than the sharp size of the whole viewport, the screen takes the
// whole viewport and the bar goes below it, to be scrolled or tabbed to.
// Zoomed in, the bar's text grows and the screen's room shrinks; this way
// the screen never falls below the sharp size that it has at 100 %, where
// a desktop window's bar costs less than a whole step of that size and
// stays in view. Filling, the screen keeps the bar in view as long as it is
// at least that large: the notices and controls stay in sight.
export function layoutFor(choice, width, height, barHeight, ratio) {
  const alone = wholeScale(width, height, ratio);
  const sharp = Math.max(scaleFor("sharp", width, height - barHeight, ratio), alone);
  // Below one device pixel per font pixel both sizes are the same.
  const small = sharp >= 1 && sharp < ratio && (sharp * WIDTH) / ratio < READABLE_SHARE * width;
  const mode = choice || (small ? "fill" : "sharp");
  const withBar = scaleFor(mode, width, height - barHeight, ratio);
  if (withBar >= alone) return { mode, scale: withBar, alone: false };
  return { mode, scale: scaleFor(mode, width, height, ratio), alone: true };
}

export class ScreenFit {
  constructor(page, frame, bar, box, canvas) {
    this.page = page;
    this.frame = frame;
    this.bar = bar;
    this.box = box;
    this.canvas = canvas;
    this.choice = null; // the player's, or the default
    this.mode = "sharp"; // the size in force
    this.scale = 1;
    this.alone = false;
    this.fitted = false;
    this.onFitted = null; // called after each fit
    this.onMode = null; // called with the size in force when it changes
    const update = () => this.update();
    const observer = new ResizeObserver(update);
    observer.observe(frame);
    observer.observe(bar);
    if (window.visualViewport) {
      window.visualViewport.addEventListener("resize", update);
      window.visualViewport.addEventListener("scroll", update);
    }
    window.addEventListener("resize", update);
    this.watchPixelRatio();
    // With the controls below, the screen comes back into view with the keyboard.
    box.addEventListener("focusin", () => {
      if (this.alone) window.scrollTo({ top: 0, left: 0 });
    });
  }

  // The first fit comes with the page's first layout, from the observer.
  setChoice(choice) {
    const changed = this.choice !== choice;
    this.choice = choice;
    if (changed && this.fitted) this.update();
  }

  // A change of the device pixel ratio alone (another monitor, the
  // browser's zoom) resizes nothing that the observers see.
  watchPixelRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener(
      "change",
      () => {
        this.watchPixelRatio();
        this.update();
      },
      { once: true },
    );
  }

  // The page covers the visual viewport, or with the controls below the
  // screen, its width and the screen's row its height, unless the player
  // has zoomed in to look closer: then the page stays as it was, to be
  // looked around.
  followViewport(view, alone) {
    const style = this.page.style;
    this.page.classList.toggle("alone", alone);
    style.left = alone ? "0" : `${view.offsetLeft}px`;
    style.top = alone ? "0" : `${view.offsetTop}px`;
    style.width = `${view.width}px`;
    style.height = alone ? "auto" : `${view.height}px`;
    style.gridTemplateRows = alone ? `${view.height}px auto` : "";
    style.right = style.bottom = "auto";
  }

  update() {
    const ratio = window.devicePixelRatio || 1;
    const view = window.visualViewport || {
      width: window.innerWidth,
      height: window.innerHeight,
      offsetLeft: 0,
      offsetTop: 0,
      scale: 1,
    };
    if (view.scale <= 1.001) {
      const bar = this.bar.getBoundingClientRect().height;
      const { mode, alone } = layoutFor(this.choice, view.width, view.height, bar, ratio);
      this.followViewport(view, alone);
      this.alone = alone;
      if (mode !== this.mode || !this.fitted) {
        this.mode = mode;
        if (this.onMode) this.onMode(mode);
      }
    }
    const room = this.frame.getBoundingClientRect();
    const scale = scaleFor(this.mode, room.width, room.height, ratio);
    const width = (WIDTH * scale) / ratio;
    const height = (HEIGHT * scale) / ratio;
    // Centred, on whole device pixels.
    const snap = (value) => Math.max(0, Math.round(value * ratio) / ratio);
    const style = this.box.style;
    style.left = `${snap((room.width - width) / 2)}px`;
    style.top = `${snap((room.height - height) / 2)}px`;
    style.width = `${width}px`;
    style.height = `${height}px`;
    // Below one device pixel per font pixel, smoothing keeps every stroke.
    this.canvas.classList.toggle("smooth", scale < 1);
    this.scale = scale;
    this.fitted = true;
    if (this.onFitted) this.onFitted();
  }
}
