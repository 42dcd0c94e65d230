// Opens the web edition in Debian's Chromium headless as a phone would (touch, 412x915 CSS
// pixels at a ratio of 2.625, an Android browser) and as a 4:3 tablet (an iPad's browser),
// follows the program's log (the same JSON lines as the desktop's --log, read from the console)
// and touches the screen as a finger would, at the places the program's own dump gives for
// the controls. Checks, on the phone: the play sign before the first touch and no sound before
// it, home, the device pixels, the safe-area insets of CSS, share and rating through the
// parental gate, Arabic chosen and kept over a reload, book 1 opened with its narration, a
// pause and resume by touch, a turn during the story, offline play; on the tablet: no download
// code, the clipboard share, the App Store link and the back gesture; on both shapes the
// harness's layout check. Then a scripted harness run on the program's virtual clock, whose
// screenshot the test compares with the Linux build's. Prints the figures: bytes fetched before
// home, times to the loading ring, the first frame and home.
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
// Generous: the machine may be shared, and every wait ends as soon as its event comes.
const START_TIMEOUT_MS = 120000;
const EVENT_TIMEOUT_MS = 90000;
const RECORDS = '/records/moonfolio/picturebooks';
const APPLE_ID = '1234567890';
const ANDROID_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';
const IPAD_UA = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
  'Version/17.4 Safari/605.1.15';

const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
// The browser's own autoplay rule stands: the audio context runs only once a touch resumed it,
// and the narration, whose end the program learns from the audio it has played, goes on only then.
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader'];
// Chromium's sandbox refuses to start as root; a normal user keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });

