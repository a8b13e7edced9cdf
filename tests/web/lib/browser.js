// Starts Debian's Chromium headless with software GL and a fresh profile,
// driven by playwright-core (no browser download), and collects what the
// pages log as errors.
'use strict';
const { chromium } = require('playwright-core');

const kFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function Launch() {
  // Playwright gives each launch a fresh temporary profile (--user-data-dir).
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                           args: kFlags });
}

// A page whose console errors and uncaught exceptions land in errors.
async function OpenPage(browser, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  return { page, errors, close: () => context.close() };
}

module.exports = { Launch, OpenPage };
