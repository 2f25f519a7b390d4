// The game that the page keeps for the player. Both programs are
// deterministic, so the keys that they have read, in order, are the whole
// game: the page keeps them in the browser's storage whenever the program
// waits, and on the next visit hands them to the programs again at once, so
// that the player sees the screen where they stopped. A link carries the
// same keys in its fragment. A replay must reach the screen that its check
// names; one that does not, or keys that cannot be read, are dropped with a
// notice, and the game begins anew. A program's end is kept too: the next
// visit shows the ended screen, and a step back goes on from before it.
//
// The same keys, cut short, are a step back: the page notes where each wait
// began (a key wait, or an answer's question), and replays the keys up to
// the wait before the present one. One game belongs to the browser, not to a
// tab: a tab hears when another one keeps a game and goes on from there.

import * as Saved from "./saved-game.js";

const element = (id) => document.getElementById(id);

// What the notice says when a replay has gone on, by where its keys came from.
const RESUMED = {
  storage: "Weitergespielt, wo du aufgehört hast.",
  link: "Das Spiel geht an der Stelle des Links weiter.",
  step: "Einen Schritt zurückgegangen.",
  "other-tab": "In einem anderen Fenster weitergespielt; das Spiel geht hier an dessen Stelle weiter.",
};

export class KeptGame {
  // `build` names the program's build; `notices` is the notices' place;
  // `focusScreen()` gives the screen the keyboard; `otherTabKept()` is
  // called when another tab of this page has kept a game, `asked()` when
  // the question whether a link replaces the player's game shows.
  constructor(build, notices, { focusScreen, otherTabKept, asked }) {
    this.build = build;
    this.notices = notices;
    this.focusScreen = focusScreen;
    this.asked = asked;
    this.asking = false;
    this.played = []; // the keys read in this run
    this.waitStarts = []; // how many keys were read when each wait began
    this.replay = null; // { keys, check, from, build } while a replay runs
    this.replayAt = 0;
    this.toldNotKept = false;
    this.keptText = null; // the text last kept, which the next wait need not keep again
    this.link = element("link");
    this.resumed = notices.add(element("resumed"), { message: true });
    this.dropped = notices.add(element("dropped"), { message: true });
    this.copied = notices.add(element("copied"), { message: true });
    this.copyFailed = notices.add(element("copy-failed"), { message: true });
    this.link.addEventListener("click", (event) => this.copyLink(event));
    // A link opened in the tab that shows the page changes its fragment
    // alone: the page loads again to take it.
    window.addEventListener("hashchange", () => {
      if (Saved.fromLink(location.hash)) location.reload();
    });
    // Storage tells every other tab of the page when one of them keeps
    // its game; a game started anew elsewhere (nothing kept) is nothing
    // to go on with.
    window.addEventListener("storage", (event) => {
      if (Saved.isKeptGame(event) && event.newValue !== null && !this.asking) otherTabKept();
    });
  }

  // Which game to go on with, before the program starts: the link's, or
  // the one in storage, or none. When a link would replace a game of the
  // player's own, the player is asked first. The link's fragment leaves
  // the address once it is taken.
  async choose() {
    const stored = Saved.load();
    const linked = Saved.fromLink(location.hash);
    if (linked) {
      try {
        history.replaceState(null, "", location.pathname + location.search);
      } catch {
        // the address keeps its fragment: a reload takes the same link again
      }
    }
    let own = null;
    if (stored?.damaged) {
      Saved.forget();
      this.tell("Dein gespeichertes Spiel war beschädigt und ist verworfen; das Spiel beginnt neu.");
    } else if (stored) {
      own = { ...stored.game, from: "storage", build: stored.build };
    }
    if (linked?.damaged) {
      this.tell("Der Link ist beschädigt und zeigt keine Stelle im Spiel.");
    } else if (linked) {
      const theirs = { ...linked.game, from: "link" };
      const asked = own && own.keys.length > 0 && !Saved.sameGame(own, theirs);
      if (!asked || (await this.askToReplace())) own = theirs;
    }
    if (own) {
      this.replay = own;
      this.replayAt = 0;
    }
  }

  // The question over the screen; the answer that keeps the player's own
  // game has the focus.
  // The question over the screen takes the keyboard while it shows: no key
  // reaches a game, Enter takes the answer that has the focus ("Nein,
  // behalten" at first), Escape keeps the player's own game.
  askToReplace() {
    const question = element("replace");
    const status = element("load-status");
    const replaceOwn = element("replace-own");
    const keepOwn = element("keep-own");
    status.hidden = true;
    question.hidden = false;
    this.asking = true;
    this.asked();
    keepOwn.focus();
    return new Promise((resolve) => {
      const answer = (replace) => {
        document.removeEventListener("keydown", onKey, true);
        replaceOwn.removeEventListener("click", replaceClicked);
        keepOwn.removeEventListener("click", keepClicked);
        question.hidden = true;
        status.hidden = false;
        this.asking = false;
        this.focusScreen();
        resolve(replace);
      };
      const replaceClicked = () => answer(true);
      const keepClicked = () => answer(false);
      const onKey = (event) => {
        if (event.key === "Escape" || (event.key === "Enter" && !question.contains(event.target))) {
          event.preventDefault();
          answer(event.key === "Enter" && document.activeElement === replaceOwn);
        }
      };
      document.addEventListener("keydown", onKey, true);
      replaceOwn.addEventListener("click", replaceClicked);
      keepOwn.addEventListener("click", keepClicked);
    });
  }

