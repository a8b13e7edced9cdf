// The web build as an installable app in Debian's headless Chromium: served
// by tools/web/serve.py (the server of `tools/web.sh serve`), compressed
// where the browser accepts it, installable from its manifest, playable
// offline after one visit, and changed to a new build only as a whole.
// Needs build-web/site (tools/web.sh).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { execFileSync } = require('node:child_process');
const { Host } = require('./lib/static_host');
const { Launch, OpenPage } = require('./lib/browser');
const { LaunchFirefox, OpenFirefoxPage } = require('./lib/firefox');

const kRoot = path.resolve(__dirname, '../..');
const kSite = process.env.BRAMSVIG_WEB_SITE || path.join(kRoot, 'build-web/site');
const kFinish = path.join(kRoot, 'tools/web/finish_site.py');
const kViewport = { width: 800, height: 640 };

let browser;
test.before(async () => { browser = await Launch(); });
test.after(async () => { await browser?.close(); });

function Get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

const Hash = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// A copy of the site's plain files (no compressed ones) in a new folder.
function CopySite(from) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bramsvig-site-'));
  for (const name of fs.readdirSync(from)) {
    if (!/\.(br|gz)$/.test(name)) fs.copyFileSync(path.join(from, name), path.join(folder, name));
  }
  return folder;
}

async function WaitForTicks(page, ticks) {
  await page.waitForFunction((t) => bramsvig.ticks >= t, ticks, { timeout: 120000, polling: 20 });
}

// Polls an async predicate in the page (waitForFunction would take its
// promise for a true value).
async function Until(page, predicate, what) {
  for (const end = Date.now() + 120000; !(await page.evaluate(predicate));) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function WaitForWorker(page) {
  await Until(page, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
              'the service worker');
}

// A first visit: the program runs and the service worker is in.
async function FirstVisit(page, url) {
  await page.goto(url);
  await WaitForTicks(page, 5);
  await WaitForWorker(page);
}

// The visit after a new build is published: still the old build, and the
// new one installs and waits.
async function VisitThatInstalls(page) {
  await page.reload();
  await WaitForTicks(page, 5);
  await Until(page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting, 'the new build\'s worker');
}

test('the server sends each file compressed as the browser accepts, with its type and cache rules', async () => {
  const host = await Host(kSite);
  try {
    const cases = [
      { file: 'bramsvig.wasm', accept: 'gzip, deflate, br', encoding: 'br', type: 'application/wasm' },
      { file: 'bramsvig.js', accept: 'gzip', encoding: 'gzip', type: 'text/javascript; charset=utf-8' },
      { file: 'bramsvig.js', accept: 'br;q=0, gzip;q=0.5', encoding: 'gzip', type: 'text/javascript; charset=utf-8' },
      { file: 'index.html', accept: undefined, encoding: undefined, type: 'text/html; charset=utf-8' },
      { file: 'manifest.webmanifest', accept: 'br', encoding: 'br', type: 'application/manifest+json' },
    ];
    const decode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, undefined: (body) => body };
    for (const c of cases) {
      const answer = await Get(host.url + c.file, c.accept ? { 'Accept-Encoding': c.accept } : {});
      const label = `${c.file} for ${c.accept}`;
      assert.strictEqual(answer.status, 200, label);
      assert.strictEqual(answer.headers['content-encoding'], c.encoding, label);
      assert.strictEqual(answer.headers['content-type'], c.type, label);
      assert.strictEqual(answer.headers.vary, 'Accept-Encoding', label);
      assert.strictEqual(answer.headers['cache-control'], 'no-cache', label);
      assert.ok(decode[c.encoding](answer.body).equals(fs.readFileSync(path.join(kSite, c.file))), `${label}: not the file`);
      const again = await Get(host.url + c.file, { 'Accept-Encoding': c.accept || '', 'If-None-Match': answer.headers.etag });
      assert.strictEqual(again.status, 304, `${label}: a known copy is sent again`);
    }
    for (const address of ['bramsvig.wasm.br', '%2e%2e/etc/passwd', 'nothing.js']) {
      assert.strictEqual((await Get(host.url + address, {})).status, 404, address);
    }
  } finally {
    await host.close();
  }
});

