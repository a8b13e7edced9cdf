// End-to-end tests of the web page in both of Debian's browsers, Chromium
// and Firefox ESR (each launched once): the tempo, the held frames, every
// way the page can fail, the sound's invitation, resting after the end and
// in a hidden tab, a phone's width, the keyboard's way round the page, and
// (Chromium's tree) what a screen reader is given.
// Needs build-web/site (tools/web.sh) and build/bramsvig-scene.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Serve } = require('./lib/site');
const { kBrowsers } = require('./lib/tabs');
const { ReadPng, Crop, Differences } = require('./lib/images');
const { kSite, kSeed, kArea, kSlider, kIntroOver, RunnerFrame } = require('./lib/fixture');

const kKitchen = { x: kArea.x + 400, y: 300 };  // nothing of the program's is there to press
const kAfslut = { x: 70, y: 582 };
const kScale1 = { width: 800, height: 640 };

let site;
const browsers = {};
test.before(async () => {
  site = await Serve(kSite);
  await Promise.all(Object.entries(kBrowsers).map(async ([name, kind]) => { browsers[name] = await kind.launch(); }));
});
test.after(async () => {
  await Promise.all(Object.values(browsers).map((browser) => browser.close()));
  await site?.close();
});

async function Open(name, query, viewport = kScale1) {
  const tab = await kBrowsers[name].open(browsers[name], viewport);
  await tab.goto(query.includes('://') ? query : site.url + query);
  return tab;
}

const WaitForTick = (tab, tick) => tab.waitFor((t) => bramsvig.ticks >= t, tick);

// What the window shows in the rectangle, after the browser has composed
// the latest frame.
async function Shot(tab, rect) {
  await tab.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return Crop(ReadPng(await tab.screenshot({ x: 0, y: 0, width: 800, height: 600 })),
              rect.x, rect.y, rect.width, rect.height);
}

test('in Firefox too, the drawing area at a held tick is the runner\'s frame', async (t) => {
  for (const tick of [40, 500]) {  // the logo falling; the cook after the intro
    await t.test(`tick ${tick}`, async () => {
      const tab = await Open('firefox', `?seed=${kSeed}&hold=${tick}`);
      await WaitForTick(tab, tick);
      const shown = await Shot(tab, kArea);
      assert.strictEqual(await tab.evaluate(() => bramsvig.ticks), tick, 'the page ran past the held tick');
      const diff = Differences(shown, RunnerFrame(kSeed, tick));
      assert.strictEqual(diff.count, 0, `${diff.count} pixels differ, the first at ${diff.first}`);
      assert.deepStrictEqual(tab.errors, []);
      await tab.close();
    });
  }
});

// Copies of the site with one program file broken; the other files are links.
function BrokenSites() {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'bramsvig-broken-'));
  const wasm = fs.readFileSync(path.join(kSite, 'bramsvig.wasm'));
  const data = fs.readFileSync(path.join(kSite, 'bramsvig.data'));
  const variants = {
    'no-js': { 'bramsvig.js': null },
    'no-wasm': { 'bramsvig.wasm': null },
    'empty-wasm': { 'bramsvig.wasm': Buffer.alloc(0) },
    'cut-wasm': { 'bramsvig.wasm': wasm.subarray(0, wasm.length >> 1) },
    'no-data': { 'bramsvig.data': null },
    'cut-data': { 'bramsvig.data': data.subarray(0, data.length >> 1) },
    'no-later': { 'bramsvig-later.data': null },
    // A browser from before WebAssembly's exceptions: it validates no try
    // block and compiles no program that has one.
    'old-browser': { 'index.html': fs.readFileSync(path.join(kSite, 'index.html'), 'utf8').replace('<head>', '<head><script>'
      + 'WebAssembly.validate = () => false;'
      + 'WebAssembly.compile = WebAssembly.compileStreaming = () => Promise.reject(new WebAssembly.CompileError("invalid opcode"));'
      + '</script>') },
  };
  for (const [name, changes] of Object.entries(variants)) {
    const folder = path.join(root, name);
    fs.mkdirSync(folder);
    for (const file of fs.readdirSync(kSite)) {
      if (!(file in changes)) fs.symlinkSync(path.join(kSite, file), path.join(folder, file));
      else if (changes[file] !== null) fs.writeFileSync(path.join(folder, file), changes[file]);
    }
  }
  return root;
}

