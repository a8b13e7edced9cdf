// The program's sound on the audio thread: blocks of the mixer's output,
// sent by audio.js, played in order. When fewer frames are queued than the
// low mark, it asks for the next block; an empty queue plays silence (as a
// late ScriptProcessorNode did).
'use strict';

class MixerOutput extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.block = options.processorOptions.block;  // frames per block
    this.low = options.processorOptions.low;      // frames queued before asking
    this.blocks = [];
    this.offset = 0;   // frames of blocks[0] already played
    this.queued = 0;   // frames queued, not yet played
    this.asked = 0;    // frames asked for, not yet arrived
    this.port.onmessage = (event) => {
      this.blocks.push(event.data);
      this.queued += event.data[0].length;
      this.asked = Math.max(0, this.asked - event.data[0].length);
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const frames = out[0].length;
    for (let written = 0; written < frames && this.blocks.length;) {
      const block = this.blocks[0];
      const count = Math.min(frames - written, block[0].length - this.offset);
      for (let c = 0; c < out.length; ++c) {
        out[c].set(block[Math.min(c, block.length - 1)].subarray(this.offset, this.offset + count), written);
      }
      written += count;
      this.offset += count;
      this.queued -= count;
      if (this.offset === block[0].length) {
        this.blocks.shift();
        this.offset = 0;
      }
    }
    while (this.queued + this.asked < this.low) {
      this.port.postMessage(null);
      this.asked += this.block;
    }
    return true;
  }
}

registerProcessor('bramsvig-mixer-output', MixerOutput);
