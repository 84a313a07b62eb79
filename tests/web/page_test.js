// The web page in a real Chromium (Debian's, headless), against the page's own server: stills equal
// the renderer's frames, saver mode ends on activity, the setup picture, the speed's errors, failures.
// Usage: node --test page_test.js (CALYX_WEB_PAGE: the page's folder; CALYX_RENDER: calyx-render).
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const pageFolder = process.env.CALYX_WEB_PAGE ?? path.join(root, 'build-web', 'page');
const render = process.env.CALYX_RENDER ?? path.join(root, 'build', 'calyx-render');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'calyx-web-'));

let server;
let origin;
let browser;

// The page's server, as make run-web starts it, on a free port.
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', pageFolder],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    const timer = setTimeout(() => reject(new Error('the page server did not start in 10 s')), 10000);
    server.stdout.on('data', (data) => {
      const match = /port (\d+)/.exec(String(data));
      if (match) {
        clearTimeout(timer);
        resolve(`http://127.0.0.1:${match[1]}`);
      }
    });
    server.on('exit', (code) => reject(new Error(`the page server ended with ${code}`)));
  });
}

async function openPage(address, { width = 1024, height = 768, scale = 1, beforeLoad } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  if (beforeLoad) await beforeLoad(page);
  await page.goto(`${origin}${address}`);
  return page;
}

function state(page) {
  return page.evaluate(() => document.body.dataset.state);
}

async function waitForState(page, states, timeout = 30000) {
  await page.waitForFunction((s) => s.includes(document.body.dataset.state), { timeout, polling: 50 }, states);
  return state(page);
}

function lineText(page, id) {
  return page.evaluate((i) => {
    const line = document.getElementById(i);
    return line.hidden ? null : line.textContent;
  }, id);
}