test('every way the page can fail says in Danish on the page what happened and what to do', async (t) => {
  const broken_root = BrokenSites();
  const broken = await Serve(broken_root);
  const cases = [
    { name: 'a seed above 2^64-1', url: () => site.url + '?seed=18446744073709551616', says: /seed=18446744073709551616.*helt tal.*Ret tallet/ },
    { name: 'a seed that is no number', url: () => site.url + '?seed=syv', says: /seed=syv.*helt tal/ },
    { name: 'bramsvig.js missing', url: () => broken.url + 'no-js/', says: /bramsvig\.js kunne ikke hentes.*genindlæs/ },
    { name: 'bramsvig.wasm missing', url: () => broken.url + 'no-wasm/', says: /bramsvig\.wasm mangler.*genindlæs/ },
    { name: 'bramsvig.wasm empty', url: () => broken.url + 'empty-wasm/', says: /bramsvig\.wasm mangler.*genindlæs/ },
    { name: 'bramsvig.wasm cut short', url: () => broken.url + 'cut-wasm/', says: /bramsvig\.wasm mangler.*genindlæs/ },
    { name: 'bramsvig.data missing', url: () => broken.url + 'no-data/', says: /bramsvig\.data mangler.*genindlæs/ },
    { name: 'bramsvig.data cut short', url: () => broken.url + 'cut-data/', says: /bramsvig\.data mangler.*genindlæs/ },
    { name: 'a browser too old for the program', url: () => broken.url + 'old-browser/', says: /for gammel.*nyere udgave/ },
    // The intro may have begun by then.
    { name: 'bramsvig-later.data missing', url: () => broken.url + 'no-later/', says: /bramsvig-later\.data mangler.*efter introen.*genindlæs/,
      started: true },
    // Firefox lets a page opened as a file fetch the program beside it; Chromium does not.
    { name: 'index.html opened as a file', url: () => 'file://' + path.join(kSite, 'index.html'), says: /åbnet direkte som en fil.*webserver/,
      only: 'chromium' },
  ];
  try {
    for (const name of Object.keys(browsers)) {
      for (const failure of cases.filter((c) => !c.only || c.only === name)) {
        await t.test(`${name}: ${failure.name}`, async () => {
          const tab = await Open(name, failure.url());
          await tab.waitFor(() => !document.getElementById('error').hidden, null, 20000);
          const text = await tab.evaluate(() => document.getElementById('error-text').textContent);
          assert.match(text, failure.says);
          assert.doesNotMatch(text, /ASSERTIONS|Aborted/);
          if (!failure.started) assert.strictEqual(await tab.evaluate(() => bramsvig.ticks), 0);
          await tab.close();
        });
      }
    }
  } finally {
    await broken.close();
    fs.rmSync(broken_root, { recursive: true, force: true });
  }
});

