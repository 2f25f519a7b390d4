// The notices below the screen share one place, one at a time, so that none
// of them moves the screen when it comes or goes. A message (the game goes on
// where it was, a saved game could not go on, a link is copied) stays until
// the player plays on; the end of a program stays until it starts again; the
// hint that the screen has lost the keyboard shows only where no other notice
// does.

export class Notices {
  // `hint` shows when `hintWanted()` says so and nothing else shows.
  constructor(hint, hintWanted) {
    this.hint = hint;
    this.hintWanted = hintWanted;
    this.all = [];
    this.messages = new Set();
  }

  add(element, { message = false } = {}) {
    this.all.push(element);
    if (message) this.messages.add(element);
    return element;
  }

  show(element) {
    for (const notice of this.all) notice.hidden = notice !== element;
    this.update();
  }

  hide(element) {
    element.hidden = true;
    this.update();
  }

  // The player plays on: the messages have been read.
  playedOn() {
    for (const notice of this.messages) {
      if (!notice.hidden) this.hide(notice);
    }
  }

  update() {
    this.hint.hidden = !this.hintWanted() || this.all.some((notice) => !notice.hidden);
  }
}
