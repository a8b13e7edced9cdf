// Bramsvig's page: starts the program with the address bar's settings, fits
// the 800 x 600 picture to the window, offers the browser's full screen,
// starts the sound at the first click or key, feeds a hidden tab to the
// program as a lost focus, and shows the end and any error box as page
// messages. Loaded before bramsvig.js, which reads Module.
'use strict';

const params = new URLSearchParams(location.search);

// The address bar is the command line: ?seed=N gives the runner's sequence.
// ?hold=T is for the tests: the loop stops ticking after tick T.
function AddressArguments() {
  const seed = params.get('seed');
  return seed !== null && /^\d+$/.test(seed) ? ['--seed', seed] : [];
}

// What the tests and the benchmark read.
const bramsvig = { ticks: 0, firstFrameAt: null, ended: false, soundRunning: false };

var Module = {
  canvas: document.getElementById('canvas'),
  arguments: AddressArguments(),
  bramsvigHold: /^\d+$/.test(params.get('hold') || '') ? Number(params.get('hold')) : 0,
  bramsvigTicked(tick) {
    bramsvig.ticks = tick;
    if (bramsvig.firstFrameAt === null) bramsvig.firstFrameAt = performance.now();
  },
  bramsvigEnded() {
    bramsvig.ended = true;
    document.getElementById('note').style.visibility = 'hidden';
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  },
  bramsvigError(text) {
    document.getElementById('error-text').textContent = text;
    document.getElementById('error').hidden = false;
  },
  onAbort(what) {
    Module.bramsvigError('Bramsvig stopped: ' + what);
  },
};

(function () {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');

  // The largest size the stage holds with the aspect kept, on whole device
  // pixels. The program's canvas keeps its 800 x 600 pixels and lies, unseen,
  // over the picture so that it takes the mouse (SDL maps positions back
  // through its size); what shows is the view canvas below it, drawn sharp
  // as on the desktop: enlarged without smoothing by the next whole factor,
  // then reduced smoothly to the size that fits, so one-pixel strokes stay
  // even at any scale.
  const view = document.getElementById('view');
  const view_context = view.getContext('2d');
  const middle = document.createElement('canvas');
  const middle_context = middle.getContext('2d');
  let dirty = true;
  function Fit() {
    const box = stage.getBoundingClientRect();
    const scale = Math.min(box.width / 800, box.height / 600);
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.floor(800 * scale * ratio));
    const height = Math.max(1, Math.floor(600 * scale * ratio));
    for (const element of [canvas, view]) {
      element.style.width = width / ratio + 'px';
      element.style.height = height / ratio + 'px';
    }
    view.width = width;
    view.height = height;
    const factor = Math.max(1, Math.ceil(width / 800 - 1e-9));
    middle.width = 800 * factor;
    middle.height = 600 * factor;
    dirty = true;
  }
  function Draw() {
    requestAnimationFrame(Draw);
    if (!dirty) return;
    dirty = false;
    middle_context.imageSmoothingEnabled = false;
    middle_context.drawImage(canvas, 0, 0, middle.width, middle.height);
    // A whole factor needs no reduction: the pixels go over as they are.
    view_context.imageSmoothingEnabled = middle.width !== view.width;
    view_context.imageSmoothingQuality = 'high';
    view_context.drawImage(middle, 0, 0, view.width, view.height);
  }
  // The program shows a frame by writing the canvas's pixels; only then is
  // there anything new to draw.
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas === canvas) dirty = true;
  };
  window.addEventListener('resize', Fit);
  document.addEventListener('fullscreenchange', Fit);
  Fit();
  requestAnimationFrame(Draw);

  function ToggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  const button = document.getElementById('fullscreen');
  // The button never keeps the focus: Space and Enter belong to the program.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', () => { ToggleFullscreen(); button.blur(); });
  // F11 takes the same way, before the program sees the key.
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'F11') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    ToggleFullscreen();
  }, true);

  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('error-ok').addEventListener('click', () => {
    document.getElementById('error').hidden = true;
  });

  // A hidden tab is an inactive window: the program stops ticking, and
  // counts its 20 ms afresh when the tab shows again.
  document.addEventListener('visibilitychange', () => {
    window.dispatchEvent(new FocusEvent(document.hidden ? 'blur' : 'focus'));
  });

  // Sound. The browser keeps SDL's audio context suspended until a click or
  // key; SDL resumes it then. Meanwhile nothing pulls the mixer, so voices
  // started before would all sound at once on the first click. Pulling the
  // mixer at the audio clock's pace into a discarded buffer keeps it in step
  // with the picture until the real output takes over.
  const Audio = () => (Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode
                       ? Module.SDL2 : null);
  // A key that ends the program also resumes the context, which the end
  // then closes: the resume is overtaken, not an error.
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    const pending = resume.call(this);
    pending.catch(() => {});
    return pending;
  };

  let pump_start = null;
  let pumped = 0;
  const pump = setInterval(() => {
    const sdl = Audio();
    if (!sdl) return;
    const context = sdl.audioContext;
    if (context.state === 'running') {
      bramsvig.soundRunning = true;
      if (!bramsvig.ended) document.getElementById('note').style.visibility = 'hidden';
      clearInterval(pump);
      return;
    }
    if (context.state !== 'suspended') return;
    const node = sdl.audio.scriptProcessorNode;
    const frames = node.bufferSize;
    const scratch = new Float32Array(frames);
    const discard = { numberOfChannels: 1, getChannelData: () => scratch };
    const now = performance.now();
    if (pump_start === null) pump_start = now;
    const due = Math.floor((now - pump_start) / 1000 * context.sampleRate / frames);
    for (; pumped < due && Audio(); ++pumped) node.onaudioprocess({ outputBuffer: discard });
  }, 10);
})();
