// The 80 x 25 text screen: paints the console's cells in the VGA font and
// colours, blinks what blinks, and places the hardware cursor.

const COLUMNS = 80;
const ROWS = 25;
const CELL_WIDTH = 9; // 8 pixels of the glyph and the gap column
const CELL_HEIGHT = 16;
// The text mode blinks every 32 frames of 70 Hz, the cursor every 16.
const BLINK_HALF_PERIOD_MS = 229;

// The 16 colours of the VGA text mode.
const PALETTE = [
  "#000000",
  "#0000AA",
  "#00AA00",
  "#00AAAA",
  "#AA0000",
  "#AA00AA",
  "#AA5500",
  "#AAAAAA",
  "#555555",
  "#5555FF",
  "#55FF55",
  "#55FFFF",
  "#FF5555",
  "#FF55FF",
  "#FFFF55",
  "#FFFFFF",
];
// The same colours as pixels of an ImageData (red in the lowest byte).
const PIXELS = PALETTE.map((hex) => {
  const value = parseInt(hex.slice(1), 16);
  return (0xff000000 | ((value & 0xff) << 16) | (value & 0xff00) | (value >> 16)) >>> 0;
});

// Box-drawing glyphs 0xC0-0xDF carry their eighth column into the gap, so
// that lines join across cells.
function extendsIntoGap(ch) {
  return ch >= 0xc0 && ch <= 0xdf;
}

export class TextScreen {
  constructor(canvas, cursorElement) {
    this.canvas = canvas;
    this.cursorElement = cursorElement;
    this.context = canvas.getContext("2d", { alpha: false });
    this.image = this.context.createImageData(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT);
    this.pixels = new Uint32Array(this.image.data.buffer);
    this.font = null;
    this.cells = new Uint8Array(ROWS * COLUMNS * 2); // the frame to show
    this.painted = new Uint8Array(ROWS * COLUMNS * 2); // what the canvas shows
    this.paintedBlinkOn = new Uint8Array(ROWS * COLUMNS);
    this.cursor = { row: 1, column: 1, shape: 0 };
    this.blinkOn = true;
    this.blinkTimer = 0;
    this.framePending = false;
    this.held = false;
    this.paintCount = 0;
    this.onPainted = null; // called after each paint with the paint's time
    // A new canvas is black, as the console's blank cells (a space, light
    // grey on black) are: a first frame paints only the cells it writes.
    for (let i = 0; i < this.cells.length; i += 2) {
      this.cells[i] = 0x20;
      this.cells[i + 1] = 0x07;
    }
    this.painted.set(this.cells);
    this.pixels.fill(PIXELS[0]);
  }

  setFont(glyphs) {
    this.font = glyphs;
  }

  // A frame of the console: its cells, the cursor's place and its shape
  // (0 hidden, 1 underline, 2 the insert mode's half-height block).
  show(cells, row, column, shape) {
    this.cells.set(cells);
    this.cursor = { row, column: Math.min(column, COLUMNS), shape };
    this.requestPaint();
  }

  // While held, the frames are kept and not painted: the last one is
  // painted when the hold ends.
  hold(on) {
    this.held = on;
    if (!on) this.requestPaint();
  }

  requestPaint() {
    if (this.framePending || this.held) return;
    this.framePending = true;
    requestAnimationFrame(() => this.paint());
  }

  paint() {
    this.framePending = false;
    if (!this.font) return;
    let top = ROWS;
    let bottom = -1;
    let blinking = false;
    for (let row = 0; row < ROWS; ++row) {
      for (let column = 0; column < COLUMNS; ++column) {
        const cell = row * COLUMNS + column;
        const ch = this.cells[cell * 2];
        const attr = this.cells[cell * 2 + 1];
        const blinks = (attr & 0x80) !== 0;
        blinking = blinking || blinks;
        const on = blinks ? this.blinkOn : true;
        if (
          ch === this.painted[cell * 2] &&
          attr === this.painted[cell * 2 + 1] &&
          (!blinks || this.paintedBlinkOn[cell] === (on ? 1 : 0))
        ) {
          continue;
        }
        this.paintCell(row, column, ch, attr, on);
        this.painted[cell * 2] = ch;
        this.painted[cell * 2 + 1] = attr;
        this.paintedBlinkOn[cell] = on ? 1 : 0;
        top = Math.min(top, row);
        bottom = Math.max(bottom, row);
      }
    }
    if (bottom >= 0) {
      this.context.putImageData(
        this.image,
        0,
        0,
        0,
        top * CELL_HEIGHT,
        COLUMNS * CELL_WIDTH,
        (bottom - top + 1) * CELL_HEIGHT,
      );
    }
    this.placeCursor();
    this.keepBlinking(blinking);
    ++this.paintCount;
    if (this.onPainted) this.onPainted(performance.now());
  }

  // A blinking character shows in its background colour half of the time.
  paintCell(row, column, ch, attr, on) {
    const background = PIXELS[(attr >> 4) & 0x07];
    const foreground = on ? PIXELS[attr & 0x0f] : background;
    const gap = extendsIntoGap(ch);
    const width = COLUMNS * CELL_WIDTH;
    let at = row * CELL_HEIGHT * width + column * CELL_WIDTH;
    for (let y = 0; y < CELL_HEIGHT; ++y, at += width) {
      const bits = this.font[ch * CELL_HEIGHT + y];
      for (let x = 0; x < 8; ++x) {
        this.pixels[at + x] = bits & (0x80 >> x) ? foreground : background;
      }
      this.pixels[at + 8] = gap && bits & 1 ? foreground : background;
    }
  }

  // The cursor blinks by a CSS animation; it takes the colour of the
  // character under it. The underline is two scan lines, the insert mode's
  // block the lower half of the cell.
  placeCursor() {
    const { row, column, shape } = this.cursor;
    const element = this.cursorElement;
    if (shape === 0) {
      element.hidden = true;
      return;
    }
    const attr = this.cells[((row - 1) * COLUMNS + (column - 1)) * 2 + 1];
    const firstLine = shape === 2 ? CELL_HEIGHT / 2 : 13;
    const lines = shape === 2 ? CELL_HEIGHT / 2 : 2;
    const style = element.style;
    style.left = `${((column - 1) * 100) / COLUMNS}%`;
    style.top = `${(((row - 1) * CELL_HEIGHT + firstLine) * 100) / (ROWS * CELL_HEIGHT)}%`;
    style.width = `${100 / COLUMNS}%`;
    style.height = `${(lines * 100) / (ROWS * CELL_HEIGHT)}%`;
    style.background = PALETTE[attr & 0x0f];
    element.hidden = false;
  }

  // A timer at the blink rate, only while some cell blinks.
  keepBlinking(blinking) {
    if (blinking && !this.blinkTimer) {
      this.blinkTimer = setInterval(() => {
        this.blinkOn = !this.blinkOn;
        this.requestPaint();
      }, BLINK_HALF_PERIOD_MS);
    } else if (!blinking && this.blinkTimer) {
      clearInterval(this.blinkTimer);
      this.blinkTimer = 0;
      this.blinkOn = true;
    }
  }
}
