// The story so far, as the programs' transcript writes it (the web display's
// text flow, empty lines and decoration included, each answer after its
// "? "), and the link that saves it as a UTF-8 text file. It begins anew with
// each run of the launcher.

const FILE_NAME = "brimholt-mitschrift.txt";

export class Story {
  // `saved()` is called once the link has made the file.
  constructor(saveLink, saved) {
    this.lines = "";
    this.open = ""; // an ask's line, waiting for its answer
    this.url = null;
    saveLink.download = FILE_NAME;
    // The file is made when it is asked for; the link's own activation,
    // which follows this handler, then saves it.
    saveLink.addEventListener("click", () => {
      if (this.url) URL.revokeObjectURL(this.url);
      this.url = URL.createObjectURL(new Blob([this.text], { type: "text/plain;charset=utf-8" }));
      saveLink.href = this.url;
      saved();
    });
  }

  // The whole lines that have gone out since the last call, and the open line as it stands.
  add(lines, open) {
    this.lines += lines;
    this.open = open;
  }

  reset() {
    this.lines = "";
    this.open = "";
  }

  get text() {
    return this.lines + this.open;
  }
}