const failures = [];
function check(ok, what) {
  console.log(`web test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
  return ok;
}

// What the page records of sharing and opened windows: the share sheet is the phone's (a
// desktop Chromium has none), window.open is kept from opening store pages during the test.
function pageProbes({ withShareSheet, touchPoints }) {
  window.__pb = { shared: [], opened: [] };
  // An iPad reports five touch points; the emulation gives one.
  if (touchPoints) Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => touchPoints });
  window.open = (link, target, features) => {
    window.__pb.opened.push({ link, target, features });
    return null;
  };
  if (withShareSheet) {
    navigator.share = (data) => {
      window.__pb.shared.push(data);
      return Promise.resolve();
    };
  } else {
    delete Navigator.prototype.share;
  }
}

// The runs whose console and log are still to be written (a part that stopped early).
const unfinished = new Set();
function writeRecords(run) {
  fs.writeFileSync(path.join(outDir, `${run.name}-console.txt`), run.console.join('\n') + '\n');
  fs.writeFileSync(path.join(outDir, `${run.name}-log.jsonl`), run.log.map((l) => JSON.stringify(l)).join('\n') + '\n');
  unfinished.delete(run);
}

// One page and what its program logs; waiters are resolved by log entries or console lines.
async function openDevice(name, device, { userAgent, shareSheet = false, touchPoints = 0, permissions = [] } = {}) {
  const context = await browser.newContext({ ...device, isMobile: true, hasTouch: true, userAgent });
  if (permissions.length) await context.grantPermissions(permissions, { origin: new URL(url).origin });
  await context.addInitScript(pageProbes, { withShareSheet: shareSheet, touchPoints });
  const page = await context.newPage();
  const run = { name, page, context, log: [], console: [], bytes: 0, started: false, waiters: [] };
  unfinished.add(run);
  page.on('console', (msg) => {
    const text = msg.text();
    run.console.push(`[${msg.type()}] ${text}`);
    let entry = null;
    if (text.startsWith('{')) {
      try {
        entry = JSON.parse(text);
      } catch {
        entry = null;  // not one of the log's lines
      }
    }
    if (entry) {
      entry.consoleIndex = run.console.length - 1;
      run.log.push(entry);
    }
    run.waiters = run.waiters.filter((w) => !(w.test(entry, text) && (w.resolve(entry || text), true)));
  });
  page.on('pageerror', (e) => run.console.push(`[pageerror] ${e.message}`));
  page.on('requestfinished', async (request) => {
    if (run.started) return;
    const sizes = await request.sizes().catch(() => null);
    if (sizes) run.bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  return run;
}

// Resolves with the first log entry (or console line) from now on that passes `test`, or null.
function waitFor(run, test, timeout = EVENT_TIMEOUT_MS) {
  return new Promise((resolve) => {
    const waiter = { test };
    const timer = setTimeout(() => {
      run.waiters = run.waiters.filter((w) => w !== waiter);
      resolve(null);
    }, timeout);
    waiter.resolve = (found) => {
      clearTimeout(timer);
      resolve(found);
    };
    run.waiters.push(waiter);
  });
}
const isView = (name) => (e) => e && e.kind === 'view' && e.name === name;
const isLine = (line) => (e, text) => !e && text === line;

// A start: the page loads, the program waits with its play sign, a finger touches it, home.
// Returns the milliseconds until the sign and until home (null when not reached).
async function start(run, how = 'first') {
  const startedAt = Date.now();
  const startIndex = run.console.length;
  run.started = false;
  const asked = waitFor(run, isLine('picturebook: waiting for the first touch'), START_TIMEOUT_MS);
  if (how === 'first') await run.page.goto(`${url}?arg=--log&arg=/dev/stdout&config=harness/config.json`);
  else await run.page.reload();
  const sign = await asked;
  const signAt = Date.now() - startedAt;
  if (!check(sign !== null, `${run.name}: the play sign is shown once loading is done (${how} start)`)) {
    return { sign: null, home: null };
  }
  const signVisible = await run.page.locator('#play').isVisible();
  check(signVisible, `${run.name}: the play sign is on the screen`);
  const fromIndex = run.console.length;
  if (how === 'first') await shot(run, `${run.name}-play`);
  const home = waitFor(run, isView('home'), START_TIMEOUT_MS);
  const box = await run.page.locator('#play button').boundingBox();
  await run.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  const reached = await home;
  run.started = true;
  const soundBetween = (from, to) => run.log.filter((e) => e.kind === 'sound' && e.consoleIndex >= from && e.consoleIndex < to);
  // The new program's first line: the page before a reload may still log its last sounds.
  const firstStep = run.log.find((e) => e.consoleIndex >= startIndex && e.kind === 'trace' && e.line === 'Main: init1');
  const pageStart = firstStep ? firstStep.consoleIndex : startIndex;
  const soundsBefore = soundBetween(pageStart, fromIndex);
  const unlockedAt = run.console.indexOf('[log] picturebook: sound unlocked', fromIndex);
  const soundsBeforeUnlock = soundBetween(pageStart, unlockedAt);
  check(soundsBefore.length === 0 && unlockedAt >= 0 && soundsBeforeUnlock.length === 0,
    `${run.name}: no sound starts before the first touch (${soundsBeforeUnlock.length} before it)`);
  check(!(await run.page.locator('#play').isVisible()), `${run.name}: the touch takes the play sign away`);
  return { sign: signAt, home: reached ? Date.now() - startedAt : null };
}

async function shot(run, name) {
  await run.page.screenshot({ path: path.join(outDir, `${name}.png`) });
}

// Runs one line of the harness's script language in the page (its script hook).
async function hook(run, line) {
  return run.page.evaluate((l) => window.Module.pbScript(l), line);
}

// The program's display list with the stage's place on the screen (the harness's dump).
async function dump(run) {
  const file = `/tmp/dump-${Date.now()}.json`;
  if (!(await hook(run, `dump ${file}`))) return null;
  for (let i = 0; i < 100; i++) {
    const text = await run.page.evaluate((f) => {
      try {
        const t = window.Module.FS.readFile(f, { encoding: 'utf8' });
        window.Module.FS.unlink(f);
        return t;
      } catch {
        return null;
      }
    }, file);
    if (text) return JSON.parse(text);
    await run.page.waitForTimeout(100);
  }
  return null;
}

// The topmost object of that name visible up the tree, as the harness's tap-on finds it.
function findNamed(node, name, visible = true) {
  const shown = visible && node.visible;
  for (const child of [...(node.children || [])].reverse()) {
    const found = findNamed(child, name, shown);
    if (found) return found;
  }
  return shown && node.name === name ? node : null;
}
function texts(node, out = []) {
  if (node.visible && typeof node.text === 'string') out.push(node.text);
  for (const child of node.children || []) texts(child, out);
  return out;
}

// The display list once an object of that name is visible in it (a view or panel still
// building, fading in or refitting shows it later), or null after `timeout` ms.
async function dumpShowing(run, name, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const tree = await dump(run);
    if (tree && findNamed(tree, name)) return tree;
    if (Date.now() > end) return null;
    await run.page.waitForTimeout(300);
  }
}

// A finger on the middle of the named control, from the dump's stage units to CSS pixels, once
// the control stands still: a touch on the shelf while it glides only stops it.
async function touch(run, name) {
  let tree = await dumpShowing(run, name);
  let target = tree && findNamed(tree, name);
  for (let i = 0; target && i < 40; i++) {
    await run.page.waitForTimeout(250);
    const again = await dumpShowing(run, name);
    const moved = again && findNamed(again, name);
    const still = moved && moved.bounds.every((v, k) => Math.abs(v - target.bounds[k]) < 0.5);
    tree = again;
    target = moved;
    if (still) break;
  }
  if (!target || !onScreen(tree, target)) {
    console.log(`web test: ${run.name}: nothing visible on the screen is named ${name}`);
    return false;
  }
  const vp = tree.viewport;
  const ratio = await run.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width / c.getBoundingClientRect().width;
  });
  const [x, y, w, h] = target.bounds;
  const px = (vp.x + ((x + w / 2) * vp.width) / vp.stageWidth) / ratio;
  const py = (vp.y + ((y + h / 2) * vp.height) / vp.stageHeight) / ratio;
  await run.page.touchscreen.tap(px, py);
  return true;
}

// The harness's layout check on the current screen: no control off it or under the insets,
// no text out of its box.
async function layoutClean(run, what) {
  const result = waitFor(run, (e) => e && e.kind === 'layout', 20000);
  await hook(run, 'check-layout');
  const entry = await result;
  const problems = entry ? entry.problems : ['no layout line'];
  check(problems.length === 0,
    `${run.name}: the layout check is clean ${what}${problems.length ? ` (${JSON.stringify(problems[0])})` : ''}`);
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

// Through the parental gate by touch: the three numbers it asks for, written as words in
// English, are read from its question and touched in order.
const WORDS = ['one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine'];
async function passGate(run) {
  await run.page.waitForTimeout(800);
  const tree = await dumpShowing(run, 'pg');
  const gate = tree && findNamed(tree, 'pg');
  const question = gate && texts(gate).find((t) => /^[a-z]+, [a-z]+, [a-z]+$/.test(t));
  if (!check(Boolean(question), `${run.name}: the parental gate asks its three numbers`)) return false;
  for (const word of question.split(', ')) {
    await touch(run, `nr${WORDS.indexOf(word) + 1}`);
    await run.page.waitForTimeout(400);
  }
  return true;
}

// A setting's row behind the gate, from home: the settings panel, the row, the gate.
async function throughGate(run, row) {
  await touch(run, 'btnSettings');
  await run.page.waitForTimeout(1200);
  await touch(run, row);
  return passGate(run);
}

async function closePanel(run) {
  await touch(run, 'btnBack');
  await run.page.waitForTimeout(1200);
}

// A book from home by a touch; its first two narration lines as the sound log shows them.
async function openBook(run, book = 'book1') {
  const opened = waitFor(run, isView(book));
  const lines = [0, 1].map((n) => waitFor(run,
    (e) => e && e.kind === 'sound' && e.op === 'play' && new RegExp(`^content/sounds/${book}/(.*/)?${n}\\.mp3$`).test(e.file || '')));
  await touch(run, book);
  return { opened: await opened, lines };
}
const openBook1 = (run) => openBook(run, 'book1');

// Whether the object's middle is on the screen.
function onScreen(tree, node) {
  const [x, y, w, h] = node.bounds;
  const cx = x + w / 2, cy = y + h / 2;
  return cx >= 0 && cy >= 0 && cx <= tree.viewport.stageWidth && cy <= tree.viewport.stageHeight;
}

// The first of the seven books whose cover is on the screen as home stands.
async function bookOnScreen(run) {
  const tree = await dumpShowing(run, 'btnSettings');
  for (let n = 1; tree && n <= 7; n++) {
    const book = findNamed(tree, `book${n}`);
    if (book && onScreen(tree, book)) return `book${n}`;
  }
  return null;
}

// Home takes touches on its books once its start has settled: the first start's introduction
// (the shelf scrolling to the first book) and the fade from black of every start.
async function homeSettled(run, firstStart) {
  if (firstStart) {
    // Its end is written to the settings record.
    const end = Date.now() + EVENT_TIMEOUT_MS;
    while (!/"firstTime"\s*:\s*false/.test(await recordsText(run)) && Date.now() < end) {
      await run.page.waitForTimeout(500);
    }
  }
  await run.page.waitForTimeout(3000);
}

function finish(run) {
  writeRecords(run);
  const errors = run.console.filter((l) => l.startsWith('[pageerror]') || l.startsWith('[error]'));
  check(errors.length === 0, `${run.name}: no error on the page${errors.length ? ` (${errors[0]})` : ''}`);
}

async function phoneRun() {
  const phone = await openDevice('phone', { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 },
    { userAgent: ANDROID_UA, shareSheet: true });
  const first = await start(phone);
  check(first.home !== null, 'phone: home is reached');
  const timing = await phone.page.evaluate(() => ({
    frame: performance.getEntriesByName('pb-first-frame')[0]?.startTime,
    paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
  }));
  console.log(`web: loading ring shown: ${Math.round(timing.paint)} ms`);
  console.log(`web: first frame: ${Math.round(timing.frame)} ms`);
  console.log(`web: play sign: ${first.sign} ms`);
  console.log(`web: home (after the touch): ${first.home} ms`);
  console.log(`web: bytes before home: ${phone.bytes}`);
  if (first.home === null) return finish(phone);

  await homeSettled(phone, true);
  await shot(phone, 'phone-home');
  await checkCanvas(phone, 412, 915, 2.625, 'the canvas has the device pixels of the screen');
  await layoutClean(phone, 'on home, portrait');

  // The insets of CSS, as a phone with a notch reports them, reach the layout.
  const cdp = await phone.context.newCDPSession(phone.page);
  const insetsSet = await cdp.send('Emulation.setSafeAreaInsetsOverride',
    { insets: { top: 40, topMax: 40, bottom: 24, bottomMax: 24 } }).then(() => true, () => false);
  if (check(insetsSet, 'phone: the browser emulates a notch (safe-area insets of 40 and 24 CSS pixels)')) {
    const trace = waitFor(phone, (e) => e && e.kind === 'trace' && /calcStage/.test(e.line || ''), 10000);
    check(await trace !== null, 'phone: the new insets refit the stage');
    await phone.page.waitForTimeout(1500);
    const tree = await dump(phone);
    const expected = { top: Math.round(40 * 2.625), bottom: Math.round(24 * 2.625), left: 0, right: 0 };
    const reported = tree && tree.window.insets;
    check(reported && Object.keys(expected).every((side) => reported[side] === expected[side]),
      `phone: the platform has the insets in device pixels (${JSON.stringify(reported)})`);
    await layoutClean(phone, 'on home under the notch');
    await shot(phone, 'phone-home-notch');
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }).catch(() => {});
  }

  // Sharing through the phone's own sheet; rating opens the Play store's page (an Android
  // browser), in a window that gets no handle back to the page.
  if (await throughGate(phone, 'so5')) {
    await phone.page.waitForTimeout(800);
    const shared = await phone.page.evaluate(() => window.__pb.shared);
    check(shared.length === 1 && /Google Play: https:\/\//.test(shared[0].text || ''),
      `phone: sharing opens the share sheet with the recommendation (${JSON.stringify(shared[0] || null)})`);
  }
  if (await throughGate(phone, 'so6')) {
    await phone.page.waitForTimeout(800);
    const opened = await phone.page.evaluate(() => window.__pb.opened);
    check(opened.length === 1 && /^https:\/\/play\.google\.com\//.test(opened[0].link) &&
      /noopener/.test(opened[0].features || ''),
      `phone: rating opens the Play store's page with noopener (${JSON.stringify(opened[0] || null)})`);
  }
  await closePanel(phone);

  // Arabic, chosen by touch, is kept over a reload.
  await touch(phone, 'btnLng');
  await phone.page.waitForTimeout(1200);
  await touch(phone, 'btnLng8');
  await phone.page.waitForTimeout(2500);
  check(/"appLng"\s*:\s*8/.test(await recordsText(phone)), 'phone: Arabic is written to the settings record');
  const again = await start(phone, 'reload');
  check(again.home !== null, 'phone: home is reached again after a reload');
  await homeSettled(phone, false);
  const arabic = await dumpShowing(phone, 'btnSettings');
  check(arabic !== null && texts(arabic).some((t) => /[\u0600-\u06ff]/.test(t)),
    'phone: after the reload home speaks Arabic (the record read back from IndexedDB)');
  await shot(phone, 'phone-home-arabic');

  // Book 1 by a touch, its narration, a pause and resume by touch, a turn during the story.
  const book = await openBook1(phone);
  check(book.opened !== null, 'phone: book 1 opens by a touch');
  const [line0, line1] = await Promise.all(book.lines);
  check(line0 !== null, 'phone: narration line 0 of book 1 starts');
  check(line1 !== null, 'phone: narration line 1 of book 1 starts');
  await shot(phone, 'phone-story');
  await phone.page.touchscreen.tap(206, 458);
  await phone.page.waitForTimeout(1500);
  let tree = await dumpShowing(phone, 'btnResume', 10000);
  check(tree !== null, 'phone: a touch on the story pauses it');
  await shot(phone, 'phone-pause');
  await touch(phone, 'btnResume');
  await phone.page.waitForTimeout(1500);
  tree = await dump(phone);
  check(tree !== null && findNamed(tree, 'btnResume') === null, 'phone: Resume by touch goes on with the story');

  await phone.page.setViewportSize({ width: 915, height: 412 });
  await phone.page.waitForTimeout(4000);
  await checkCanvas(phone, 915, 412, 2.625, 'a turn during the story refits the canvas to the screen');
  const stillThere = await dump(phone);
  const lastView = phone.log.filter((e) => e.kind === 'view').pop();
  check(stillThere !== null && findNamed(stillThere, 'btnResume') === null && lastView && lastView.name === 'book1',
    'phone: the story goes on after the turn');
  await layoutClean(phone, 'in the story, landscape');
  await shot(phone, 'phone-story-landscape');
  await phone.page.touchscreen.tap(457, 206);
  await phone.page.waitForTimeout(1500);
  await layoutClean(phone, 'on the pause overlay, landscape');
  await shot(phone, 'phone-pause-landscape');
  await touch(phone, 'btnHome');
  await waitFor(phone, isView('home'), 20000);
  await phone.page.waitForTimeout(2500);
  await layoutClean(phone, 'on home, landscape');
  await shot(phone, 'phone-home-landscape');
  await phone.page.setViewportSize({ width: 412, height: 915 });
  await phone.page.waitForTimeout(3000);

  // Offline: the worker's copy starts the application, and book 1, read once, plays again.
  await phone.context.setOffline(true);
  const offline = await start(phone, 'reload');
  check(offline.home !== null, 'phone: home is reached again with the network off');
  check(await phone.page.evaluate(() => navigator.serviceWorker.controller !== null),
    'phone: the offline worker served that start');
  if (offline.home !== null) {
    await homeSettled(phone, false);
    const offlineBook = await openBook1(phone);
    const [offLine0] = await Promise.all([offlineBook.lines[0]]);
    check(offlineBook.opened !== null && offLine0 !== null, 'phone: book 1 plays again with the network off');
  }
  await phone.context.setOffline(false);
  finish(phone);
}

