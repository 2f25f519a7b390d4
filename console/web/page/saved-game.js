// A game as the page keeps it: the keys that the programs have read, in
// order, from the launcher's start, and a check of the screen they led to,
// which a replay must reach. The same text goes into the browser's storage
// and into a link's fragment: "1" for the form, the check in seven base-36
// digits, and the keys (key-list.js). Storage also names the build that
// stored the game. Storage that is full or forbidden only means that no game
// is kept.

import { decode, encode } from "./key-list.js";

const FORM = "1";
const CHECK_DIGITS = 7; // 36^7 is above 2^32
const STORAGE_KEY = "brimholt.game";

// FNV-1a over the screen's cells and the cursor: the same at a read and at
// the pause before it (the cursor's shape tells a key wait from an answer).
export function check(cells, cursor) {
  let hash = 0x811c9dc5;
  const add = (byte) => {
    hash = Math.imul(hash ^ byte, 0x01000193);
  };
  for (let i = 0; i < cells.length; ++i) add(cells[i]);
  for (const value of [cursor.row, cursor.column, cursor.shape]) add(value);
  return (hash >>> 0).toString(36).padStart(CHECK_DIGITS, "0");
}

export function toText(game) {
  return FORM + game.check + encode(game.keys);
}

// A game from its text; throws if the text is none.
export function fromText(text) {
  if (typeof text !== "string" || text[0] !== FORM) throw new Error("a game of another form");
  const gameCheck = text.slice(1, 1 + CHECK_DIGITS);
  if (!/^[0-9a-z]{7}$/.test(gameCheck)) throw new Error("a game without its check");
  return { check: gameCheck, keys: decode(text.slice(1 + CHECK_DIGITS)) };
}

function storage() {
  try {
    return window.localStorage; // its getter throws where storage is forbidden
  } catch {
    return null;
  }
}

// What storage holds: null for nothing, { damaged: true } for what cannot
// be read, or { game, build }.
export function load() {
  let stored = null;
  try {
    stored = storage()?.getItem(STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
  if (stored === null) return null;
  try {
    const { build, game } = JSON.parse(stored);
    return { game: fromText(game), build: String(build) };
  } catch {
    return { damaged: true };
  }
}

// Whether the game's text (toText) could be kept.
export function save(text, build) {
  try {
    storage().setItem(STORAGE_KEY, JSON.stringify({ build, game: text }));
    return true;
  } catch {
    return false;
  }
}

export function forget() {
  try {
    storage()?.removeItem(STORAGE_KEY);
  } catch {
    // nothing kept that could be forgotten
  }
}

// The game that a link's fragment ("#1...") carries: null for none, or
// { damaged: true }, or { game }.
export function fromLink(fragment) {
  const text = fragment.replace(/^#/, "");
  if (!text) return null;
  try {
    return { game: fromText(text) };
  } catch {
    return { damaged: true };
  }
}

// The address with the game's text (toText) as its fragment.
export function linkTo(text, address) {
  const url = new URL(address);
  url.hash = text;
  return url.href;
}

export const sameGame = (a, b) => toText(a) === toText(b);
export const sameKeys = (a, b) => encode(a.keys) === encode(b.keys);

// Whether a storage event tells of the kept game (or of all storage cleared).
export const isKeptGame = (event) => event.key === STORAGE_KEY || event.key === null;
