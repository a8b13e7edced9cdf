// Starts Debian's Firefox ESR headless, driven by puppeteer-core over
// WebDriver BiDi (no browser download), with a fresh profile, and opens
// pages the way lib/browser.js does for Chromium.
'use strict';
const puppeteer = require('puppeteer-core');

async function LaunchFirefox() {
  return puppeteer.launch({ browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
                            headless: true });
}

// A page of its own (a fresh browser context) whose console errors and
// uncaught exceptions land in errors.
async function OpenFirefoxPage(browser, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  return { page, errors, close: () => context.close() };
}

module.exports = { LaunchFirefox, OpenFirefoxPage };