test('every compressed file of the build is its plain file, and a first visit is sent compressed', async () => {
  for (const name of fs.readdirSync(kSite).filter((n) => /\.(br|gz)$/.test(n))) {
    const packed = fs.readFileSync(path.join(kSite, name));
    const plain = name.endsWith('.br') ? zlib.brotliDecompressSync(packed) : zlib.gunzipSync(packed);
    assert.ok(plain.equals(fs.readFileSync(path.join(kSite, name.slice(0, -3)))), `${name} is stale`);
    // gzip -n: no name and no time, so the build is reproducible.
    if (name.endsWith('.gz')) assert.deepStrictEqual([...packed.subarray(3, 8)], [0, 0, 0, 0, 0], `${name} has a name or time`);
  }
  const host = await Host(kSite);
  const { page, errors, close } = await OpenPage(browser, kViewport);
  try {
    await FirstVisit(page, host.url);
    await new Promise((resolve) => setTimeout(resolve, 300));  // the last log lines
    // How small a first visit is, is a figure for bench/web_bench.js; here
    // the program, its files and its script must come compressed, at most
    // a third of what the plain files would send.
    const bytes = host.sent.reduce((sum, answer) => sum + answer.bytes, 0);
    const sent = host.sent.map((a) => `${a.path} ${a.encoding} ${a.bytes}`).join(', ');
    const kProgram = ['bramsvig.wasm', 'bramsvig.data', 'bramsvig-later.data', 'bramsvig.js'];
    for (const name of kProgram)
      assert.ok(host.sent.some((a) => a.path === '/' + name && a.encoding === 'br'), `${name} not sent as brotli: ${sent}`);
    const plain = kProgram.reduce((sum, n) => sum + fs.statSync(path.join(kSite, n)).size, 0);
    assert.ok(bytes * 3 <= plain, `${bytes} bytes against ${plain} plain: ${sent}`);
    assert.deepStrictEqual(errors, []);
  } finally {
    await close();
    await host.close();
  }
});

test('the page is an installable app with the program\'s icon and a Danish manifest', async () => {
  const host = await Host(kSite);
  const { page, errors, close } = await OpenPage(browser, kViewport);
  try {
    await page.goto(host.url);
    await WaitForWorker(page);
    const cdp = await page.context().newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepStrictEqual(manifest.errors, []);
    const data = JSON.parse(manifest.data);
    assert.strictEqual(data.name, 'Bramsvig');
    assert.strictEqual(data.lang, 'da');
    assert.ok(['fullscreen', 'standalone'].includes(data.display));
    assert.deepStrictEqual(data.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    // The test's browser context is a private one, which no browser installs from.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
    const png = (await Get(icon, {})).body;
    assert.ok(png.equals(fs.readFileSync(path.join(kRoot, 'assets/icons/32x32/dk.gryderne.Bramsvig.png'))),
              'the page\'s icon is not the program\'s');
    assert.deepStrictEqual(errors, []);
  } finally {
    await close();
    await host.close();
  }
});

test('after one visit the service worker serves the page offline', async () => {
  const host = await Host(kSite);
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1 });
  try {
    const first = await context.newPage();
    await FirstVisit(first, host.url);
    await first.close();
    await host.close();  // no server at all
    await context.setOffline(true);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    const answer = await page.goto(host.url + '?seed=7');
    assert.ok(answer.fromServiceWorker(), 'the page did not come from the service worker');
    await WaitForTicks(page, 25);
    assert.ok(await page.locator('#loading').isHidden(), 'the loading line stays');
    assert.deepStrictEqual(errors, []);
  } finally {
    await context.close();
    await host.close();
  }
});

// A second build of the same site: every file the page loads differs (the
// wasm by a custom section the program never reads), finished as the build
// finishes one; optionally with a worker that never obeys a hand-over.
function SecondBuild(first, { worker_takes_over = true } = {}) {
  const folder = CopySite(first);
  if (!worker_takes_over) {
    const worker = path.join(folder, 'service-worker.js');
    const text = fs.readFileSync(worker, 'utf8');
    assert.ok(text.includes('self.skipWaiting();'));
    fs.writeFileSync(worker, text.replace('self.skipWaiting();', ';'));
  }
  fs.appendFileSync(path.join(folder, 'index.html'), '<!-- second build -->\n');
  fs.appendFileSync(path.join(folder, 'bramsvig.js'), '\nself.bramsvigBuild = \'second\';  // second build\n');
  const name = Buffer.from('build');
  const payload = Buffer.from('second');
  fs.appendFileSync(path.join(folder, 'bramsvig.wasm'),
                    Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]));
  execFileSync('python3', [kFinish, folder, '--no-compress']);
  return folder;
}

