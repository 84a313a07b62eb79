// Takes the README's picture of the page in headless Chromium: a still with the setup picture open.
// Usage: node screenshot.js PAGE_URL OUT.png
'use strict';

const puppeteer = require('puppeteer-core');

(async () => {
  const [address, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({
    executablePath: process.env.CALYX_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 960, height: 540, deviceScaleFactor: 1 });
    await page.goto(`${address}?seed=7&frame=80#setup`);
    await page.waitForFunction(() => document.body.dataset.state === 'still', { timeout: 30000 });
    await page.screenshot({ path: out });
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error(`screenshot: ${e.message}`);
  process.exit(1);
});
