// Loading the program: the download of bramsvig.wasm starts as soon as the
// page exists rather than after bramsvig.js has run, and so does its
// compilation, as it streams in (it needs nothing of bramsvig.js); the
// program gets the compiled module through Module.instantiateWasm.
// Meanwhile the picture area shows how much has arrived. Once the program
// runs, the service worker is registered, so the next visit works offline;
// a new build waiting in it takes over here, before this page starts
// anything of its own. Loaded after page.js (which makes Module) and before
// bramsvig.js.
'use strict';

(function () {
  const kWasm = 'bramsvig.wasm';
  const kWasmBytes = 0 /* build: size of bramsvig.wasm */;
  const loading = document.getElementById('loading');
  const bar = document.getElementById('loading-bar');
  const download = fetch(kWasm, { credentials: 'same-origin' });

  function Show(fraction) {
    const percent = Math.min(100, Math.round(fraction * 100));
    bar.style.width = percent + '%';
    bar.parentElement.setAttribute('aria-valuenow', String(percent));
  }

  // The same response, its body counted as it arrives (decoded, so it is
  // measured against the plain size the build wrote above).
  function Counted(response) {
    if (!response.ok || !response.body || !kWasmBytes) return response;
    const reader = response.body.getReader();
    let received = 0;
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        received += value.byteLength;
        Show(received / kWasmBytes);
        controller.enqueue(value);
      },
      cancel(reason) { return reader.cancel(reason); },
    });
    return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
  }

  // As the program's own loader does: streamed when the host names the
  // type, read whole when it does not. A failure waits for the program,
  // which ends the program's way (abort, which tells the page through
  // Module.onAbort).
  async function Compile() {
    const response = Counted(await download);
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
    made.then(({ instance, module }) => receive(instance, module), (reason) => {
      loading.hidden = true;
      console.warn('failed to asynchronously prepare wasm: ' + reason);
      if (typeof abort === 'function') abort(reason);
    });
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

  // Chromium gives up a hand-over that a fetch of this page's own (the wasm,
  // the script) meets on its way, and the new build then waits on: it is
  // asked again until it has taken over.
  function HandOver(worker) {
    if (worker.state !== 'installed') return;
    worker.postMessage('take-over');
    setTimeout(HandOver, 250, worker);
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration || !registration.waiting || !navigator.serviceWorker.controller) return;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      HandOver(registration.waiting);
    }).catch(() => {});
  }
})();