async function tabletRun() {
  const tablet = await openDevice('tablet', { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 },
    { userAgent: IPAD_UA, touchPoints: 5, permissions: ['clipboard-read', 'clipboard-write'] });
  const first = await start(tablet);
  check(first.home !== null, 'tablet: home is reached');
  if (first.home === null) return finish(tablet);
  await homeSettled(tablet, true);
  await shot(tablet, 'tablet-home');
  await checkCanvas(tablet, 1024, 768, 2, 'the canvas has the device pixels of the screen');
  await layoutClean(tablet, 'on home');
  const home = await dumpShowing(tablet, 'btnSettings');
  check(home !== null && findNamed(home, 'qr') === null,
    'tablet: a touch screen shows no code to scan for getting the books onto a phone');

  // No share sheet here: the recommendation is copied and a toast says so; rating opens the
  // App Store's page (an iPad's browser).
  if (await throughGate(tablet, 'so5')) {
    await tablet.page.waitForTimeout(1500);
    const copied = await tablet.page.evaluate(() => navigator.clipboard.readText().catch((e) => `! ${e}`));
    check(/Google Play: https:\/\//.test(copied), `tablet: sharing copies the recommendation (${JSON.stringify(copied.slice(0, 60))})`);
    const toast = await dump(tablet);
    check(toast !== null && texts(toast).some((t) => /copied/i.test(t)), 'tablet: a toast says it was copied');
  }
  if (await throughGate(tablet, 'so6')) {
    await tablet.page.waitForTimeout(800);
    const opened = await tablet.page.evaluate(() => window.__pb.opened);
    check(opened.length === 1 && opened[0].link === `https://apps.apple.com/app/id${APPLE_ID}` &&
      /noopener/.test(opened[0].features || ''),
      `tablet: rating opens the App Store's page with noopener (${JSON.stringify(opened[0] || null)})`);
  }
  await closePanel(tablet);

  const name = await bookOnScreen(tablet);
  const book = await openBook(tablet, name || 'book1');
  check(book.opened !== null, `tablet: ${name} opens by a touch`);
  const [line0, line1] = await Promise.all(book.lines);
  check(line0 !== null && line1 !== null, `tablet: narration lines 0 and 1 of ${name} start`);
  await layoutClean(tablet, 'in the story');
  await shot(tablet, 'tablet-story');
  await tablet.page.touchscreen.tap(512, 384);
  check(await dumpShowing(tablet, 'btnResume', 10000) !== null, 'tablet: a touch on the story pauses it');
  await layoutClean(tablet, 'on the pause overlay');
  await shot(tablet, 'tablet-pause');
  await touch(tablet, 'btnHome');
  await waitFor(tablet, isView('home'), 20000);
  await tablet.page.waitForTimeout(2500);

  // The system's back (a step back in the history) is the back key: once on home it asks to
  // press again, the second time it leaves the application, to the page before it.
  const exited = waitFor(tablet, isLine('picturebook: exit 0'), 20000);
  await tablet.page.goBack({ waitUntil: 'commit' });
  await tablet.page.waitForTimeout(800);
  check(tablet.page.url().startsWith(url), 'tablet: the first back keeps the application open');
  await tablet.page.goBack({ waitUntil: 'commit' });
  check(await exited !== null, 'tablet: the second back on home ends the program');
  await tablet.page.waitForTimeout(1500);
  check(!tablet.page.url().startsWith(url), `tablet: and leaves the page (now at ${tablet.page.url()})`);
  finish(tablet);
}

// The harness: the same timed script language, log lines and emulated device as the desktops'
// runs, on the program's virtual clock, so the script's moments are the program's own whatever
// the machine's load; the screenshot is compared with the Linux build's afterwards.
async function harnessRun() {
  const harness = await openDevice('harness', { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 });
  const exited = waitFor(harness, (e, text) => !e && /^picturebook: exit \d+$/.test(text), START_TIMEOUT_MS * 2);
  const device = ['--headless', '--screen', '412x915', '--pixel-density', '2.625', '--lang', 'en', '--seed', '7'];
  const query = [...device, '--log', '/dev/stdout'].map((a) => `arg=${encodeURIComponent(a)}`).join('&');
  await harness.page.goto(`${url}?${query}&script=harness/smoke.script`);
  const status = Number(((await exited) || 'exit -1').split(' ').pop());
  check(status === 0, `harness: the smoke script runs through (exit status ${status})`);
  check(harness.log.some(isView('book1')), 'harness: book 1 opens by a tap');
  for (const line of [0, 1]) {
    const played = harness.log.some((e) => e.kind === 'sound' && e.op === 'play' &&
      new RegExp(`^content/sounds/book1/(.*/)?${line}\\.mp3$`).test(e.file || ''));
    check(played, `harness: narration line ${line} of book 1 starts`);
  }
  for (const shot of ['home', 'book1']) {
    const picture = await harness.page.evaluate((file) => {
      try {
        return Array.from(window.Module.FS.readFile(file));
      } catch {
        return null;
      }
    }, `/shots/${shot}.png`);
    check(picture !== null, `harness: the script's screenshot ${shot}.png is written`);
    if (picture) fs.writeFileSync(path.join(outDir, `harness-${shot}.png`), Buffer.from(picture));
  }
  finish(harness);
}

// WEB_TEST_PARTS (phone, tablet, harness, separated by commas) runs some of them only.
const chosen = (process.env.WEB_TEST_PARTS || '').split(',').filter(Boolean);
const parts = { phone: phoneRun, tablet: tabletRun, harness: harnessRun };
for (const [name, part] of Object.entries(parts)) {
  if (chosen.length && !chosen.includes(name)) continue;
  try {
    await part();
  } catch (e) {
    check(false, `${part.name} stopped: ${e.stack || e}`);
  }
}
unfinished.forEach(writeRecords);
await browser.close();
if (failures.length) {
  console.error(`web test: ${failures.length} check(s) failed`);
  process.exit(1);
}
// Waits still open (a check that failed early) must not hold the run.
process.exit(0);