  // A click anywhere on the question leaves its focus on an answer.
  keepFocusOnQuestion() {
    const focused = document.activeElement;
    if (focused !== element("replace-own")) element("keep-own").focus();
  }

  get replaying() {
    return this.replay !== null;
  }

  // The next key of the replay, or undefined once they are all read.
  nextReplayed() {
    return this.replay.keys[this.replayAt++];
  }

  // The replay has read all its keys (`cells` and `cursor` are the screen
  // it reached) or the program has ended before (`cells` null); whether it
  // goes on from here.
  finishReplay(cells, cursor) {
    const replay = this.replay;
    this.replay = null;
    // A step back replays keys that this page has just seen lead there.
    const reached = cells !== null && (replay.from === "step" || Saved.check(cells, cursor) === replay.check);
    if (reached) {
      element("resumed-text").textContent = RESUMED[replay.from];
      this.notices.show(this.resumed);
      return true;
    }
    Saved.forget();
    if (replay.from === "link") {
      this.tell("Der Link paßt nicht zu dieser Fassung des Spiels; das Spiel beginnt neu.");
    } else {
      this.tell(
        replay.build === this.build
          ? "Dein gespeichertes Spiel war beschädigt und ist verworfen; das Spiel beginnt neu."
          : "Dein gespeichertes Spiel stammt aus einer anderen Fassung des Spiels und ließ sich " +
              "nicht fortsetzen; das Spiel beginnt neu.",
      );
    }
    return false;
  }

  // The program has ended in a replay: whether that is where the kept
  // game ended, every key read and the last screen the same.
  finishEndedReplay(cells, cursor) {
    const allRead = this.replayAt >= this.replay.keys.length;
    return this.finishReplay(allRead ? cells : null, cursor);
  }

  // A run of the launcher begins with no keys.
  begin() {
    this.keptText = null;
    this.played = [];
    this.waitStarts = [];
  }

  // Told before every read what it is for: a key wait and an answer's
  // first key each begin a wait; the answer's later keys and the end
  // report's key belong to the wait before them.
  expect(kind) {
    const at = this.played.length;
    if ((kind === "key" || kind === "ask") && this.waitStarts.at(-1) !== at) {
      this.waitStarts.push(at);
    }
  }

  // Where the wait before the present one began (the question itself,
  // while its answer is half typed), or -1 at the first wait.
  get previousWaitStart() {
    const now = this.played.length;
    return this.waitStarts.findLast((at) => at < now) ?? -1;
  }

  get canStepBack() {
    return this.previousWaitStart >= 0;
  }

  // Sets up a replay, at the program's next start, of the keys that lead
  // to the wait before this one; false at the first wait.
  replayStepBack() {
    const to = this.previousWaitStart;
    if (to < 0) return false;
    this.replay = { keys: this.played.slice(0, to), check: null, from: "step" };
    this.replayAt = 0;
    return true;
  }

  // Sets up a replay of the game that another tab has kept; false when
  // there is none to go on with here (none, or one of another build: that tab
  // plays a newer page, which a reload brings).
  replayOtherTab() {
    const stored = Saved.load();
    if (!stored || stored.damaged) return false;
    if (stored.build !== this.build) {
      this.tell(
        "In einem anderen Fenster geht das Spiel mit einer neueren Fassung weiter; " +
          "lade die Seite neu (F5), um dort weiterzuspielen.",
      );
      return false;
    }
    const game = { keys: this.played, check: "" };
    if (Saved.sameKeys(game, stored.game)) return false;
    this.replay = { ...stored.game, from: "other-tab", build: stored.build };
    this.replayAt = 0;
    return true;
  }

  // Every key handed to a program's read, replayed or typed.
  read(key) {
    this.played.push(key);
  }

  // The program waits: what it has read so far is the game to keep (a
  // visit can only end while it waits). No key read: nothing to keep.
  // The same at a program's end, whose last screen is kept with it.
  keep(cells, cursor) {
    const text = Saved.toText({ keys: this.played, check: Saved.check(cells, cursor) });
    if (text === this.keptText) return; // kept already: the end report's key after its pause
    this.keptText = text;
    this.link.href = Saved.linkTo(text, location.href);
    if (this.played.length === 0) {
      Saved.forget();
    } else if (!Saved.save(text, this.build) && !this.toldNotKept) {
      this.toldNotKept = true;
      this.tell(
        "Der Browser bewahrt dein Spiel in diesem Besuch nicht auf (sein Speicher ist " +
          "voll oder gesperrt); der Link zu dieser Stelle führt weiter hierher.",
      );
    }
  }

  // The player starts anew: the game is forgotten.
  forget() {
    this.keptText = null;
    Saved.forget();
  }

  // A plain click copies the link; the browser's own ways with a link
  // (a new tab, its menu, dragging it) stay as they are.
  async copyLink(event) {
    if (event.button !== 0 || event.ctrlKey || event.shiftKey || event.altKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    const href = this.link.href;
    try {
      await navigator.clipboard.writeText(href);
      this.notices.show(this.copied);
      this.focusScreen();
    } catch {
      // No clipboard (an insecure page, a refusal): the address to copy by hand.
      const field = element("copy-field");
      field.value = href;
      this.notices.show(this.copyFailed);
      field.focus();
      field.select();
    }
  }

  tell(text) {
    element("dropped").textContent = text;
    this.notices.show(this.dropped);
  }
}
