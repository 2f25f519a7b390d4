// The game's icon as the PNGs that a phone's home screen and an installed
// page want beside the SVG, drawn from the SVG by Debian's rsvg-convert
// (librsvg2-bin): 192 and 512 pixels as drawn; a maskable one, the artwork
// within the circle that every mask leaves (four fifths of the side across)
// on black; and the touch icon of 180 pixels on black, which has no
// transparency to be filled in. The artwork's pixels stay whole pixels.
import { execFileSync } from "node:child_process";

function render(svg, size) {
  try {
    return execFileSync(
      "rsvg-convert",
      ["--width", String(size), "--height", String(size), "--format", "png"],
      { input: svg, maxBuffer: 16 << 20 },
    );
  } catch (error) {
    throw new Error(`rsvg-convert (Debian's librsvg2-bin) could not draw the icon: ${error.message}`);
  }
}

// The SVG's drawing and the box it is drawn in.
function artwork(svg) {
  const text = svg.toString("utf8");
  const root = /<svg\b([^>]*)>([\s\S]*)<\/svg>/.exec(text);
  const viewBox = root && /\sviewBox="([^"]+)"/.exec(root[1]);
  if (!viewBox) throw new Error("the icon has no viewBox");
  const [x, y, width, height] = viewBox[1]
    .trim()
    .split(/[\s,]+/)
    .map(Number);
  return { root: root[1], drawing: root[2], x, y, width, height };
}

// The drawing on black in the middle of a square of `size`, at `unit` pixels
// per unit of its box.
function onBlack(art, size, unit) {
  const [width, height] = [art.width * unit, art.height * unit];
  const attributes = art.root.replace(/\s(width|height|x|y)="[^"]*"/g, "");
  return Buffer.from(
    `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}">` +
      `<rect width="${size}" height="${size}" fill="#000000"/>` +
      `<svg${attributes} x="${(size - width) / 2}" y="${(size - height) / 2}" width="${width}" ` +
      `height="${height}">${art.drawing}</svg></svg>`,
  );
}

// name -> { size, purpose, png }
export function pngIcons(svg) {
  const art = artwork(svg);
  // Whole pixels per unit: the box's diagonal within the mask's circle; the
  // touch icon's box within nine tenths of its side.
  const maskableUnit = Math.floor((0.8 * 512) / Math.hypot(art.width, art.height));
  const touchUnit = Math.floor((0.9 * 180) / Math.max(art.width, art.height));
  return {
    192: { size: 192, purpose: "any", png: render(svg, 192) },
    512: { size: 512, purpose: "any", png: render(svg, 512) },
    maskable: { size: 512, purpose: "maskable", png: render(onBlack(art, 512, maskableUnit), 512) },
    touch: { size: 180, purpose: "touch", png: render(onBlack(art, 180, touchUnit), 180) },
  };
}
