// The keys typed and not yet read, and the program's read that waits for
// one. A key typed while no read waits stays here until the next read.

export class KeyQueue {
  // `take({ key, time })` turns a typed key, with the time it was typed,
  // into the code that a read gets.
  constructor(take) {
    this.take = take;
    this.typed = [];
    this.waiting = null;
  }

  push(keys, time) {
    for (const key of keys) this.typed.push({ key, time });
    this.deliver();
  }

  get atHand() {
    return this.typed.length > 0;
  }

  // The next typed key's code, for a read that finds one at hand.
  takeNext() {
    return this.take(this.typed.shift());
  }

  // The code of the next key typed, for a read that waits.
  next() {
    return new Promise((resolve) => {
      this.waiting = resolve;
      this.deliver();
    });
  }

  get isWaiting() {
    return this.waiting !== null;
  }

  // Gives the waiting read `code` in place of a key; false when none waits.
  interrupt(code) {
    if (!this.waiting) return false;
    const resolve = this.waiting;
    this.waiting = null;
    resolve(code);
    return true;
  }

  discard() {
    this.typed.length = 0;
  }

  deliver() {
    if (!this.waiting || this.typed.length === 0) return;
    const resolve = this.waiting;
    this.waiting = null;
    resolve(this.takeNext());
  }
}
