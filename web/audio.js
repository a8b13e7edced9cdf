// The program's sound output in the page. SDL's audio, opened on the
// program's way to its first frame, would make the audio context there
// (30 ms and more, waiting for the browser); made here while the program
// downloads, SDL takes it as it is, and it starts at the first click or
// key, as SDL would have set it to (the browser's rule). The mixer's output
// then goes through the page's own AudioWorklet (mixer_worklet.js) rather
// than the deprecated ScriptProcessorNode SDL asks for: SDL gets a node of
// the same face (bufferSize, onaudioprocess, connect, disconnect), and each
// block the worklet asks for is filled by SDL's callback on this thread and
// sent over. Without worklets, SDL's own node is made after all. Loaded
// after load.js.
'use strict';

(function () {
  if (typeof AudioContext === 'undefined') return;

  // A node SDL fills as it fills a ScriptProcessorNode; what plays it is
  // the worklet once its module has loaded.
  function WorkletOutput(context, module, make_processor, frames, inputs, channels) {
    const node = { bufferSize: frames, onaudioprocess: null, closed: false };
    const Fill = () => {
      const data = Array.from({ length: channels }, () => new Float32Array(frames));
      if (node.onaudioprocess) {
        node.onaudioprocess({ outputBuffer: { numberOfChannels: channels, length: frames,
                                              getChannelData: (channel) => data[channel] } });
      }
      return data;
    };
    const output = module.then(() => {
      // Two blocks ahead, as the ScriptProcessorNode's double buffer kept.
      const worklet = new AudioWorkletNode(context, 'bramsvig-mixer-output', {
        numberOfInputs: 0, outputChannelCount: [channels], processorOptions: { block: frames, low: 2 * frames } });
      worklet.port.onmessage = () => {
        if (node.closed) return;
        const data = Fill();
        worklet.port.postMessage(data, data.map((channel) => channel.buffer));
      };
      return worklet;
    }, () => {
      const processor = make_processor(frames, inputs, channels);
      processor.onaudioprocess = (event) => { if (node.onaudioprocess) node.onaudioprocess(event); };
      return processor;
    });
    node.connect = (destination) => { output.then((out) => { if (!node.closed) out.connect(destination); }); };
    node.disconnect = () => {
      node.closed = true;
      output.then((out) => out.disconnect());
    };
    return node;
  }

  // The page asked for the program's files first thing; while they arrive,
  // the wait for the browser's audio output costs nothing.
  (() => {
    if (Module.SDL2 && Module.SDL2.audioContext) return;
    const context = new AudioContext();
    Module.SDL2 = Object.assign(Module.SDL2 || {}, { audioContext: context });
    for (const type of ['keydown', 'mousedown', 'touchstart']) {
      for (const target of [document, Module.canvas]) {
        target.addEventListener(type, () => { if (context.state === 'suspended') context.resume(); }, { once: true });
      }
    }
    if (!context.audioWorklet || typeof AudioWorkletNode === 'undefined') return;
    const module = context.audioWorklet.addModule('mixer_worklet.js');
    module.catch(() => {});
    const make_processor = context.createScriptProcessor.bind(context);
    context.createScriptProcessor = (frames, inputs, channels) =>
      WorkletOutput(context, module, make_processor, frames, inputs, channels);
  })();
})();
