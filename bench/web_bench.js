#!/usr/bin/env node
// Weight and speed of the web build, measured in Debian's headless Chromium
// against the site served on 127.0.0.1 (a benchmark, not a test):
//   - bytes sent for a first visit, plain and as gzip would send them;
//   - time from navigation to the first whole frame (median of 5 visits);
//   - CPU of the whole browser (every process) over 8 s of the main phase,
//     against bench/web_floor.html drawing a 514 x 600 region 50 times a
//     second; the ratio comes from one run.
// Needs build-web/site (tools/web.sh) and tests/web's node modules
// (npm ci --prefix tests/web). Usage: node bench/web_bench.js
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { Serve } = require('../tests/web/lib/site');
const { Launch, OpenPage } = require('../tests/web/lib/browser');

const kRoot = path.resolve(__dirname, '..');
const kSite = process.env.BRAMSVIG_WEB_SITE || path.join(kRoot, 'build-web/site');
const kSeconds = 8;
const kClockTicks = 100;  // USER_HZ: /proc's CPU times are in 1/100 s

// CPU seconds used so far by every process of this browser: the ones whose
// command line names its private profile folder.
function BrowserCpu(profile) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profile)) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch { /* the process ended meanwhile */ }
  }
  return ticks / kClockTicks;
}

// The profile folder of the browser this script started (its child process).
function Profile() {
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const parent = Number(fs.readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ')[1]);
      const match = /--user-data-dir=([^\0]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1'));
      if (parent === process.pid && match) return match[1];
    } catch { /* the process ended meanwhile */ }
  }
  throw new Error('cannot find the browser started for this run');
}

async function CpuOver(browser, profile, url, ready) {
  const { page, close } = await OpenPage(browser, { width: 800, height: 640 });
  await page.goto(url);
  await page.waitForFunction(ready, null, { timeout: 120000, polling: 100 });
  const ticks_before = await page.evaluate(() => bramsvig.ticks);
  const before = BrowserCpu(profile);
  await page.waitForTimeout(kSeconds * 1000);
  const cpu = BrowserCpu(profile) - before;
  const ticks = (await page.evaluate(() => bramsvig.ticks)) - ticks_before;
  await close();
  return { cpu, ticksPerSecond: ticks / kSeconds };
}

async function Main() {
  const site = await Serve(kSite);
  const floor_site = await Serve(__dirname);
  const browser = await Launch();
  const profile = Profile();
  try {
    // Weight and first frame.
    const firsts = [];
    for (let visit = 0; visit < 5; ++visit) {
      site.sent.length = 0;
      const { page, errors, close } = await OpenPage(browser, { width: 800, height: 640 });
      await page.goto(site.url + '?seed=7');
      await page.waitForFunction(() => bramsvig.firstFrameAt !== null, null, { timeout: 60000, polling: 10 });
      firsts.push(await page.evaluate(() => bramsvig.firstFrameAt));
      if (visit === 0) {
        const plain = site.sent.reduce((sum, file) => sum + file.bytes, 0);
        // What a host compressing with gzip (level 9) would send.
        const gzip = site.sent.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(file.file), { level: 9 }).length, 0);
        console.log(`first visit: ${plain} bytes plain, ${gzip} bytes gzip (${site.sent.map((f) => f.path).join(' ')})`);
      }
      if (errors.length) console.log('console errors:', errors);
      await close();
    }
    firsts.sort((a, b) => a - b);
    console.log(`navigation to first whole frame: ${firsts[2].toFixed(0)} ms median (${firsts.map((t) => t.toFixed(0)).join(', ')})`);

    // CPU over the main phase against the floor page, in the same browser.
    const program = await CpuOver(browser, profile, site.url + '?seed=7', () => bramsvig.ticks >= 480);
    const floor = await CpuOver(browser, profile, floor_site.url + 'web_floor.html', () => bramsvig.ticks >= 50);
    console.log(`CPU over ${kSeconds} s: page ${program.cpu.toFixed(2)} s (${program.ticksPerSecond.toFixed(1)} ticks/s),` +
                ` floor ${floor.cpu.toFixed(2)} s (${floor.ticksPerSecond.toFixed(1)} draws/s),` +
                ` ratio ${(program.cpu / floor.cpu).toFixed(2)}`);
  } finally {
    await browser.close();
    await site.close();
    await floor_site.close();
  }
}

Main().catch((error) => { console.error(error); process.exit(1); });
