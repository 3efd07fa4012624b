// speaker_worklet.js: the speaker's output on the browser's audio thread: plays the
// blocks of samples the page renders, and asks for the next ones in good time.
'use strict';

class SpeakerOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.block = options.processorOptions.block;
    // Samples queued or asked for beyond what plays now: enough to bridge the page's
    // thread being busy for a moment, little enough to keep the sound prompt.
    this.ahead = options.processorOptions.ahead;
    this.blocks = [];
    this.offset = 0;  // into blocks[0]
    this.queued = 0;
    this.asked = 0;
    this.sounded = 0;  // output quanta that were not silent
    this.port.onmessage = (event) => {
      this.asked -= this.block;
      this.blocks.push(event.data);
      this.queued += event.data.length;
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let filled = 0, loud = false;
    while (filled < out.length && this.blocks.length) {
      const source = this.blocks[0];
      const count = Math.min(out.length - filled, source.length - this.offset);
      for (let i = 0; i < count; ++i) {
        const sample = source[this.offset + i];
        out[filled + i] = sample;
        if (sample !== 0) loud = true;
      }
      filled += count;
      this.offset += count;
      this.queued -= count;
      if (this.offset === source.length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    out.fill(0, filled);  // a late page: silence rather than an old block again
    if (loud) ++this.sounded;
    while (this.queued + this.asked < this.ahead) {
      this.asked += this.block;
      this.port.postMessage({ sounded: this.sounded });
    }
    return true;
  }
}

registerProcessor('tangloo-speaker', SpeakerOutput);