test('on a slow line the intro plays while the rest of the program comes, and the kitchen waits for it', async () => {
  const tab = await kBrowsers.chromium.open(browsers.chromium, kScale1);
  let Release;
  const released = new Promise((resolve) => { Release = resolve; });
  let asked = false;
  await tab.page.route('**/bramsvig-later.data', async (route) => {
    asked = true;
    await released;
    await route.continue();
  });
  await tab.goto(site.url + `?seed=${kSeed}&hold=${kIntroOver + 20}`);
  // The whole intro runs without the later file (the logo comes to rest
  // some ticks before kIntroOver), and the loop waits at its end.
  await WaitForTick(tab, kIntroOver - 100);
  let stopped = -1;
  for (let ticks = 0; ticks !== stopped;) {
    stopped = ticks;
    await new Promise((resolve) => setTimeout(resolve, 1000));
    ticks = await tab.evaluate(() => bramsvig.ticks);
  }
  assert.ok(asked, 'the later file was never asked for');
  assert.ok(stopped > kIntroOver - 100 && stopped <= kIntroOver, `the ticks stopped at ${stopped}, not at the intro's end`);
  // Once it comes, the kitchen and the cook are the runner's, pixel for pixel.
  Release();
  await WaitForTick(tab, kIntroOver + 20);
  const diff = Differences(await Shot(tab, kArea), RunnerFrame(kSeed, kIntroOver + 20));
  assert.strictEqual(diff.count, 0, `${diff.count} pixels differ, the first at ${diff.first}`);
  assert.deepStrictEqual(tab.errors, []);
  await tab.close();
});

