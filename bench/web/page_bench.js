// The web page's figures in headless Chromium at 1920 x 1080: a frame (tick and its boxes put on the
// canvas) against one full-frame putImageData, back to back and with the default interval's sleep
// between frames; the running page's CPU (its renderer and the GPU process, less what they use on a
// blank page) and main-thread busy time; what Chromium alone spends showing a canvas frame at that
// pace; the page's size, plain and gzipped.
// Usage: node page_bench.js PAGE_FOLDER [SECONDS] [SUMMARY_FILE]
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require(path.join(__dirname, '..', '..', 'tests', 'web', 'node_modules', 'puppeteer-core'));

const [pageFolder, secondsArgument, summaryFile] = process.argv.slice(2);
const seconds = Number(secondsArgument ?? 20);

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', pageFolder],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const match = /port (\d+)/.exec(String(data));
      if (match) resolve([server, `http://127.0.0.1:${match[1]}`]);
    });
    server.on('exit', (code) => reject(new Error(`the page server ended with ${code}`)));
  });
}

// Chromium's own cost of showing a canvas frame at the saver's default pace: a 1920 x 1080 canvas
// like the page's, of which only a 200 x 200 box changes every 159 ms.
const commitFloorPage = `data:text/html,<body style="margin:0;overflow:hidden"><canvas width="1920" height="1080">
</canvas><script>
const context = document.querySelector('canvas').getContext('2d', { alpha: false, desynchronized: true });
const box = new ImageData(200, 200);
let frame = 0;
function tick() {
  box.data.fill(++frame & 255);
  context.putImageData(box, 100, 100);
  setTimeout(tick, 159);
}
tick();
</script>`;

// Mean milliseconds of a frame and of a full-frame put, measured in the page on the still's canvas.
function measureFrames(page, frames, sleep) {
  return page.evaluate(async (count, pause) => {
    const m = window.Module;
    const canvas = document.getElementById('scene');
    const context = canvas.getContext('2d');
    const picture = () => new ImageData(new Uint8ClampedArray(m.HEAPU8.buffer, m._calyx_canvas(),
      canvas.width * canvas.height * 4), canvas.width, canvas.height);
    const frame = () => {
      m._calyx_tick();
      const image = picture();
      const n = m._calyx_box_count();
      const boxes = new Int32Array(m.HEAPU8.buffer, m._calyx_boxes(), 4 * n);
      for (let i = 0; i < 4 * n; i += 4) context.putImageData(image, 0, 0, boxes[i], boxes[i + 1], boxes[i + 2], boxes[i + 3]);
    };
    const timed = async (step) => {
      let total = 0;
      for (let i = 0; i < count; i++) {
        if (pause) await new Promise((r) => setTimeout(r, pause));
        const start = performance.now();
        step();
        // The canvas's own work happens when its pixels are read back or composited; reading one
        // pixel makes the puts finish inside the measured time.
        context.getImageData(0, 0, 1, 1);
        total += performance.now() - start;
      }
      return total / count;
    };
    for (let i = 0; i < 20; i++) frame();
    const frameMs = await timed(frame);
    const putMs = await timed(() => context.putImageData(picture(), 0, 0));
    return { frameMs, putMs };
  }, frames, sleep);
}

// Seconds of CPU the processes that work for a page have used, by process id: its renderers and the
// GPU process, which composites the canvas onto the screen.
async function pageProcessesCpu(session) {
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.filter((p) => p.type === 'renderer' || p.type === 'GPU').map((p) => [p.id, p.cpuTime]));
}

// The share of one core those processes used over `seconds`, counting the processes that lived
// throughout.
async function processesShare(session, seconds) {
  const before = await pageProcessesCpu(session);
  const start = performance.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = await pageProcessesCpu(session);
  const wall = (performance.now() - start) / 1000;
  let used = 0;
  for (const [id, cpu] of after) if (before.has(id)) used += cpu - before.get(id);
  return used / wall;
}

async function main() {
  const [server, origin] = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'calyx-web-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CALYX_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  const lines = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
    await page.goto(`${origin}/?seed=1&frame=1`);
    await page.waitForFunction(() => document.body.dataset.state === 'still', { timeout: 30000 });
    const warm = await measureFrames(page, 300, 0);
    const cold = await measureFrames(page, 40, 159);
    console.log(`frame ${warm.frameMs.toFixed(3)} ms back to back, ${cold.frameMs.toFixed(3)} ms with 159 ms sleeps; ` +
      `full-frame putImageData ${warm.putMs.toFixed(3)} ms`);
    lines.push(`web-frame/putImageData 1920x1080 = ${(warm.frameMs / warm.putMs).toFixed(2)}`);
    lines.push(`web-frame-cold/putImageData 1920x1080 = ${(cold.frameMs / cold.putMs).toFixed(2)}`);
    await page.close();

    const running = await browser.newPage();
    await running.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
    await running.goto(`${origin}/`);
    await running.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 30000 });
    await new Promise((r) => setTimeout(r, 2000));
    const browserSession = await browser.target().createCDPSession();
    const before = await running.metrics();
    const withPage = await processesShare(browserSession, seconds);
    const afterwards = await running.metrics();
    const busy = (afterwards.TaskDuration - before.TaskDuration) / (afterwards.Timestamp - before.Timestamp);
    // Some of it the browser spends with no page at all (its own interface's renderer wakes a few
    // times a second): measured on a blank page in the same tab and taken off.
    await running.goto('about:blank');
    await new Promise((r) => setTimeout(r, 2000));
    const idleSeconds = Math.min(seconds, 30);
    const idle = await processesShare(browserSession, idleSeconds);
    const cpu = withPage - idle;
    console.log(`running page: its processes use ${(cpu * 100).toFixed(2)} % of one core (${(withPage * 100).toFixed(2)} % ` +
      `with the page over ${seconds} s, ${(idle * 100).toFixed(2)} % on a blank page over ${idleSeconds} s), the ` +
      `main thread is busy ${(busy * 1000).toFixed(1)} ms a second`);
    lines.push(`web-page-cpu 1920x1080 = ${(cpu * 100).toFixed(2)} % of one core over ${seconds} s`);
    lines.push(`web-page-busy-percent 1920x1080 = ${(busy * 100).toFixed(2)}`);
    await running.goto(commitFloorPage);
    await new Promise((r) => setTimeout(r, 2000));
    const floor = (await processesShare(browserSession, idleSeconds)) - idle;
    console.log(`a canvas of that size showing a 200 x 200 box every 159 ms: ${(floor * 100).toFixed(2)} % of one core`);
    lines.push(`web-commit-floor-cpu 1920x1080 = ${(floor * 100).toFixed(2)} % of one core over ${idleSeconds} s`);
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  let plain = 0;
  let packed = 0;
  for (const name of fs.readdirSync(pageFolder).sort()) {
    const bytes = fs.readFileSync(path.join(pageFolder, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    plain += bytes.length;
    packed += gz;
    console.log(`${name}: ${bytes.length} bytes, ${gz} gzipped`);
  }
  console.log(`the page: ${plain} bytes, ${packed} gzipped`);
  lines.push(`web-page-kib plain = ${(plain / 1024).toFixed(0)}`, `web-page-kib gzip = ${(packed / 1024).toFixed(0)}`);
  for (const line of lines) console.log(line);
  if (summaryFile) fs.appendFileSync(summaryFile, `${lines.join('\n')}\n`);
}

main().catch((e) => {
  console.error(`page_bench: ${e.message}`);
  process.exit(1);
});
