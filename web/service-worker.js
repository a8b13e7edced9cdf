// Bramsvig's service worker: keeps one whole build of the site for playing
// offline, and changes to a new build only as a whole.
//
// The build writes the line below: a version named by a hash of every other
// file of the site, and each file's SRI hash. A new build is therefore a new
// worker with a cache of its own, filled at install with the browser checking
// every file against its hash, so a cache never holds a file of another
// build (an old bramsvig.js with a new bramsvig.wasm). The old worker serves
// its own whole build until the page hands over (load.js asks a waiting
// worker to take over when a page starts), and the new one then removes the
// old cache.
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

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const file = BuildFile(event.request.url);
  if (!file) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const kept = await cache.match(file.name);
    if (kept) return kept;
    const response = await Fetch(file);
    if (response.ok) await cache.put(file.name, response.clone());
    return response;
  }));
});