// The folder a host serves, and how a build is put there.
function LiveSite() {
  const live = fs.mkdtempSync(path.join(os.tmpdir(), 'bramsvig-live-'));
  const Publish = (build) => {
    for (const name of fs.readdirSync(live)) fs.rmSync(path.join(live, name));
    for (const name of fs.readdirSync(build)) fs.copyFileSync(path.join(build, name), path.join(live, name));
  };
  return { live, Publish };
}

test('a new build replaces the old one whole, never an old file beside a new one', async () => {
  const first = CopySite(kSite);
  const second = SecondBuild(first);
  const { live, Publish } = LiveSite();
  const kLoaded = ['index.html', 'bramsvig.js', 'bramsvig.wasm'];
  const Build = (folder) => Object.fromEntries(kLoaded.map((n) => [n, Hash(fs.readFileSync(path.join(folder, n)))]));
  const builds = { first: Build(first), second: Build(second) };

  Publish(first);
  const host = await Host(live);
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1 });
  // What each document of the tab loaded, in order: file -> hash of the body.
  const loads = [];
  const Watch = (page) => page.on('response', (response) => {
    const name = new URL(response.url()).pathname.slice(1) || 'index.html';
    if (response.request().resourceType() === 'document') loads.push({});
    if (kLoaded.includes(name) && loads.length) {
      const load = loads[loads.length - 1];
      load[name] = response.body().then(Hash, () => 'unread');
    }
  });
  const Loaded = async (load) => Object.fromEntries(await Promise.all(kLoaded.map(async (n) => [n, await load[n]])));
  try {
    const page = await context.newPage();
    Watch(page);
    await FirstVisit(page, host.url);

    Publish(second);
    // The next visit is still the first build whole; the second installs.
    await VisitThatInstalls(page);
    assert.deepStrictEqual(await Loaded(loads[loads.length - 1]), builds.first, 'the visit after the build mixed builds');

    // The visit after that hands over between pages and shows the second
    // build whole: every page of the tab on the way was one build whole, or
    // the page of the hand-over, which loads nothing of either.
    const before = loads.length;
    await page.reload();
    await page.waitForFunction(
      () => document.lastChild.nodeType === Node.COMMENT_NODE &&
            document.lastChild.data.includes('second build') && bramsvig.ticks >= 5,
      null, { timeout: 20000, polling: 50 }).catch(async (error) => {
      // Which build the tab shows, and where the new worker stands.
      const state = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return JSON.stringify({ last: document.lastChild.textContent, text: document.body.innerText,
                                active: registration?.active?.state, waiting: registration?.waiting?.state });
      }).catch(String);
      throw new Error(`${error.message}: ${state}`);
    });
    for (const load of loads.slice(before, -1)) {
      const loaded = await Loaded(load);
      // The hand-over page: a page of its own and nothing of a build.
      if (kLoaded.every((name) => (name === 'index.html') === (loaded[name] !== undefined))) continue;
      assert.ok([builds.first, builds.second].some((build) => JSON.stringify(build) === JSON.stringify(loaded)),
                `a page on the way to the new build was neither build whole: ${JSON.stringify(loaded)}`);
    }
    assert.deepStrictEqual(await Loaded(loads[loads.length - 1]), builds.second, 'the new build came mixed');
    const caches = await page.evaluate(() => caches.keys());
    assert.strictEqual(caches.length, 1, `old caches stay: ${caches}`);

    // And offline it is still the second build.
    await host.close();
    await context.setOffline(true);
    await page.reload();
    await WaitForTicks(page, 5);
    assert.deepStrictEqual(await Loaded(loads[loads.length - 1]), builds.second, 'offline came another build');
  } finally {
    await context.close();
    await host.close();
    for (const folder of [first, second, live]) fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('a new build that never takes over leaves the old one playing, not a page that waits', async () => {
  const first = CopySite(kSite);
  const second = SecondBuild(first, { worker_takes_over: false });
  const { live, Publish } = LiveSite();
  Publish(first);
  const host = await Host(live);
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await FirstVisit(page, host.url);
    Publish(second);
    await VisitThatInstalls(page);
    // The hand-over page asks twice, then the first build plays again.
    const pages = [];
    page.on('response', (response) => {
      if (response.request().resourceType() === 'document') pages.push(response.text().catch(() => 'unread'));
    });
    await page.reload();
    await page.waitForFunction(() => typeof bramsvig === 'object' && bramsvig.ticks >= 5, null, { timeout: 30000, polling: 50 });
    const shown = (await Promise.all(pages)).map((text) => (text.includes('Bramsvig er opdateret') ? 'hand-over' :
                                                            text.includes('second build') ? 'second' : 'first'));
    assert.deepStrictEqual(shown, ['hand-over', 'hand-over', 'first']);
  } finally {
    await context.close();
    await host.close();
    for (const folder of [first, second, live]) fs.rmSync(folder, { recursive: true, force: true });
  }
});

