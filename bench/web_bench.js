#!/usr/bin/env node
// Weight and speed of the web build, measured in Debian's headless Chromium
// against the site served on 127.0.0.1 by tools/web/serve.py, the server of
// `tools/web.sh serve` (a benchmark, not a test):
//   - bytes on the wire for a first visit, everything the server sent
//     (the page, the program, and what the service worker then keeps),
//     with the build's precompressed files, against the plain files;
//   - time from navigation to the first whole frame, against an empty SDL2
//     page built with the same Emscripten and SDL2 (web_empty_sdl.c, built
//     here into build-web/bench-floor), visits taken in turn, medians of 5;
//     beside it the CPU time of the page's main thread until then, from a
//     trace of each visit (on a busy machine the steadier figure);
//   - CPU of the whole browser (every process) over 8 s of the main phase,
//     against bench/web_floor.html drawing a 514 x 600 region 50 times a
//     second; the ratio comes from one run.
// Needs build-web/site and build-web/deps (tools/web.sh) and tests/web's
// node modules (npm ci --prefix tests/web). Usage: node bench/web_bench.js
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { Host } = require('../tests/web/lib/static_host');
const { Launch, OpenPage } = require('../tests/web/lib/browser');

const kRoot = path.resolve(__dirname, '..');
const kWebBuild = process.env.BRAMSVIG_WEB_BUILD || path.join(kRoot, 'build-web');
const kSite = process.env.BRAMSVIG_WEB_SITE || path.join(kWebBuild, 'site');
const kSeconds = 8;
const kVisits = 5;
const kQuietMs = 1500;  // the wait before the first look at a page's first frame
const kClockTicks = 100;  // USER_HZ: /proc's CPU times are in 1/100 s
const Sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

// The empty SDL2 page, built with the packaged Emscripten against the SDL2
// that tools/web.sh built, when its source is newer than the build.
function EmptySdlPage() {
  const out = path.join(kWebBuild, 'bench-floor');
  const source = path.join(__dirname, 'web_empty_sdl.c');
  const js = path.join(out, 'web_empty_sdl.js');
  fs.mkdirSync(out, { recursive: true });
  if (!fs.existsSync(js) || fs.statSync(js).mtimeMs < fs.statSync(source).mtimeMs) {
    const prefix = path.join(kWebBuild, 'deps/prefix');
    execFileSync('emcc', ['-O3', source, `-I${prefix}/include/SDL2`, `-L${prefix}/lib`, '-lSDL2',
                          '-sENVIRONMENT=web', '-o', js],
                 { stdio: 'inherit', env: { ...process.env, EMCC_SKIP_SANITY_CHECK: '1', NODE_PATH: '/usr/share/nodejs' } });
  }
  fs.copyFileSync(path.join(__dirname, 'web_empty_sdl.html'), path.join(out, 'index.html'));
  return out;
}

// CPU time of the page's main thread from navigation until first_frame ms
// after it (the page's clock starts at navigation), from a trace: the tasks
// begun by then, whole.
function MainThreadCpu(trace, url, first_frame) {
  const events = JSON.parse(trace.toString()).traceEvents;
  const start = events.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === url);
  if (!start) return NaN;
  const end = start.ts + first_frame * 1000;
  const cpu = events.filter((e) => e.name === 'RunTask' && e.ph === 'X' && e.pid === start.pid && e.tid === start.tid &&
                                   e.ts >= start.ts && e.ts <= end)
    .reduce((sum, e) => sum + (e.tdur || 0), 0);
  return cpu / 1000;
}

