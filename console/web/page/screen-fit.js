// The screen's size and place in the window. The page follows the visual
// viewport, so that rotation, the on-screen keyboard, zoom and a resized
// window all fit it anew, and the screen takes the largest size at which all
// of its 80 x 25 cells stay in view: "sharp" at a whole number of device
// pixels per font pixel, "fill" with all the room there is. Where not even one
// device pixel per font pixel fits, both scale down.
"use strict";

var Brimholt = Brimholt || {};

Brimholt.ScreenFit = (function () {
  const WIDTH = 720;  // the screen's pixels: 80 cells of 9, 25 rows of 16
  const HEIGHT = 400;

  const RING = 4;  // CSS pixels around the screen for its focus ring, where there is room

  // Device pixels per font pixel for `mode` in `width` x `height` CSS pixels.
  function scaleFor(mode, width, height, ratio) {
    const room = (margin) => Math.min(((width - 2 * margin) * ratio) / WIDTH,
                                      ((height - 2 * margin) * ratio) / HEIGHT);
    const whole = Math.floor(room(0) + 1e-9);
    const filling = Math.max(0, room(RING));
    return whole >= 1 && (mode === "sharp" || whole >= filling) ? whole : filling;
  }

  class ScreenFit {
    constructor(page, frame, box, canvas) {
      this.page = page;
      this.frame = frame;
      this.box = box;
      this.canvas = canvas;
      this.mode = "sharp";
      this.scale = 1;
      this.fitted = false;
      this.onFitted = null;  // called after each fit
      const update = () => this.update();
      new ResizeObserver(update).observe(frame);
      if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", update);
        window.visualViewport.addEventListener("scroll", update);
      }
      window.addEventListener("resize", update);
      this.watchPixelRatio();
    }

    // The first fit comes with the page's first layout, from the observer.
    setMode(mode) {
      const changed = this.mode !== mode;
      this.mode = mode;
      if (changed && this.fitted) this.update();
    }

    // A change of the device pixel ratio alone (another monitor, the
    // browser's zoom) resizes nothing that the observers see.
    watchPixelRatio() {
      const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
      query.addEventListener("change", () => {
        this.watchPixelRatio();
        this.update();
      }, { once: true });
    }

    // The page covers the visual viewport unless the player has zoomed in
    // to look closer: then the page stays as it was, to be looked around.
    followViewport() {
      const view = window.visualViewport;
      if (!view || view.scale > 1.001) return;
      const style = this.page.style;
      style.left = `${view.offsetLeft}px`;
      style.top = `${view.offsetTop}px`;
      style.width = `${view.width}px`;
      style.height = `${view.height}px`;
      style.right = style.bottom = "auto";
    }

    update() {
      this.followViewport();
      const ratio = window.devicePixelRatio || 1;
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

  ScreenFit.scaleFor = scaleFor;
  return ScreenFit;
})();
