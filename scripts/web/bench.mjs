// The web edition's figures in Debian's Chromium headless as a phone (412x915 CSS pixels at
// 2.625): bytes fetched before home (as the network sent them), the time to the
// first frame and to home, the time a book takes to open (its view shown to its title's
// narration starting, the package fetched between), the frame times while book 1 plays and the
// whole site's size. Prints one line per figure, "name: value unit", as the other benchmarks.
// Usage: node bench.mjs URL SITE_DIR
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';

const [url, site] = process.argv.slice(2);
if (!url || !site) {
  console.error('usage: node bench.mjs URL SITE_DIR');
  process.exit(1);
}
const BOOK_SECONDS = Number(process.env.BENCH_WEB_BOOK_SECONDS || 240);
const HOME_TIMEOUT_MS = 120000;

const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });
const context = await browser.newContext({
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
// The page's own frames, at the display's refresh: a frame the program holds up is a long one.
await page.addInitScript(() => {
  window.pbFrames = [];
  const tick = (t) => {
    window.pbFrames.push(t);
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
});

const at = {};  // wall-clock milliseconds of the moments that matter
let sent = 0;
const waiters = [];
function mark(name) {
  if (at[name] === undefined) at[name] = Date.now();
  waiters.splice(0).forEach((w) => w());
}
function until(name, ms) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), ms);
    const look = () => {
      if (at[name] !== undefined) {
        clearTimeout(timer);
        resolve(true);
      } else {
        waiters.push(look);
      }
    };
    look();
  });
}
page.on('console', (msg) => {
  let e;
  try {
    e = JSON.parse(msg.text());
  } catch {
    return;
  }
  if (e.kind === 'view' && e.name === 'home') mark(at.book ? 'bookOver' : 'home');
  if (e.kind === 'view' && e.name === 'book1') mark('book');
  if (e.kind === 'content' && e.op === 'ready' && e.package === 'book1') mark('package');
  if (e.kind === 'sound' && e.op === 'play' && at.book && /sounds\/book1\/(.*\/)?0\.mp3$/.test(e.file || '')) {
    mark('title');
  }
});
page.on('requestfinished', async (request) => {
  if (at.home !== undefined) return;
  const sizes = await request.sizes().catch(() => null);
  if (sizes) sent += sizes.responseBodySize + sizes.responseHeadersSize;
});

const started = Date.now();
await page.goto(`${url}?arg=--log&arg=/dev/stdout&script=harness/bench.script`, { waitUntil: 'load' });
const ok = (await until('home', HOME_TIMEOUT_MS)) && (await until('book', 60000)) &&
  (await until('title', 60000));
if (ok) await until('bookOver', BOOK_SECONDS * 1000);
const firstFrame = await page.evaluate(() => {
  const m = performance.getEntriesByName('pb-first-frame')[0];
  return m ? m.startTime : null;
});
const frames = await page.evaluate(([from, to]) => {
  const origin = performance.timeOrigin;
  const times = window.pbFrames.filter((t) => t + origin >= from && t + origin <= to);
  const gaps = [];
  for (let i = 1; i < times.length; ++i) gaps.push(times[i] - times[i - 1]);
  return gaps;
}, [at.title || 0, at.bookOver || Date.now()]);
await browser.close();

function figure(name, value, unit) {
  if (value === null || value === undefined || Number.isNaN(value)) {
    console.log(`web_${name}: none ${unit}`);
  } else {
    console.log(`web_${name}: ${Math.round(value * 10) / 10} ${unit}`);
  }
}
const sorted = frames.slice().sort((a, b) => a - b);
const pick = (q) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : null);
figure('bytes_before_home', sent, 'bytes');
figure('first_frame', firstFrame, 'ms');
figure('home', at.home - started, 'ms');
figure('book_open', at.title - at.book, 'ms');
figure('book_package', at.package ? at.package - at.book : null, 'ms');
figure('book1_frame_median', pick(0.5), 'ms');
figure('book1_frame_p95', pick(0.95), 'ms');
figure('book1_frame_max', sorted.length ? sorted[sorted.length - 1] : null, 'ms');
figure('book1_frames', sorted.length, 'frames');
figure('site_bytes', Number(execSync(`du -sb --exclude=harness "${site}"`).toString().split(/\s/)[0]), 'bytes');
if (!ok) {
  console.error('bench-web: home or book 1 was not reached');
  process.exit(1);
}
