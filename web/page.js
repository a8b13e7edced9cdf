// Bramsvig's page: starts the program with the address bar's settings, fits
// the 800 x 600 picture to the window, offers the browser's full screen,
// starts the sound at the first click or key, feeds a hidden tab to the
// program as a lost focus, rests when the program has ended or the tab is
// hidden, and shows the end, any error box and any way the page cannot run
// as page messages in Danish. Loaded before bramsvig.js, which reads Module.
'use strict';

const params = new URLSearchParams(location.search);

// The address bar is the command line: ?seed=N gives the runner's sequence.
// The seed goes to the program as written, so that what the program refuses
// is said on the page. ?hold=T is for the tests: the loop stops ticking
// after tick T.
function AddressArguments() {
  const seed = params.get('seed');
  return seed !== null ? ['--seed', seed] : [];
}

// What the tests and the benchmark read.
const bramsvig = { ticks: 0, firstFrameAt: null, ended: false, soundRunning: false, failed: null };

// Every way the page can fail, said in the page's language: what happened
// and what to do about it. `reload` offers a button that loads the page anew
// where that can help.
const kFailures = {
  seed: {
    text: (seed) => `Adressen beder om ?seed=${seed}, men det kan Bramsvig ikke bruge: `
      + 'et seed skal være et helt tal fra 0 til 18446744073709551615. '
      + 'Ret tallet i adressen, eller fjern ?seed= for et nyt forløb hver gang.',
    reload: false,
  },
  script: {
    text: () => 'Programfilen bramsvig.js kunne ikke hentes, så Bramsvig kan ikke starte. '
      + 'Kontrollér adressen, og at alle sidens filer ligger på serveren, og genindlæs så siden.',
    reload: true,
  },
  wasm: {
    text: () => 'Programfilen bramsvig.wasm mangler eller er ufuldstændig, så Bramsvig kan ikke starte. '
      + 'Kontrollér, at alle sidens filer ligger på serveren (tools/web.sh bygger dem), og genindlæs så siden.',
    reload: true,
  },
  data: {
    // The first file stops the start; the later one, what comes after the intro.
    text: (name) => `Programfilen ${name} mangler eller er ufuldstændig, så Bramsvig `
      + (name === 'bramsvig.data' ? 'kan ikke starte. ' : 'kan ikke komme videre efter introen. ')
      + 'Kontrollér, at alle sidens filer ligger på serveren (tools/web.sh bygger dem), og genindlæs så siden.',
    reload: true,
  },
  file: {
    text: () => 'Siden er åbnet direkte som en fil, og så må browseren ikke hente selve programmet. '
      + 'Læg mappen på en webserver, for eksempel med tools/web.sh serve, og åbn den adresse, den skriver.',
    reload: false,
  },
  stopped: {
    text: () => 'Bramsvig stoppede på grund af en fejl. Genindlæs siden for at starte forfra.',
    reload: true,
  },
  browser: {
    text: () => 'Denne browser er for gammel til Bramsvig: den kan ikke køre programmets WebAssembly. '
      + 'Åbn siden i en nyere udgave af Chrome, Edge, Firefox eller Safari.',
    reload: false,
  },
};

// The program uses WebAssembly's own exceptions (Chrome and Edge 95,
// Firefox 100, Safari 15.2 and later): a browser without them cannot compile
// it, whatever the file. A function with an empty try block tells.
function RunsWebAssembly() {
  const kTryModule = [0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
                      0x0a, 7, 1, 5, 0, 0x06, 0x40, 0x0b, 0x0b];
  try {
    return WebAssembly.validate(new Uint8Array(kTryModule));
  } catch {
    return false;
  }
}

// Shows a failure in the error box; the first one stays (a later one is
// only its consequence).
function ShowFailure(kind, ...args) {
  if (bramsvig.failed !== null) return;
  bramsvig.failed = kind;
  const failure = kFailures[kind];
  ShowErrorBox(failure.text(...args), failure.reload ? 'Genindlæs siden' : null);
  document.getElementById('note').style.visibility = 'hidden';
}