// Navigation to the first whole frame, in a fresh context (no cache, no
// service worker): what a first visit waits, and the main thread's CPU.
// The page is left alone until its first frame is long past: polling it
// from the start (waitForFunction) puts Playwright's own script, 10-15 ms of
// the main thread, into whichever page is still loading when the load event
// lets the wait begin, which is a slower page's way to its first frame and
// not the faster one's.
async function FirstFrame(browser, url) {
  const { page, errors, close } = await OpenPage(browser, { width: 800, height: 640 });
  await browser.startTracing(page, { categories: ['disabled-by-default-devtools.timeline', 'blink.user_timing'] });
  await page.goto(url);
  await Sleep(kQuietMs);
  let at = await page.evaluate(() => bramsvig.firstFrameAt);
  if (at === null) {
    await page.waitForFunction(() => bramsvig.firstFrameAt !== null, null, { timeout: 60000, polling: 10 });
    at = await page.evaluate(() => bramsvig.firstFrameAt);
  }
  const cpu = MainThreadCpu(await browser.stopTracing(), url, at);
  if (errors.length) console.log('console errors:', errors);
  await close();
  return { at, cpu };
}

const Median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const Sum = (answers) => answers.reduce((sum, answer) => sum + answer.bytes, 0);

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
  const site = await Host(kSite);
  const empty_sdl = await Host(EmptySdlPage());
  const floor_site = await Host(__dirname);
  const browser = await Launch();
  const profile = Profile();
  try {
    // Weight: everything a first visit asks for, until the service worker
    // has kept the site.
    {
      site.sent.length = 0;
      const { page, errors, close } = await OpenPage(browser, { width: 800, height: 640 });
      await page.goto(site.url + '?seed=7');
      await page.waitForFunction(() => bramsvig.firstFrameAt !== null, null, { timeout: 60000, polling: 10 });
      if (fs.existsSync(path.join(kSite, 'service-worker.js'))) {
        while (!await page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated')) {
          await Sleep(100);
        }
      }
      await Sleep(500);  // the last log lines
      const sent = [...site.sent];
      const plain = sent.filter((a) => a.status === 200).reduce((sum, a) => {
        const file = path.join(kSite, a.path.split('?')[0].replace(/\/$/, '/index.html'));
        return sum + fs.statSync(file).size;
      }, 0);
      console.log(`first visit: ${Sum(sent)} bytes on the wire (${plain} as plain files), ${sent.length} answers:` +
                  ` ${sent.map((a) => `${a.path} ${a.status} ${a.encoding} ${a.bytes}`).join(', ')}`);
      if (errors.length) console.log('console errors:', errors);
      await close();
    }

    // First frame against the empty SDL2 page, visits in turn.
    const program = [];
    const empty = [];
    for (let visit = 0; visit < kVisits; ++visit) {
      program.push(await FirstFrame(browser, site.url + '?seed=7'));
      empty.push(await FirstFrame(browser, empty_sdl.url));
    }
    const ms = (values) => values.map((t) => t.toFixed(0)).join(', ');
    for (const [what, key] of [['navigation to first whole frame', 'at'], ['main thread CPU until then', 'cpu']]) {
      const mine = program.map((visit) => visit[key]);
      const floor = empty.map((visit) => visit[key]);
      console.log(`${what}: ${Median(mine).toFixed(0)} ms median (${ms(mine)}),` +
                  ` empty SDL2 page ${Median(floor).toFixed(0)} ms (${ms(floor)}),` +
                  ` ratio ${(Median(mine) / Median(floor)).toFixed(2)}`);
    }

    // CPU over the main phase against the floor page, in the same browser.
    const main_phase = await CpuOver(browser, profile, site.url + '?seed=7', () => bramsvig.ticks >= 480);
    const floor = await CpuOver(browser, profile, floor_site.url + 'web_floor.html', () => bramsvig.ticks >= 50);
    console.log(`CPU over ${kSeconds} s: page ${main_phase.cpu.toFixed(2)} s (${main_phase.ticksPerSecond.toFixed(1)} ticks/s),` +
                ` floor ${floor.cpu.toFixed(2)} s (${floor.ticksPerSecond.toFixed(1)} draws/s),` +
                ` ratio ${(main_phase.cpu / floor.cpu).toFixed(2)}`);
  } finally {
    await browser.close();
    await site.close();
    await empty_sdl.close();
    await floor_site.close();
  }
}

Main().catch((error) => { console.error(error); process.exit(1); });