test('the sound waits for the first click, then plays through the page\'s worklet', async () => {
  const host = await Host(kSite);
  const { page, errors, close } = await OpenPage(browser, kViewport);
  const warnings = [];
  page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
  try {
    await page.goto(host.url + '?seed=7');
    await WaitForTicks(page, 10);
    assert.strictEqual(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await page.mouse.click(600, 300);
    await page.waitForFunction(() => bramsvig.soundRunning, null, { timeout: 20000 });
    // The mixer's blocks as the worklet asks for them; the logo's bounces
    // and the cook's voices are in them before long.
    const heard = await page.evaluate(() => new Promise((done) => {
      const node = Module.SDL2.audio.scriptProcessorNode;
      const fill = node.onaudioprocess;
      node.onaudioprocess = (event) => {
        fill(event);
        if (event.outputBuffer.getChannelData(0).some((sample) => sample !== 0)) done(!(node instanceof ScriptProcessorNode));
      };
      setTimeout(() => done(null), 20000);
    }));
    assert.strictEqual(heard, true, heard === null ? 'no sound came in 20 s' : 'the sound went through a ScriptProcessorNode');
    assert.deepStrictEqual(warnings.filter((text) => /ScriptProcessorNode/.test(text)), []);
    assert.deepStrictEqual(errors, []);
  } finally {
    await close();
    await host.close();
  }
});

// Firefox's workers go their own way through the same steps; what the page
// is shows in it (BiDi gives no response bodies): the second build's page
// ends with a comment and its script names it.
test('in Firefox too, a new build replaces the old one whole, and the page plays without a server', async () => {
  const first = CopySite(kSite);
  const second = SecondBuild(first);
  const { live, Publish } = LiveSite();
  Publish(first);
  const host = await Host(live);
  const firefox = await LaunchFirefox();
  try {
    const { page, errors } = await OpenFirefoxPage(firefox, kViewport);
    const Shown = () => page.evaluate(() => JSON.stringify({
      page: document.lastChild.nodeType === Node.COMMENT_NODE ? document.lastChild.data.trim() : 'first',
      script: self.bramsvigBuild || 'first' }));
    const Ticks = (ticks) => page.waitForFunction((t) => bramsvig.ticks >= t, { timeout: 120000, polling: 20 }, ticks);
    await page.goto(host.url);
    await Ticks(5);
    await Until(page, async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated',
                'the service worker');

    Publish(second);
    await page.reload();
    await Ticks(5);
    assert.strictEqual(await Shown(), JSON.stringify({ page: 'first', script: 'first' }), 'the visit after the build');
    await Until(page, async () => !!(await navigator.serviceWorker.getRegistration()).waiting, 'the new build\'s worker');
    await page.reload();
    await page.waitForFunction(() => document.lastChild.nodeType === Node.COMMENT_NODE && bramsvig.ticks >= 5,
                               { timeout: 20000, polling: 50 });
    assert.strictEqual(await Shown(), JSON.stringify({ page: 'second build', script: 'second' }), 'the visit that hands over');

    await host.close();  // no server at all
    await page.reload();
    await Ticks(25);
    assert.strictEqual(await Shown(), JSON.stringify({ page: 'second build', script: 'second' }), 'without a server');
    assert.ok(await page.evaluate(() => document.getElementById('loading').hidden), 'the loading line stays');
    assert.deepStrictEqual(errors, []);
  } finally {
    await firefox.close();
    await host.close();
    for (const folder of [first, second, live]) fs.rmSync(folder, { recursive: true, force: true });
  }
});