// The error box is a live region: its text is put in after it shows, so
// that a screen reader reads it out. `action` names a button that reloads
// the page; without it the button only closes the box.
function ShowErrorBox(text, action) {
  const box = document.getElementById('error');
  const button = document.getElementById('error-ok');
  box.hidden = false;
  button.textContent = action || 'OK';
  button.dataset.reload = action ? 'yes' : '';
  document.getElementById('error-text').textContent = text;
}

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
    document.getElementById('ended-text').textContent = 'Bramsvig er afsluttet.';
    document.getElementById('again').focus();
  },
  bramsvigError(text) {
    ShowErrorBox(text, null);
  },
  // The command line came from the address bar; only ?seed= can be refused.
  bramsvigRefused() {
    ShowFailure('seed', params.get('seed'));
  },
  bramsvigSlider(position, enabled) {
    DescribeSlider(position, enabled);
  },
  // Before the program runs, an abort means its wasm file could not be
  // fetched or compiled (a file:// page may not fetch it at all); after, the
  // program itself stopped.
  onAbort() {
    if (Module.calledRun) ShowFailure('stopped');
    else if (!RunsWebAssembly()) ShowFailure('browser');
    else ShowFailure(location.protocol === 'file:' ? 'file' : 'wasm');
  },
};

// The slider's state in words, for screen readers: the picture's
// description points at this live region, which the program updates.
const kMoods = { 1: 'Hygger sig', 2: 'Hygger sig', 4: 'Upåvirket', 5: 'Upåvirket', 7: 'Amok', 10: 'Panik' };
function DescribeSlider(position, enabled) {
  const mood = kMoods[position] ? `, ${kMoods[position]}` : '';
  const text = `Brams-hastighed: ${position} af 10${mood}.`
    + (enabled ? '' : ' Skyderen kan bruges, når introen er slut.');
  const region = document.getElementById('slider-state');
  if (region.textContent !== text) region.textContent = text;
}

// bramsvig.js missing (or refused by the server) never runs, so nothing of
// the program can tell: the page watches for its script failing to load. A
// wasm fetch the browser refuses outright ends in a rejection nothing of
// Emscripten's catches; from a page opened as a file, browsers do not even
// report it, so there the page tries the fetch once itself. Once the page
// has said what failed, the runtime's English leftovers stay out of the
// console.
function WatchLoading() {
  window.addEventListener('error', (event) => {
    const element = event.target;
    if (element instanceof HTMLScriptElement && /(^|\/)bramsvig\.js$/.test(new URL(element.src).pathname)) {
      ShowFailure(location.protocol === 'file:' ? 'file' : 'script');
    }
  }, true);
  window.addEventListener('unhandledrejection', (event) => {
    if (!Module.calledRun) ShowFailure(location.protocol === 'file:' ? 'file' : 'wasm');
    if (bramsvig.failed !== null) event.preventDefault();
  });
  if (location.protocol === 'file:') fetch('bramsvig.wasm', { method: 'HEAD' }).catch(() => ShowFailure('file'));
}
WatchLoading();

