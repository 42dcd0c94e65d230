// Opens the web edition in Debian's Chromium headless as a phone would (touch, 412x915 CSS
// pixels at a ratio of 2.625) and as a 4:3 tablet, follows the program's log (the same JSON
// lines as the desktop's --log, read from the console) and checks: home is reached, sounds
// play, nothing fails on the page, the canvas has the screen's device pixels, the settings
// record written on the first start is read back from IndexedDB after a reload, and a turn of
// the phone refits the picture. Takes screenshots and prints the figures: bytes fetched before
// home, time to the first frame and to home.
// Usage: node drive.mjs URL OUT_DIR; exits non-zero when a check fails.
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [url, outDir] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node drive.mjs URL OUT_DIR');
  process.exit(1);
}
fs.mkdirSync(outDir, { recursive: true });
const HOME_TIMEOUT_MS = 120000;
const RECORDS = '/records/moonfolio/picturebooks';

const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox refuses to start as root; a normal user keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });

const failures = [];
function check(ok, what) {
  console.log(`web test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

// One page and what its program logs; `homes` counts the starts that reached home.
async function openDevice(name, device) {
  const context = await browser.newContext({ ...device, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const run = { name, page, context, log: [], console: [], homes: 0, bytes: 0, homeWaiters: [] };
  page.on('console', (msg) => {
    const text = msg.text();
    run.console.push(`[${msg.type()}] ${text}`);
    if (!text.startsWith('{')) return;
    let entry;
    try {
      entry = JSON.parse(text);
    } catch {
      return;  // not one of the log's lines
    }
    run.log.push(entry);
    if (entry.kind === 'view' && entry.name === 'home') {
      run.homes += 1;
      run.homeWaiters.splice(0).forEach((resolve) => resolve());
    }
  });
  page.on('pageerror', (e) => run.console.push(`[pageerror] ${e.message}`));
  page.on('requestfinished', async (request) => {
    if (run.homes > 0) return;
    const sizes = await request.sizes().catch(() => null);
    if (sizes) run.bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  return run;
}

// Resolves with the milliseconds until home, or null when it was not reached in time.
function waitForHome(run, startedAt) {
  return new Promise((resolve) => {
    const timer = setTimeout(() => resolve(null), HOME_TIMEOUT_MS);
    run.homeWaiters.push(() => {
      clearTimeout(timer);
      resolve(Date.now() - startedAt);
    });
  });
}

async function start(run, reload = false) {
  const startedAt = Date.now();
  const home = waitForHome(run, startedAt);
  if (reload) await run.page.reload({ waitUntil: 'load' });
  else await run.page.goto(`${url}?arg=--log&arg=/dev/stdout`, { waitUntil: 'load' });
  return { startedAt, home: await home };
}

async function shot(run, name) {
  await run.page.screenshot({ path: path.join(outDir, `${name}.png`) });
}

// The canvas has the screen's device pixels (a fraction either way), so text is drawn as
// sharp as the screen shows it.
async function checkCanvas(run, width, height, ratio, what) {
  const size = await run.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height];
  });
  const ok = Math.abs(size[0] - width * ratio) < 1 && Math.abs(size[1] - height * ratio) < 1;
  check(ok, `${run.name}: ${what} (${size[0]}x${size[1]} for ${width}x${height} at ${ratio})`);
}

// The settings record's text as the program's file system holds it (the IndexedDB copy is
// read into it before the program starts).
function recordsText(run) {
  return run.page.evaluate((folder) => {
    const fs = window.Module && window.Module.FS;
    if (!fs) return '';
    try {
      return fs.readdir(folder).filter((n) => n !== '.' && n !== '..')
        .map((n) => fs.readFile(`${folder}/${n}`, { encoding: 'utf8' })).join('\n');
    } catch {
      return '';
    }
  }, RECORDS);
}

function finish(run) {
  fs.writeFileSync(path.join(outDir, `${run.name}-console.txt`), run.console.join('\n') + '\n');
  fs.writeFileSync(path.join(outDir, `${run.name}-log.jsonl`), run.log.map((l) => JSON.stringify(l)).join('\n') + '\n');
  const errors = run.console.filter((l) => l.startsWith('[pageerror]') || l.startsWith('[error]'));
  check(errors.length === 0, `${run.name}: no error on the page${errors.length ? ` (${errors[0]})` : ''}`);
  check(run.log.some((e) => e.kind === 'sound' && e.op === 'play'), `${run.name}: sounds are played`);
}

// The phone, portrait: the first start, its figures, then a reload and a turn.
const phone = await openDevice('phone', { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 });
const first = await start(phone);
check(first.home !== null, 'phone: home is reached');
const firstFrame = await phone.page.evaluate(() => {
  const m = performance.getEntriesByName('pb-first-frame')[0];
  return m ? Math.round(m.startTime) : null;
});
const firstPaint = await phone.page.evaluate(() => {
  const p = performance.getEntriesByName('first-contentful-paint')[0];
  return p ? Math.round(p.startTime) : null;
});
console.log(`web: loading ring shown: ${firstPaint} ms`);
console.log(`web: first frame: ${firstFrame} ms`);
console.log(`web: home: ${first.home} ms`);
console.log(`web: bytes before home: ${phone.bytes}`);
if (first.home !== null) {
  // The first start's introduction (the shelf scrolling, then the record noting it was seen).
  await phone.page.waitForTimeout(6000);
  await shot(phone, 'phone-home');
  await checkCanvas(phone, 412, 915, 2.625, 'the canvas has the device pixels of the screen');
  check(/"firstTime"\s*:\s*false/.test(await recordsText(phone)), 'phone: the first start is noted in the settings record');

  const again = await start(phone, true);
  check(again.home !== null, 'phone: home is reached again after a reload');
  check(/"firstTime"\s*:\s*false/.test(await recordsText(phone)),
    'phone: the settings record is read back from IndexedDB after the reload');
  await phone.page.waitForTimeout(2000);
  await shot(phone, 'phone-home-again');

  // The offline worker has kept every file the reload fetched through it.
  await phone.context.setOffline(true);
  const offline = await start(phone, true);
  check(offline.home !== null, 'phone: home is reached again with the network off');
  check(await phone.page.evaluate(() => navigator.serviceWorker.controller !== null),
    'phone: the offline worker served that start');
  await phone.context.setOffline(false);

  await phone.page.setViewportSize({ width: 915, height: 412 });
  await phone.page.waitForTimeout(3000);
  await shot(phone, 'phone-landscape');
  await checkCanvas(phone, 915, 412, 2.625, 'a turn refits the canvas to the screen');
}
finish(phone);

// A 4:3 tablet, landscape.
const tablet = await openDevice('tablet', { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 });
const tabletStart = await start(tablet);
check(tabletStart.home !== null, 'tablet: home is reached');
if (tabletStart.home !== null) {
  await tablet.page.waitForTimeout(6000);
  await shot(tablet, 'tablet-home');
  await checkCanvas(tablet, 1024, 768, 2, 'the canvas has the device pixels of the screen');

  // The system's back (a step back in the history) is the back key: once on home it asks to
  // press again, the second time it leaves the application, to the page before it.
  const exitedAfterBack = new Promise((resolve) => {
    tablet.page.on('console', (msg) => {
      if (/^picturebook: exit 0$/.test(msg.text())) resolve(true);
    });
    setTimeout(() => resolve(false), 20000);
  });
  await tablet.page.keyboard.press('Shift');  // the user's first touch of the page
  await tablet.page.goBack({ waitUntil: 'commit' });
  await tablet.page.waitForTimeout(800);
  check(tablet.page.url().startsWith(url), 'tablet: the first back keeps the application open');
  await tablet.page.goBack({ waitUntil: 'commit' });
  check(await exitedAfterBack, 'tablet: the second back on home ends the program');
  await tablet.page.waitForTimeout(1500);
  check(!tablet.page.url().startsWith(url), `tablet: and leaves the page (now at ${tablet.page.url()})`);
}
finish(tablet);

// The harness: the same timed script language and log lines as the desktops', given by the
// page's address; the program's exit status is the run's verdict.
const harness = await openDevice('harness', { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 });
const exited = new Promise((resolve) => {
  const timer = setTimeout(() => resolve(null), HOME_TIMEOUT_MS);
  harness.page.on('console', (msg) => {
    const m = /^picturebook: exit (\d+)$/.exec(msg.text());
    if (m) {
      clearTimeout(timer);
      resolve(Number(m[1]));
    }
  });
});
await harness.page.goto(`${url}?arg=--log&arg=/dev/stdout&script=harness/smoke.script`, { waitUntil: 'load' });
const status = await exited;
check(status === 0, `harness: the smoke script runs through (exit status ${status})`);
check(harness.log.some((e) => e.kind === 'view' && e.name === 'book1'), 'harness: book 1 opens by a tap');
for (const line of [0, 1]) {
  const played = harness.log.some((e) => e.kind === 'sound' && e.op === 'play' &&
    new RegExp(`^content/sounds/book1/(.*/)?${line}\\.mp3$`).test(e.file || ''));
  check(played, `harness: narration line ${line} of book 1 starts`);
}
const picture = await harness.page.evaluate(() => {
  try {
    return Array.from(window.Module.FS.readFile('/shots/book1.png'));
  } catch {
    return null;
  }
});
check(picture !== null, 'harness: the script\'s screenshot is written');
if (picture) fs.writeFileSync(path.join(outDir, 'harness-book1.png'), Buffer.from(picture));
finish(harness);

await browser.close();
if (failures.length) {
  console.error(`web test: ${failures.length} check(s) failed`);
  process.exit(1);
}
