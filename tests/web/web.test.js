// End-to-end tests of the web build in Debian's headless Chromium: the page
// is served on 127.0.0.1 and driven as a person would (clicks and keys); the
// picture is compared with the headless runner's frames pixel for pixel.
// Needs build-web/site (tools/web.sh) and build/bramsvig-scene.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const test = require('node:test');
const assert = require('node:assert');
const { Serve } = require('./lib/site');
const { Launch, OpenPage } = require('./lib/browser');
const { ReadPng, Crop, Differences } = require('./lib/images');
const { kRoot, kSite, kSeed, kArea, kSlider, kIntroOver, RunnerFrame } = require('./lib/fixture');

let site;
let browser;
test.before(async () => {
  site = await Serve(kSite);
  browser = await Launch();
});
test.after(async () => {
  await browser?.close();
  await site?.close();
});

// The page at scale 1: the viewport leaves the picture its 800 x 600 pixels
// (the bar below it is 40 pixels high).
async function Open(query) {
  const opened = await OpenPage(browser, { width: 800, height: 640 });
  await opened.page.goto(site.url + query);
  const box = await opened.page.locator('#canvas').boundingBox();
  assert.deepStrictEqual(box, { x: 0, y: 0, width: 800, height: 600 }, 'the picture is not at scale 1');
  return opened;
}

async function WaitForTick(page, tick) {
  await page.waitForFunction((t) => bramsvig.ticks >= t, tick, { timeout: 120000, polling: 20 });
}

// What the window shows in the rectangle, after the browser has composed
// the latest frame.
async function Shot(page, rect) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const png = await page.screenshot({ clip: { x: 0, y: 0, width: 800, height: 600 } });
  return Crop(ReadPng(png), rect.x, rect.y, rect.width, rect.height);
}

// The captions are drawn at build time in the web build and by the program
// itself on the desktop, with the same fonts: the panel's text is the
// desktop program's, pixel for pixel. docs/panel.png is that program's panel
// (tests/e2e/panel.sh); these parts of it hold text only, no control whose
// look changes with the focus or the position.
test('the panel\'s captions are the desktop program\'s', async () => {
  const desktop = ReadPng(fs.readFileSync(path.join(kRoot, 'docs/panel.png')));
  const { page, errors, close } = await Open(`?seed=${kSeed}&hold=1`);
  await WaitForTick(page, 1);
  for (const part of [{ x: 0, y: 0, width: 286, height: 24 }, { x: 0, y: 58, width: 286, height: 507 }]) {
    const diff = Differences(await Shot(page, part), Crop(desktop, part.x, part.y, part.width, part.height));
    assert.strictEqual(diff.count, 0, `${diff.count} pixels of the panel from y ${part.y} differ, the first at ${diff.first}`);
  }
  assert.deepStrictEqual(errors, []);
  await close();
});

test('the drawing area at a held tick is the runner\'s frame for the same seed and tick', async (t) => {
  for (const tick of [40, 500]) {  // the logo falling; the cook after the intro
    await t.test(`tick ${tick}`, async () => {
      const { page, errors, close } = await Open(`?seed=${kSeed}&hold=${tick}`);
      await WaitForTick(page, tick);
      const shown = await Shot(page, kArea);
      assert.strictEqual(await page.evaluate(() => bramsvig.ticks), tick, 'the page ran past the held tick');
      const diff = Differences(shown, RunnerFrame(kSeed, tick));
      assert.strictEqual(diff.count, 0, `${diff.count} pixels differ, the first at ${diff.first}`);
      assert.deepStrictEqual(errors, []);
      await close();
    });
  }
});

test('the slider stays grey and still during the intro, then moves with a click and the arrow keys', async () => {
  const { page, errors, close } = await Open(`?seed=${kSeed}`);
  const click_right_of_thumb = () => page.mouse.click(kSlider.x + 250, kSlider.y + 15);
  await WaitForTick(page, 20);
  const intro = await Shot(page, kSlider);
  await click_right_of_thumb();
  await page.keyboard.press('ArrowRight');
  await WaitForTick(page, 40);
  assert.strictEqual(Differences(await Shot(page, kSlider), intro).count, 0, 'the slider changed during the intro');

  await WaitForTick(page, kIntroOver);
  const live = await Shot(page, kSlider);
  assert.notStrictEqual(Differences(live, intro).count, 0, 'the slider still looks disabled after the intro');
  await click_right_of_thumb();
  const clicked = await Shot(page, kSlider);
  assert.notStrictEqual(Differences(clicked, live).count, 0, 'a click beside the thumb did not move it');
  await page.keyboard.press('ArrowLeft');
  const keyed = await Shot(page, kSlider);
  assert.notStrictEqual(Differences(keyed, clicked).count, 0, 'the arrow key did not move the thumb');
  assert.deepStrictEqual(errors, []);
  await close();
});

test('Enter right after the start ends the program and the page says so', async () => {
  const { page, errors, close } = await Open(`?seed=${kSeed}`);
  await WaitForTick(page, 1);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => bramsvig.ended, null, { timeout: 10000 });
  assert.ok(await page.locator('#ended').isVisible(), 'the end message is not shown');
  assert.ok(await page.locator('#again').isVisible(), 'there is no way to start again');
  const ticks = await page.evaluate(() => bramsvig.ticks);
  await page.waitForTimeout(300);
  assert.strictEqual(await page.evaluate(() => bramsvig.ticks), ticks, 'the loop ticks on after the end');
  await page.locator('#again').click();
  await page.waitForFunction(() => !bramsvig.ended && bramsvig.ticks > 0, null, { timeout: 10000 });
  assert.deepStrictEqual(errors, []);
  await close();
});

test('a hidden tab does not tick, and ticks again when shown', async () => {
  const { page, errors, close } = await Open(`?seed=${kSeed}`);
  await WaitForTick(page, 5);
  const SetHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await SetHidden(true);
  const hidden_at = await page.evaluate(() => bramsvig.ticks);
  await page.waitForTimeout(400);
  assert.strictEqual(await page.evaluate(() => bramsvig.ticks), hidden_at, 'a hidden tab ticked');
  await SetHidden(false);
  await WaitForTick(page, hidden_at + 5);
  assert.deepStrictEqual(errors, []);
  await close();
});