// What keeps running while the program runs, and stops with it: the page's
// drawing on animation frames, and its sound timer.
const rest = { draw: null, pump: null };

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
    Invalidate();
  }
  function Draw() {
    rest.draw = null;
    // At a factor of one the enlarged copy would be the picture itself.
    let source = canvas;
    if (middle.width !== canvas.width) {
      middle_context.imageSmoothingEnabled = false;
      middle_context.drawImage(canvas, 0, 0, middle.width, middle.height);
      source = middle;
    }
    // A whole factor needs no reduction: the pixels go over as they are.
    view_context.imageSmoothingEnabled = source.width !== view.width;
    view_context.imageSmoothingQuality = 'high';
    view_context.drawImage(source, 0, 0, view.width, view.height);
  }
  // Only a new frame or a new size asks for an animation frame, so nothing
  // runs while the picture stands still (after the end, in a hidden tab),
  // nor before the program's first frame, while the view is still empty.
  let drawn = false;
  function Invalidate() {
    if (drawn && rest.draw === null) rest.draw = requestAnimationFrame(Draw);
  }
  // The program shows a frame by writing the canvas's pixels; only then is
  // there anything new to draw.
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas !== canvas) return;
    drawn = true;
    Invalidate();
  };
  window.addEventListener('resize', Fit);
  document.addEventListener('fullscreenchange', Fit);
  Fit();

  function ToggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(() => {});
  }
  const button = document.getElementById('fullscreen');
  // A click does not leave the focus on the button: Space and Enter belong
  // to the program. Reached with the keyboard, the button keeps it.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', (event) => { ToggleFullscreen(); if (event.detail > 0) button.blur(); });
  // F11 takes the same way, before the program sees the key.
  window.addEventListener('keydown', (event) => {
    if (event.key !== 'F11') return;
    event.preventDefault();
    event.stopImmediatePropagation();
    ToggleFullscreen();
  }, true);

  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('error-ok').addEventListener('click', (event) => {
    if (event.currentTarget.dataset.reload) location.reload();
    else document.getElementById('error').hidden = true;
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
  let hidden_at = null;  // the ticks stop in a hidden tab, and so does this clock
  rest.pump = setInterval(() => {
    const sdl = Audio();
    if (!sdl) return;
    const now = performance.now();
    if (document.hidden) {
      if (hidden_at === null) hidden_at = now;
      return;
    }
    if (hidden_at !== null && pump_start !== null) pump_start += now - hidden_at;
    hidden_at = null;
    const context = sdl.audioContext;
    if (context.state === 'running') {
      bramsvig.soundRunning = true;
      if (!bramsvig.ended) document.getElementById('note').style.visibility = 'hidden';
      clearInterval(rest.pump);
      rest.pump = null;
      return;
    }
    if (context.state !== 'suspended') return;
    const node = sdl.audio.scriptProcessorNode;
    const frames = node.bufferSize;
    const scratch = new Float32Array(frames);
    const discard = { numberOfChannels: 1, getChannelData: () => scratch };
    if (pump_start === null) pump_start = now;
    const due = Math.floor((now - pump_start) / 1000 * context.sampleRate / frames);
    for (; pumped < due && Audio(); ++pumped) node.onaudioprocess({ outputBuffer: discard });
  }, 10);
})();

// Resting. After the end nothing of the page runs: the last frame is drawn
// and the sound timer stops (the program has closed its audio). A hidden
// tab is an inactive window, which does not tick (above); the program's loop
// sleeps there altogether, and the sound's clock stops with it, and both go
// on together when the tab shows again, so neither runs ahead.
function RestWithTheProgram() {
  const ended = Module.bramsvigEnded;
  Module.bramsvigEnded = function () {
    if (rest.pump !== null) clearInterval(rest.pump);
    rest.pump = null;
    ended.call(this);
  };
  let suspended = null;
  let loop_paused = false;
  document.addEventListener('visibilitychange', () => {
    if (bramsvig.ended) return;
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (document.hidden) {
      if (Module.calledRun && Module.pauseMainLoop) {
        Module.pauseMainLoop();
        loop_paused = true;
      }
      if (context && context.state === 'running') {
        suspended = context;
        context.suspend().catch(() => {});
      }
      return;
    }
    if (suspended !== null && suspended === context) context.resume();
    suspended = null;
    if (loop_paused) Module.resumeMainLoop();
    loop_paused = false;
  });
}
RestWithTheProgram();

// The keyboard belongs to the program, except while one of the page's own
// controls has the focus: the program hands it the focus when Tab goes round
// its panel, and then Space and Enter press the page's control, not the
// program's. Tab from there goes back to the program, which gives the focus
// to its first control (Shift+Tab: its last).
function ShareTheKeyboard() {
  const button = document.getElementById('fullscreen');
  Module.bramsvigTabOut = () => {
    button.focus();
    return document.activeElement === button;
  };
  for (const type of ['keydown', 'keypress', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (document.activeElement !== button) return;
      if (event.key !== 'Tab') {
        event.stopImmediatePropagation();
      } else if (type === 'keydown') {
        event.preventDefault();
        button.blur();
      }
    }, true);
  }
}
ShareTheKeyboard();
