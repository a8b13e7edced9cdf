// Bramsvig's service worker: keeps one whole build of the site for playing
// offline, and changes to a new build only as a whole.
//
// The build writes the line below: a version named by a hash of every other
// file of the site, and each file's SRI hash. A new build is therefore a new
// worker with a cache of its own, filled at install with the browser checking
// every file against its hash, so a cache never holds a file of another
// build (an old bramsvig.js with a new bramsvig.wasm). The old worker serves
// its own whole build to every page it has begun, and hands over between
// pages: a visit that finds a new build waiting gets a small page of its own
// instead, which loads nothing while the new worker takes over and then
// loads the page anew from it. The new one then removes the old cache.
'use strict';
const kBuild = {"version":"","files":[]} /* build: version and files */;
const kCache = 'bramsvig-' + kBuild.version;
const kScope = new URL(self.registration.scope);
const kFiles = new Map(kBuild.files.map((file) => [file.name, file]));
// Only a browser installing the app asks for the large icons: they are
// stored when first asked for, not sent to every first visit.
const kOnDemand = new Set(['icon-192.png', 'icon-512.png']);

// The file of this build an address names: the page itself for the folder,
// with any query (?seed=N); null for anything else, which goes to the
// network as if there were no worker.
function BuildFile(address) {
  const url = new URL(address);
  if (url.origin !== kScope.origin || !url.pathname.startsWith(kScope.pathname)) return null;
  const name = url.pathname.slice(kScope.pathname.length) || 'index.html';
  return kFiles.get(name) || null;
}

// Always asks the server (a no-cache revalidation is cheap) and lets the
// browser check the hash: a file of another build fails the install.
function Fetch(file) {
  return fetch(new Request(file.name, { integrity: file.integrity, cache: 'no-cache' }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => Promise.all(
    kBuild.files.filter((file) => !kOnDemand.has(file.name)).map(async (file) => {
      const response = await Fetch(file);
      if (!response.ok) throw new Error(`${file.name}: ${response.status}`);
      await cache.put(file.name, response);
    }))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('bramsvig-') && name !== kCache).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// Chromium lets a new worker in only once the old one has nothing to do, and
// a fetch of the old page's own that meets the old worker as it stops for
// that leaves the new one waiting for minutes: so the hand-over is asked of
// a page that fetches nothing (no icon, no script file). It loads itself
// anew as soon as the new build is in (about a second), or after four
// seconds to ask once more. Where two tries in a minute were in vain the
// old build is served as before for that minute; the new one comes when
// the browser lets it in (at the latest once the site's tabs close).
const kTries = new Request(kScope.href + 'hand-over-tries');
const kTriesAMinute = 2;
const kTryAgainAfter = 60000;
const kHandOverPage = `<!doctype html>
<html lang="da"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Bramsvig</title><link rel="icon" href="data:,">
<style>html { height: 100%; background: #000; color: #ddd; font: 15px/1.4 system-ui, sans-serif; }
body { margin: 0; height: 100%; display: flex; align-items: center; justify-content: center; }
p { max-width: 80%; margin: 0; padding: 0.8em 1.2em; background: #c0c0c0; color: #000; border: 2px outset #fff; }</style></head>
<body><p role="status">Bramsvig er opdateret og starter om et øjeblik …</p>
<script>
const again = () => location.reload();
setTimeout(again, 4000);
// Once nothing waits the new build is in (or on its way in, which the visit waits for).
(function Look() {
  navigator.serviceWorker.getRegistration().then((registration) => {
    if (registration && !registration.waiting) again(); else setTimeout(Look, 50);
  }, again);
})();
</script></body></html>
`;

// The answer to a visit while a new build waits: the hand-over page, or
// null while the tries are spent.
async function HandOver(cache, waiting) {
  const kept = await cache.match(kTries);
  const now = Date.now();
  let tries = kept ? await kept.json() : { count: 0, since: now };
  if (now - tries.since > kTryAgainAfter) tries = { count: 0, since: now };
  if (tries.count >= kTriesAMinute) return null;
  await cache.put(kTries, new Response(JSON.stringify({ count: tries.count + 1, since: tries.since })));
  waiting.postMessage('take-over');
  return new Response(kHandOverPage, { headers: { 'Content-Type': 'text/html; charset=utf-8', 'Cache-Control': 'no-store' } });
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = BuildFile(event.request.url);
  if (!file) return;
  const waiting = event.request.mode === 'navigate' ? self.registration.waiting : null;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const handing_over = waiting && await HandOver(cache, waiting);
    if (handing_over) return handing_over;
    const kept = await cache.match(file.name);
    if (kept) return kept;
    const response = await Fetch(file);
    if (response.ok) await cache.put(file.name, response.clone());
    return response;
  }));
});
