// Loading the program: the downloads of bramsvig.wasm and of bramsvig.data
// (the embedded pictures, clips and fonts) start as soon as the page exists
// (index.html asks for them) rather than after bramsvig.js has run, and the
// wasm compiles as it streams in (it needs nothing of bramsvig.js); the
// program gets the compiled module through Module.instantiateWasm, once its
// files have arrived whole too (Module.bramsvigAssets, which it takes as it starts).
// Meanwhile the picture area shows how much of the files has arrived. Once
// the program runs, the service worker is registered, so the next visit
// works offline (a new build takes over between visits: service-worker.js).
// Loaded after page.js (which makes Module) and before bramsvig.js.
'use strict';

(function () {
  const kWasm = 'bramsvig.wasm';
  const kData = 'bramsvig.data';
  const kDataBytes = 0 /* build: size of bramsvig.data */;
  const kLater = 'bramsvig-later.data';
  const kLaterBytes = 0 /* build: size of bramsvig-later.data */;
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const download = bramsvigDownloads[kWasm];
  const data_download = bramsvigDownloads[kData];

  let shown = 0;
  function Show(fraction) {
    const percent = Math.min(100, Math.round(fraction * 100));
    if (percent === shown) return;
    shown = percent;
    bar.style.width = percent + '%';
    bar.parentElement.setAttribute('aria-valuenow', String(percent));
  }

  // The program's files, most of what there is to fetch, counted as they
  // arrive (decoded where the browser says no total, so against the plain
  // size the build wrote above); anything but that size is a broken file.
  // The program copies them into its memory once.
  data_download.request.addEventListener('progress', (event) => {
    Show(event.loaded / (event.lengthComputable ? event.total : kDataBytes));
  });
  async function Data(name, download, size) {
    const blob = await download.arrived.catch(() => {
      throw `failed to load ${name}`;
    });
    if (blob.size > size) throw `${name} is too long`;
    if (blob.size !== size) throw `${name} is cut short`;
    return { bytes: new Uint8Array(await blob.arrayBuffer()), size: blob.size };
  }
  const joined = Data(kData, data_download, kDataBytes);
  joined.catch(() => {});

  // What comes after the intro is asked for once the first data has come,
  // so that it never shares the line with what the first picture waits
  // for; the program takes it (Module.bramsvigLater) when it is here, and
  // on a slow line holds at the intro's end until then.
  joined.then(() => Data(kLater, BramsvigDownload(kLater), kLaterBytes).then((later) => {
    Module.bramsvigLater = later;
  }, () => ShowFailure('data', kLater)), () => {});

  // As the program's own loader does: streamed when the host names the
  // type, read whole when it does not. A failure waits for the program,
  // which ends the program's way (abort, which tells the page through
  // Module.onAbort).
  async function Compile() {
    const response = await download;
    if (!response.ok) throw `failed to load wasm binary file at '${kWasm}'`;
    if (/^application\/wasm\b/.test(response.headers.get('Content-Type') || '')) {
      return WebAssembly.compileStreaming(response);
    }
    return WebAssembly.compile(await response.arrayBuffer());
  }
  const compiled = Compile();
  compiled.catch(() => {});

  Module.instantiateWasm = (imports, receive) => {
    const made = compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => ({ instance, module })));
    const Fail = (reason) => {
      loading.hidden = true;
      console.warn('failed to asynchronously prepare wasm: ' + reason);
      if (typeof abort === 'function') abort(reason);
    };
    // A broken bramsvig.wasm is said as such even when the data failed too.
    const ready = made.then((made_module) => joined.then((data) => ({ ...made_module, data }), (reason) => {
      ShowFailure('data', kData);
      throw reason;
    }));
    ready.then(({ instance, module, data }) => {
      Module.bramsvigAssets = data;
      receive(instance, module);
    }, Fail);
    return {};
  };

  function RegisterWorker() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
    navigator.serviceWorker.register('service-worker.js').catch(() => {});
  }
  // The program's main has run and its loop is set: the picture is next.
  Module.postRun = [].concat(Module.postRun || [], () => {
    loading.hidden = true;
    // Once the page is quiet, so the worker's install (which finds the
    // files just loaded in the browser's cache) waits for the first frame.
    (window.requestIdleCallback || setTimeout)(RegisterWorker);
  });
})();
