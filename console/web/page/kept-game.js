// The game that the page keeps for the player. Both programs are
// deterministic, so the keys that they have read, in order, are the whole
// game: the page keeps them in the browser's storage whenever the program
// waits, and on the next visit hands them to the programs again at once, so
// that the player sees the screen where they stopped. A link carries the
// same keys in its fragment. A replay must reach the screen that its check
// names; one that does not, or keys that cannot be read, are dropped with a
// notice, and the game begins anew. When a program ends, its game is over
// and kept no longer.
"use strict";

var Brimholt = Brimholt || {};

Brimholt.KeptGame = (function () {
  const Saved = Brimholt.SavedGame;
  const element = (id) => document.getElementById(id);

  class KeptGame {
    // `build` names the program's build; `notices` is the notices' place;
    // `startAnew()` stops the program and starts the launcher again;
    // `focusScreen()` gives the screen the keyboard.
    constructor(build, notices, { startAnew, focusScreen }) {
      this.build = build;
      this.notices = notices;
      this.focusScreen = focusScreen;
      this.asking = false;
      this.played = [];  // the keys read in this run
      this.replay = null;  // { keys, check, from, build } while a replay runs
      this.replayAt = 0;
      this.link = element("link");
      this.resumed = notices.add(element("resumed"), { message: true });
      this.dropped = notices.add(element("dropped"), { message: true });
      this.copied = notices.add(element("copied"), { message: true });
      this.copyFailed = notices.add(element("copy-failed"), { message: true });
      element("start-anew").addEventListener("click", () => {
        notices.hide(this.resumed);
        Saved.forget();
        startAnew();
      });
      this.link.addEventListener("click", (event) => this.copyLink(event));
      // A link opened in the tab that shows the page changes its fragment
      // alone: the page loads again to take it.
      window.addEventListener("hashchange", () => {
        if (Saved.fromLink(location.hash)) location.reload();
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
      if (stored && stored.damaged) {
        Saved.forget();
        this.tell("Dein gespeichertes Spiel war beschädigt und ist verworfen; das Spiel beginnt neu.");
      } else if (stored) {
        own = { ...stored.game, from: "storage", build: stored.build };
      }
      if (linked && linked.damaged) {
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
    askToReplace() {
      const question = element("replace");
      const status = element("load-status");
      status.hidden = true;
      question.hidden = false;
      this.asking = true;
      element("keep-own").focus();
      return new Promise((resolve) => {
        const answer = (replace) => () => {
          question.hidden = true;
          status.hidden = false;
          this.asking = false;
          this.focusScreen();
          resolve(replace);
        };
        element("replace-own").addEventListener("click", answer(true), { once: true });
        element("keep-own").addEventListener("click", answer(false), { once: true });
      });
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
      if (cells && Saved.check(cells, cursor) === replay.check) {
        element("resumed-text").textContent = replay.from === "link"
          ? "Das Spiel geht an der Stelle des Links weiter."
          : "Weitergespielt, wo du aufgehört hast.";
        this.notices.show(this.resumed);
        return true;
      }
      Saved.forget();
      if (replay.from === "link") {
        this.tell("Der Link paßt nicht zu dieser Fassung des Spiels; das Spiel beginnt neu.");
      } else {
        this.tell(replay.build === this.build
          ? "Dein gespeichertes Spiel war beschädigt und ist verworfen; das Spiel beginnt neu."
          : "Dein gespeichertes Spiel stammt aus einer anderen Fassung des Spiels und ließ sich " +
            "nicht fortsetzen; das Spiel beginnt neu.");
      }
      return false;
    }

    // A run of the launcher begins with no keys.
    begin() {
      this.played = [];
    }

    // Every key handed to a program's read, replayed or typed.
    read(key) {
      this.played.push(key);
    }

    // The program waits: what it has read so far is the game to keep (a
    // visit can only end while it waits). No key read: nothing to keep.
    keep(cells, cursor) {
      const game = { keys: this.played, check: Saved.check(cells, cursor) };
      this.link.href = Saved.linkTo(game, location.href);
      if (this.played.length === 0) Saved.forget();
      else Saved.save(game, this.build);
    }

    // The program has ended: its game is over.
    close() {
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

  return KeptGame;
})();
