// The PC speaker: one short square tone at a time. A beep that comes while
// one sounds is merged into it, as a loudspeaker sounds one tone at a time.

const FREQUENCY = 800;
const SECONDS = 0.2;
const GAIN = 0.05;

export class Speaker {
  constructor() {
    this.audio = null;
    this.soundingUntil = 0; // on the audio clock
    this.sounding = 0;
    this.tones = 0; // tones started, for the page's tests
    this.mostAtOnce = 0;
  }

  // The browser lets a page sound only after the player has done something.
  wake() {
    if (!this.audio && window.AudioContext) this.audio = new AudioContext();
    if (this.audio && this.audio.state === "suspended") this.audio.resume();
  }

  beep() {
    const audio = this.audio;
    if (!audio || audio.currentTime < this.soundingUntil) return;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = "square";
    tone.frequency.value = FREQUENCY;
    gain.gain.value = GAIN;
    tone.connect(gain).connect(audio.destination);
    this.soundingUntil = audio.currentTime + SECONDS;
    tone.start();
    tone.stop(this.soundingUntil);
    ++this.tones;
    ++this.sounding;
    this.mostAtOnce = Math.max(this.mostAtOnce, this.sounding);
    tone.onended = () => {
      --this.sounding;
      tone.disconnect();
      gain.disconnect();
    };
  }
}
