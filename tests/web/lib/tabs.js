// One small face over a page of either browser, so that a test is written
// once and run in both: Chromium through playwright-core, Firefox through
// puppeteer-core. Their calls differ only in where a waited function's
// argument goes.
'use strict';
const { Launch, OpenPage } = require('./browser');
const { LaunchFirefox, OpenFirefoxPage } = require('./firefox');

const kPolling = 20;

function Face(name, opened, wait_for, before_scripts) {
  const { page, errors, close } = opened;
  return {
    name, page, errors, close,
    // Runs fn in each new document before the page's own scripts.
    beforeScripts: (fn) => before_scripts(fn),
    pause: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
    goto: (url) => page.goto(url),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    waitFor: (fn, arg, timeout = 120000) => wait_for(fn, arg, timeout),
    screenshot: async (clip) => Buffer.from(await page.screenshot({ clip })),
    click: (x, y) => page.mouse.click(x, y),
    press: (key) => page.keyboard.press(key),
  };
}

const kBrowsers = {
  chromium: {
    launch: Launch,
    open: async (browser, viewport) => {
      const opened = await OpenPage(browser, viewport);
      return Face('chromium', opened,
                  (fn, arg, timeout) => opened.page.waitForFunction(fn, arg, { timeout, polling: kPolling }),
                  (fn) => opened.page.addInitScript(fn));
    },
  },
  firefox: {
    launch: LaunchFirefox,
    open: async (browser, viewport) => {
      const opened = await OpenFirefoxPage(browser, viewport);
      return Face('firefox', opened,
                  (fn, arg, timeout) => opened.page.waitForFunction(fn, { timeout, polling: kPolling }, arg),
                  (fn) => opened.page.evaluateOnNewDocument(fn));
    },
  },
};

module.exports = { kBrowsers };