test('the page says it needs JavaScript when it has none', async () => {
  const context = await browsers.chromium.newContext({ viewport: kScale1, javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(site.url);
  const box = page.locator('#no-script');
  assert.ok(await box.isVisible(), 'no message without JavaScript');
  assert.match(await box.textContent(), /kræver JavaScript.*Slå JavaScript til/);
  await context.close();
});

test('what the note invites starts the sound and does not end the program', async (t) => {
  for (const name of Object.keys(browsers)) {
    await t.test(name, async () => {
      const tab = await Open(name, `?seed=${kSeed}`);
      await WaitForTick(tab, 1);
      const note = await tab.evaluate(() => document.getElementById('note').textContent);
      assert.match(note, /klik på køkkenet.*tryk på L/);
      await tab.press('l');
      // Headless Firefox without a sound server never runs an audio context.
      if (name === 'chromium') await tab.waitFor(() => bramsvig.soundRunning, null, 10000);
      await tab.click(kKitchen.x, kKitchen.y);
      const ticks = await tab.evaluate(() => bramsvig.ticks);
      await WaitForTick(tab, ticks + 10);
      assert.strictEqual(await tab.evaluate(() => bramsvig.ended), false, 'the program ended');
      assert.deepStrictEqual(tab.errors, []);
      await tab.close();
    });
  }
});

// Counts the callbacks of the page's timers and animation frames, and of
// the audio output, from before the page's own scripts run.
function CountCallbacks() {
  window.callbacks = 0;
  const counted = (callback) => (...args) => { ++window.callbacks; return callback(...args); };
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
    const original = window[name];
    window[name] = (callback, ...rest) => original.call(window, counted(callback), ...rest);
  }
  const descriptor = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  Object.defineProperty(ScriptProcessorNode.prototype, 'onaudioprocess', {
    set(callback) { descriptor.set.call(this, callback && counted(callback)); },
    get() { return descriptor.get.call(this); },
  });
}

// Headless Firefox without a sound server never runs an audio context: the
// sound's part of what follows is Chromium's alone.
test('after Afslut nothing of the page runs', async (t) => {
  for (const name of Object.keys(browsers)) {
    await t.test(name, async () => {
      const tab = await kBrowsers[name].open(browsers[name], kScale1);
      await tab.beforeScripts(CountCallbacks);
      await tab.goto(`${site.url}?seed=${kSeed}`);
      await WaitForTick(tab, 1);
      await tab.click(kKitchen.x, kKitchen.y);  // the sound runs too
      if (name === 'chromium') await tab.waitFor(() => bramsvig.soundRunning, null, 10000);
      await tab.press('Enter');
      await tab.waitFor(() => bramsvig.ended, null, 10000);
      await tab.pause(200);  // the last frame is drawn
      const before = await tab.evaluate(() => window.callbacks);
      assert.ok(before > 0, 'no callback was counted while the program ran');
      await tab.pause(1000);
      assert.strictEqual(await tab.evaluate(() => window.callbacks), before, 'callbacks ran after the end');
      assert.deepStrictEqual(tab.errors, []);
      await tab.close();
    });
  }
});

test('a hidden tab suspends the sound with the ticks and resumes both together', async (t) => {
  for (const name of Object.keys(browsers)) {
    await t.test(name, async () => {
      const sound = name === 'chromium';
      const tab = await Open(name, `?seed=${kSeed}`);
      await WaitForTick(tab, 1);
      await tab.click(kKitchen.x, kKitchen.y);
      if (sound) await tab.waitFor(() => bramsvig.soundRunning, null, 10000);
      const SetHidden = (hidden) => tab.evaluate((value) => {
        Object.defineProperty(document, 'hidden', { value, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      const State = () => tab.evaluate(() => ({ ticks: bramsvig.ticks, sound: Module.SDL2.audioContext.state }));
      await SetHidden(true);
      if (sound) await tab.waitFor(() => Module.SDL2.audioContext.state === 'suspended', null, 5000);
      await tab.pause(100);
      const hidden = await State();
      await tab.pause(300);
      assert.deepStrictEqual(await State(), hidden, 'the ticks or the sound went on in a hidden tab');
      await SetHidden(false);
      if (sound) await tab.waitFor(() => Module.SDL2.audioContext.state === 'running', null, 5000);
      await WaitForTick(tab, hidden.ticks + 5);
      assert.deepStrictEqual(tab.errors, []);
      await tab.close();
    });
  }
});

test('on a phone nothing of the page is cut and it never scrolls', async (t) => {
  for (const name of Object.keys(browsers)) {
    for (const viewport of [{ width: 375, height: 667 }, { width: 320, height: 568 }]) {
      await t.test(`${name}: ${viewport.width} x ${viewport.height}`, async () => {
        const tab = await Open(name, `?seed=${kSeed}`, viewport);
        await WaitForTick(tab, 1);
        const layout = await tab.evaluate(() => {
          const page = document.scrollingElement;
          const inside = (id) => {
            const box = document.getElementById(id).getBoundingClientRect();
            return box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight;
          };
          const note = document.getElementById('note');
          return {
            scrolls: page.scrollHeight > innerHeight || page.scrollWidth > innerWidth,
            note: inside('note') && note.scrollWidth <= note.clientWidth && note.scrollHeight <= note.clientHeight,
            button: inside('fullscreen'),
            picture: inside('view'),
          };
        });
        assert.deepStrictEqual(layout, { scrolls: false, note: true, button: true, picture: true });
        await tab.close();
      });
    }
  }
});

// Ticks a second, counted in the page over the given time.
const TicksPerSecond = (tab, seconds) => tab.evaluate((s) => new Promise((done) => {
  const start = performance.now();
  const first = bramsvig.ticks;
  setTimeout(() => done((bramsvig.ticks - first) / ((performance.now() - start) / 1000)), s * 1000);
}), seconds);

// Measured once the browsers have settled after their start (a fresh
// Firefox profile keeps busy for a while), and once both pages have loaded.
test('the page ticks 50 times a second within 1 %, in both browsers at once', async () => {
  const tabs = await Promise.all(Object.keys(browsers).map((name) => Open(name, `?seed=${kSeed}`)));
  await Promise.all(tabs.map((tab) => WaitForTick(tab, 10)));
  const rates = await Promise.all(tabs.map((tab) => TicksPerSecond(tab, 20)));
  await Promise.all(tabs.map((tab) => tab.close()));
  tabs.forEach((tab, i) => assert.ok(Math.abs(rates[i] - 50) <= 0.5, `${tab.name}: ${rates[i].toFixed(2)} ticks a second`));
});

test('Tab goes round the program\'s controls and the full-screen button', async (t) => {
  for (const name of Object.keys(browsers)) {
    await t.test(name, async () => {
      const tab = await Open(name, `?seed=${kSeed}`);
      await WaitForTick(tab, 1);
      const Focused = () => tab.evaluate(() => document.activeElement.id);
      // During the intro Afslut is the program's only tab stop: Tab leaves it.
      await tab.press('Tab');
      await tab.waitFor(() => document.activeElement.id === 'fullscreen', null, 5000);
      // The button's keys are its own: Space gives full screen, not Afslut's click.
      await tab.press(' ');
      await tab.pause(200);
      assert.strictEqual(await tab.evaluate(() => bramsvig.ended), false, 'a key on the button ended the program');
      await tab.evaluate(() => document.fullscreenElement && document.exitFullscreen());
      // Tab goes back to the program's first control, Afslut, where Enter ends it.
      await tab.press('Tab');
      assert.notStrictEqual(await Focused(), 'fullscreen');
      await tab.pause(100);
      await tab.press('Enter');
      await tab.waitFor(() => bramsvig.ended, null, 10000);
      assert.deepStrictEqual(tab.errors, []);
      await tab.close();
    });
  }
});

// The browser's own accessibility tree (not the page's markup), as a screen
// reader gets it: each node with its role, name, description, the live
// region it is, and the text inside it.
async function AccessibilityTree(tab) {
  const session = await tab.page.context().newCDPSession(tab.page);
  const { nodes } = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  const by_id = new Map(nodes.map((node) => [node.nodeId, node]));
  const Text = (node) => (node.role?.value === 'StaticText' ? node.name.value
    : (node.childIds || []).map((id) => by_id.get(id)).filter(Boolean).map(Text).join(''));
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value || '', description: node.description?.value || '',
    live: (node.properties || []).find((p) => p.name === 'live')?.value?.value, text: Text(node),
  }));
}

test('a screen reader gets the picture, the slider\'s value as it changes and the end in words', async () => {
  const tab = await Open('chromium', `?seed=${kSeed}`);
  await WaitForTick(tab, 1);
  let tree = await AccessibilityTree(tab);
  const picture = tree.find((node) => node.role === 'image');
  assert.ok(picture, 'no picture in the tree');
  assert.match(picture.name, /køkken.*/);
  assert.match(picture.name, /Afslut, som afslutter/);
  assert.match(picture.description, /Brams-hastighed: 5 af 10, Upåvirket\. Skyderen kan bruges, når introen er slut\./);
  assert.ok(tree.some((node) => node.role === 'heading' && node.name === 'Bramsvig'), 'no heading');
  assert.ok(tree.some((node) => node.role === 'button' && node.name === 'Fuld skærm'), 'no full-screen button');
  const description = await tab.evaluate(() => document.querySelector('meta[name=description]').content);
  assert.match(description, /Bramsvig/);

  // The slider, once live: a click beside the thumb moves it two steps up.
  await WaitForTick(tab, kIntroOver);
  await tab.click(kSlider.x + 250, kSlider.y + 15);
  await tab.waitFor(() => /7 af 10/.test(document.getElementById('slider-state').textContent), null, 5000);
  tree = await AccessibilityTree(tab);
  assert.match(tree.find((node) => node.role === 'image').description, /^Brams-hastighed: 7 af 10, Amok\.$/);
  assert.ok(tree.some((node) => node.live === 'polite' && /Brams-hastighed: 7 af 10/.test(node.text)),
            'the slider\'s words are in no live region');

  // The end box speaks for itself.
  await tab.click(kAfslut.x, kAfslut.y);
  await tab.waitFor(() => bramsvig.ended, null, 10000);
  tree = await AccessibilityTree(tab);
  assert.ok(tree.some((node) => node.role === 'status' && node.live === 'polite' && /Bramsvig er afsluttet/.test(node.text)),
            'the end box is no live status');
  assert.deepStrictEqual(tab.errors, []);
  await tab.close();

  // So does the error box.
  const refused = await Open('chromium', '?seed=syv');
  await refused.waitFor(() => !document.getElementById('error').hidden, null, 20000);
  tree = await AccessibilityTree(refused);
  assert.ok(tree.some((node) => node.role === 'alert' && node.live === 'assertive' && /seed=syv/.test(node.text)),
            'the error box is no live alert');
  await refused.close();
});