async function canvasPng(page, file) {
  const url = await page.evaluate(() => document.getElementById('scene').toDataURL('image/png'));
  fs.writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// Pixels that differ between two pictures (ImageMagick), or the reason they cannot be compared.
function differingPixels(a, b) {
  try {
    execFileSync('compare', ['-metric', 'AE', a, b, 'null:'], { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (e) {
    const out = String(e.stderr).trim();
    const pixels = Number(out.split(/\s/)[0]);
    if (Number.isFinite(pixels)) return pixels;
    throw new Error(`compare ${a} ${b}: ${out}`);
  }
}

function renderFrame(width, height, seed, frames) {
  const file = path.join(work, `render-${width}x${height}-${seed}-${frames}.png`);
  execFileSync(render, ['--size', `${width}x${height}`, '--seed', String(seed), '--frames', String(frames), '--out', file]);
  return file;
}

before(async () => {
  origin = await startServer();
  browser = await puppeteer.launch({
    executablePath: process.env.CALYX_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  fs.rmSync(work, { recursive: true, force: true });
});

describe('stills', () => {
  for (const [width, height] of [[1024, 768], [1920, 1080]]) {
    it(`seed 1, frame 60 at ${width} x ${height} equals the renderer's`, async () => {
      const page = await openPage('/?seed=1&frame=60', { width, height });
      assert.equal(await waitForState(page, ['still', 'failed']), 'still', await lineText(page, 'failure'));
      const shot = path.join(work, `page-${width}x${height}.png`);
      await canvasPng(page, shot);
      assert.equal(differingPixels(shot, renderFrame(width, height, 1, 60)), 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  // Outside the aspects monitors have (4:3 to 21:9) the scene takes the nearest one, centred.
  const screens = [
    ['a portrait phone', 390, 844, 3, [0, 827, 1170, 877]],
    ['a landscape phone', 844, 390, 3, [0, 0, 2532, 1170]],
    ['a screen wider than 21:9', 1280, 400, 1, [173, 0, 933, 400]],
  ];
  for (const [name, width, height, scale, [left, top, sceneWidth, sceneHeight]] of screens) {
    it(`on ${name} the still equals the renderer's at the size laid out, centred`, async () => {
      const page = await openPage('/?seed=1&frame=5', { width, height, scale });
      assert.equal(await waitForState(page, ['still', 'failed']), 'still', await lineText(page, 'failure'));
      const placed = await page.evaluate((s) => {
        const canvas = document.getElementById('scene');
        const box = canvas.getBoundingClientRect();
        return [Math.round(box.left * s), Math.round(box.top * s), canvas.width, canvas.height];
      }, scale);
      assert.deepEqual(placed, [left, top, sceneWidth, sceneHeight]);
      const shot = path.join(work, `page-${width}x${height}@${scale}.png`);
      await canvasPng(page, shot);
      assert.equal(differingPixels(shot, renderFrame(sceneWidth, sceneHeight, 1, 5)), 0);
      await page.close();
    });
  }

  it('a new window size lays the scene out afresh at that size', async () => {
    const page = await openPage('/?seed=1&frame=60', { width: 1024, height: 768 });
    await waitForState(page, ['still']);
    await page.evaluate(() => { document.body.dataset.state = 'resizing'; });
    await page.setViewport({ width: 800, height: 600 });
    await waitForState(page, ['still']);
    const shot = path.join(work, 'page-resized.png');
    await canvasPng(page, shot);
    assert.equal(differingPixels(shot, renderFrame(800, 600, 1, 60)), 0);
    await page.close();
  });

  it('draws at device pixels', async () => {
    const page = await openPage('/?seed=3&frame=5', { width: 640, height: 480, scale: 2 });
    await waitForState(page, ['still']);
    const shot = path.join(work, 'page-scale2.png');
    await canvasPng(page, shot);
    assert.equal(differingPixels(shot, renderFrame(1280, 960, 3, 5)), 0);
    await page.close();
  });

  it('the preview is the display settings\' picture at 153 x 113', async () => {
    const page = await openPage('/?preview');
    assert.equal(await waitForState(page, ['preview', 'failed']), 'preview');
    const shot = path.join(work, 'page-preview.png');
    await canvasPng(page, shot);
    const decoded = path.join(work, 'I0.ppm');
    execFileSync('djpeg', ['-outfile', decoded, path.join(root, 'resources', 'jpeg', 'I0.jpg')]);
    assert.equal(execFileSync('identify', ['-format', '%wx%h', shot]).toString(), '153x113');
    assert.equal(differingPixels(shot, decoded), 0);
    await page.close();
  });
});

describe('the running page', () => {
  it('frames keep the speed\'s interval, and none come while the tab is hidden', async () => {
    const page = await openPage('/?priority=80', { width: 640, height: 480 });  // 99 ms
    await waitForState(page, ['running']);
    const counted = await page.evaluate(async () => {
      const context = document.getElementById('scene').getContext('2d');
      let puts = 0;
      const original = context.putImageData.bind(context);
      const times = [];
      context.putImageData = (...a) => {
        if (times.length === 0 || performance.now() - times[times.length - 1] > 20) times.push(performance.now());
        puts++;
        return original(...a);
      };
      await new Promise((r) => setTimeout(r, 1500));
      const visible = times.length;
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      puts = 0;
      await new Promise((r) => setTimeout(r, 600));
      const shown = times.slice(0, visible);
      return { visible, hiddenPuts: puts, meanGap: (shown[shown.length - 1] - shown[0]) / (shown.length - 1) };
    });
    assert.ok(counted.visible >= 10 && counted.visible <= 16, `${counted.visible} frames in 1.5 s at 99 ms`);
    // Each frame is due a whole interval after the last was due, so late ones do not push the rest;
    // a late first one on a busy machine shortens the mean a little, frames twice due halve it.
    assert.ok(counted.meanGap >= 90 && counted.meanGap <= 110, `frames ${counted.meanGap} ms apart on average`);
    assert.equal(counted.hiddenPuts, 0);
    await page.close();
  });

  it('no request leaves the page\'s own origin', async () => {
    const requests = [];
    const page = await openPage('/#setup', {
      beforeLoad: async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (request) => {
          requests.push(request.url());
          if (request.url().startsWith(origin)) request.continue();
          else request.abort();
        });
      },
    });
    await waitForState(page, ['running']);
    await new Promise((r) => setTimeout(r, 500));
    assert.ok(requests.length >= 5, requests.join(' '));
    assert.deepEqual(requests.filter((u) => !u.startsWith(`${origin}/`)), []);
    await page.close();
  });
});

describe('saver mode', () => {
  // Moves in one task, so that no reset tick falls between them.
  const moves = (page, count) => page.evaluate((n) => {
    for (let i = 0; i < n; i++) {
      window.dispatchEvent(new PointerEvent('pointermove', { clientX: 200 + i, clientY: 200 + i }));
    }
  }, count);

  async function saving(page) {
    await waitForState(page, ['running']);
    await page.mouse.click(300, 300);
    await waitForState(page, ['saving']);
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('scene')).cursor), 'none');
    await new Promise((r) => setTimeout(r, 300));  // the layout of the new size and its moves settle
  }

  const endings = [
    ['fifteen quick moves', (page) => moves(page, 15)],
    ['a move into the edge band', (page) => page.mouse.move(0, 300)],
    ['a key', (page) => page.keyboard.press('a')],
  ];
  for (const [name, act] of endings) {
    it(`${name} end it at the next tick; the scene goes on`, async () => {
      const page = await openPage('/');
      await saving(page);
      await act(page);
      assert.equal(await waitForState(page, ['running'], 2000), 'running');
      await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
      assert.equal(await page.evaluate(() => document.body.classList.contains('saving')), false);
      await page.close();
    });
  }

  it('fewer moves, or moves spread over seconds, do not end it', async () => {
    const page = await openPage('/');
    await saving(page);
    await moves(page, 14);
    await new Promise((r) => setTimeout(r, 1100));
    await moves(page, 14);
    await new Promise((r) => setTimeout(r, 600));
    assert.equal(await state(page), 'saving');
    await page.keyboard.press('Shift');  // types no character
    await new Promise((r) => setTimeout(r, 400));
    assert.equal(await state(page), 'saving');
    await page.close();
  });
});

// The table every front end's suite runs (tests/e2e/scenarios.tsv, whose head says what each field,
// look and input is); the page has no boxes, so it leaves out the rows that show one.
describe('the scenarios every front end shows', () => {
  const table = fs.readFileSync(path.join(root, 'tests', 'e2e', 'scenarios.tsv'), 'utf8');
  const rows = table.split('\n').filter((line) => line.trim() && !line.startsWith('#')).map((line) => line.split('\t'));
  const keys = { Return: 'Enter', Escape: 'Escape', shift: 'Shift' };

  const topColours = (page) => page.evaluate(() => {
    const canvas = document.getElementById('scene');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, 40);
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return colours.size;
  });
  async function look(page, wanted, seconds, what) {
    const end = Date.now() + seconds * 1000;
    while (!wanted(await topColours(page))) {
      if (Date.now() > end) assert.fail(`no ${what} within ${seconds} s`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }

  for (const [name, mode, settings, screen, input, ends] of rows) {
    if (screen.startsWith('box ')) continue;
    it(name, async () => {
      assert.equal(mode, '/s');
      const stored = {};
      if (settings !== '-') {
        const [, value, kind, data] = /^([^=]+)=(text|dword):(.*)$/.exec(settings);
        stored[value] = kind === 'text' ? data : Number(data);
      }
      const page = await openPage('/', {
        beforeLoad: (p) => p.evaluateOnNewDocument((values) => {
          localStorage.setItem('\\Software\\Durnex\\Corvane Oriel Calyx', values);
        }, JSON.stringify(stored)),
      });
      await waitForState(page, ['running']);
      await page.mouse.click(300, 300);
      await waitForState(page, ['saving']);
      if (screen === 'scene') await look(page, (n) => n > 1, 60, 'frame');
      else await look(page, (n) => n === 1, 20, 'canvas in one colour');
      const [verb, ...rest] = input.split(' ');
      if (verb === 'key') {
        await page.keyboard.press(keys[rest[0]] ?? rest[0]);
      } else if (verb === 'moves') {
        for (let i = 0; i < Number(rest[0]); i++) await page.mouse.move(300 + 7 * (i % 2), 320 + i);
      } else {
        assert.equal(verb, 'move');
        await page.mouse.move(Number(rest[0]), Number(rest[1]));
      }
      const seconds = ends.split(' ').map(Number);
      if (seconds.length === 2) {
        await new Promise((r) => setTimeout(r, seconds[0] * 1000));
        assert.equal(await state(page), 'saving');
      }
      assert.equal(await waitForState(page, ['running'], seconds.at(-1) * 1000), 'running');
      await page.close();
    });
  }
});

describe('the setup picture', () => {
  async function openSetup() {
    const page = await openPage('/#setup');
    await waitForState(page, ['running']);
    await page.waitForSelector('#setup:not([hidden])', { timeout: 5000 });
    return page;
  }
  const place = (page) => page.evaluate(() => {
    const box = document.getElementById('setup');
    return box.hidden ? null : [box.offsetLeft, box.offsetTop];
  });

  it('opens centred, with its two hot spots as links to the two sites in a new tab', async () => {
    const page = await openSetup();
    assert.deepEqual(await place(page), [Math.floor((1024 - 453) / 2), Math.floor((768 - 275) / 2)]);
    const links = await page.evaluate(() => [...document.querySelectorAll('#setup a')].map((a) => ({
      href: a.href, target: a.target, rel: a.rel, box: [a.offsetLeft, a.offsetTop, a.offsetWidth, a.offsetHeight],
    })));
    assert.deepEqual(links, [
      { href: 'http://www.durnex.example/', target: '_blank', rel: 'noopener', box: [166, 46, 134, 35] },
      { href: 'http://www.corvane.example/', target: '_blank', rel: 'noopener', box: [215, 78, 68, 24] },
    ]);
    await page.close();
  });

  it('a press outside the hot spots drags it by each step; the close box closes it', async () => {
    const page = await openSetup();
    const [left, top] = await place(page);
    await page.mouse.move(left + 80, top + 80);
    await page.mouse.down();
    for (const [dx, dy] of [[20, 15], [40, 30]]) {
      await page.mouse.move(left + 80 + dx, top + 80 + dy);
      assert.deepEqual(await place(page), [left + dx, top + dy]);
    }
    await page.mouse.up();
    await page.mouse.move(left + 120, top + 120);
    assert.deepEqual(await place(page), [left + 40, top + 30]);
    await page.mouse.click(left + 40 + 291 + 31, top + 30 + 98 + 11);
    await page.waitForSelector('#setup[hidden]', { timeout: 2000 });
    assert.equal(await page.evaluate(() => location.hash), '');
    assert.equal(await state(page), 'running');
    await page.close();
  });
});

describe('settings and failures', () => {
  const cases = [
    ['a bad ?priority= shows its error and keeps the stored speed', '/?priority=fast', null,
      "priority=: 'fast' is not a valid integer value."],
    ['a bad stored Priority shows its error and uses the default', '/', '"quick"',
      "The stored Priority 'quick' is not a valid integer value; 50 is used."],
    ['a stored Priority of another kind is named as of the wrong type', '/?priority=60', 'true',
      "Invalid data type for 'Priority'; 50 is used."],
    ['settings that are not JSON are reported, not thrown away silently', '/', null,
      /cannot be read/, 'not json'],
  ];
  for (const [name, address, storedValue, expected, rawSettings] of cases) {
    it(name, async () => {
      const page = await openPage(address, {
        beforeLoad: (p) => p.evaluateOnNewDocument((value, raw) => {
          const key = '\\Software\\Durnex\\Corvane Oriel Calyx';
          if (raw !== undefined) localStorage.setItem(key, raw);
          else if (value !== null) localStorage.setItem(key, `{"Priority": ${value}}`);
        }, storedValue, rawSettings),
      });
      assert.equal(await waitForState(page, ['running', 'failed']), 'running');
      const line = await lineText(page, 'problem');
      if (expected instanceof RegExp) assert.match(line ?? '', expected);
      else assert.equal(line, expected);
      await page.close();
    });
  }

  it('a good stored Priority and ?priority= show nothing', async () => {
    const page = await openPage('/?priority=70', {
      beforeLoad: (p) => p.evaluateOnNewDocument(() => {
        localStorage.setItem('\\Software\\Durnex\\Corvane Oriel Calyx', '{"Priority": "40"}');
      }),
    });
    await waitForState(page, ['running']);
    assert.equal(await lineText(page, 'problem'), null);
    await page.close();
  });

  const failures = [
    ['a browser without WebAssembly', (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
      'This browser cannot run WebAssembly, which the saver needs.'],
    ['a missing font', (p) => block(p, 'DejaVuSans.ttf'), /^DejaVuSans\.ttf cannot be loaded/],
    ['a missing script', (p) => block(p, 'calyx.js'), 'calyx.js cannot be loaded.'],
    ['a missing WebAssembly file', (p) => block(p, 'calyx.wasm'), /^The saver stopped/],
    ['a still without its numbers', null, 'A still needs ?seed=S&frame=N, each a whole number.', '/?seed=x&frame=2'],
  ];
  async function block(page, name) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith(`/${name}`)) request.respond({ status: 404, body: 'not here' });
      else request.continue();
    });
  }
  for (const [name, prepare, expected, address] of failures) {
    it(`${name} gives one clear line, not a blank canvas`, async () => {
      const page = await openPage(address ?? '/', { beforeLoad: prepare ?? undefined });
      assert.equal(await waitForState(page, ['failed', 'running'], 15000), 'failed');
      const line = await lineText(page, 'failure');
      if (expected instanceof RegExp) assert.match(line, expected);
      else assert.equal(line, expected);
      assert.equal(await page.evaluate(() => document.getElementById('scene').hidden), true);
      await page.close();
    });
  }
});
