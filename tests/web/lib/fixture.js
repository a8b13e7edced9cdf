// What every browser test file shares: where the site and the scene runner
// are, the seed, the window's parts, and the runner's frames to compare with.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { ReadBmp } = require('./images');

const kRoot = path.resolve(__dirname, '../../..');
const kSite = process.env.BRAMSVIG_WEB_SITE || path.join(kRoot, 'build-web/site');
const kRunner = process.env.BRAMSVIG_SCENE || path.join(kRoot, 'build/bramsvig-scene');
const kSeed = 7;
// The window's parts, in window pixels.
const kArea = { x: 286, y: 0, width: 514, height: 600 };
const kSlider = { x: 5, y: 25, width: 276, height: 31 };
const kIntroOver = 480;  // ticks: the logo has come to rest and the slider is live

function RunnerFrame(seed, tick) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bramsvig-web-')), `frame-${tick}.bmp`);
  execFileSync(kRunner, ['--seed', String(seed), '--ticks', String(tick), '--frame', `${tick}:${file}`],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  return ReadBmp(file);
}

module.exports = { kRoot, kSite, kRunner, kSeed, kArea, kSlider, kIntroOver, RunnerFrame };
