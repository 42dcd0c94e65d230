// The web edition's content on demand, in Chromium headless as a phone: before home only what
// home needs is fetched (at most 8 MB as the network sends it, no book's package), a book's
// package is fetched when that book opens and no other's, and once read with the network the
// book plays again with the network off, from the offline worker's copy. Given the site's
// folder, it then plays a new build's arrival (the worker's version changed in place): the new
// worker takes over once the old page is closed, drops the old store and still has book 1.
// Usage: node content.mjs URL OUT_DIR [SITE_DIR]; exits non-zero when a check fails.
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [url, outDir, site] = process.argv.slice(2);
if (!url || !outDir) {
  console.error('usage: node content.mjs URL OUT_DIR');
  process.exit(1);
}
fs.mkdirSync(outDir, { recursive: true });
const MAX_BYTES_BEFORE_HOME = 8e6;
const RUN_TIMEOUT_MS = 150000;
const SCRIPT = 'harness/content.script';

const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });
const context = await browser.newContext({
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
});
let page = await context.newPage();

const failures = [];
function check(ok, what) {
  console.log(`web test: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures.push(what);
}

// One run of the script: the program's log, the requests with the view they were made in, the
// bytes sent before home, and the exit status.
function record() {
  const run = { log: [], console: [], requests: [], bytesBeforeHome: 0, view: 'start', exit: null, bookOpenedAt: undefined };
  run.onConsole = (msg) => {
    const text = msg.text();
    run.console.push(`[${msg.type()}] ${text}`);
    const exit = /^picturebook: exit (\d+)$/.exec(text);
    if (exit) run.exit = Number(exit[1]);
    if (!text.startsWith('{')) return;
    try {
      const entry = JSON.parse(text);
      run.log.push(entry);
      if (entry.kind === 'view') {
        run.view = entry.name;
        if (entry.name === 'book1' && run.bookOpenedAt === undefined) run.bookOpenedAt = Date.now();
      }
    } catch {
      // not one of the log's lines
    }
  };
  run.onRequest = (request) => run.requests.push({ path: new URL(request.url()).pathname, at: Date.now() });
  run.onFinished = async (request) => {
    if (run.view !== 'start') return;
    const sizes = await request.sizes().catch(() => null);
    if (sizes) run.bytesBeforeHome += sizes.responseBodySize + sizes.responseHeadersSize;
  };
  page.on('console', run.onConsole);
  page.on('request', run.onRequest);
  page.on('requestfinished', run.onFinished);
  return run;
}

// On the program's virtual clock, as the harness runs everywhere: the script's times hold
// whatever the machine's load, and a package on its way takes no time of it.
const address = `${url}?arg=--headless&arg=--log&arg=/dev/stdout&script=${SCRIPT}`;
async function play(name, reload) {
  const run = record();
  if (reload) await page.reload({ waitUntil: 'load' });
  else await page.goto(address, { waitUntil: 'load' });
  const deadline = Date.now() + RUN_TIMEOUT_MS;
  while (run.exit === null && Date.now() < deadline) await page.waitForTimeout(250);
  page.off('console', run.onConsole);
  page.off('request', run.onRequest);
  page.off('requestfinished', run.onFinished);
  fs.writeFileSync(path.join(outDir, `content-${name}-log.jsonl`), run.log.map((l) => JSON.stringify(l)).join('\n') + '\n');
  fs.writeFileSync(path.join(outDir, `content-${name}-console.txt`), run.console.join('\n') + '\n');
  check(run.exit === 0, `content ${name}: the script runs through (exit status ${run.exit})`);
  return run;
}

// A book's requests, with whether each was made once book 1 had opened. The browser may report
// a request the program made in the frame that opened the book before that frame's log line.
const REPORT_SLACK_MS = 1000;
const books = (run) => run.requests.filter((r) => /\/content\/book[0-9]+\./.test(r.path))
  .map((r) => ({ ...r, afterOpening: run.bookOpenedAt !== undefined && r.at >= run.bookOpenedAt - REPORT_SLACK_MS }));
function checkBookPlays(run, name) {
  check(run.log.some((e) => e.kind === 'content' && e.op === 'ready' && e.package === 'book1'),
    `content ${name}: book 1's package is in place`);
  const failed = run.log.find((e) => e.kind === 'content' && e.op === 'failed');
  check(!failed, `content ${name}: no package failed${failed ? ` (${failed.package}: ${failed.why})` : ''}`);
  for (const line of [0, 1]) {
    const played = run.log.some((e) => e.kind === 'sound' && e.op === 'play' &&
      new RegExp(`^content/sounds/book1/(.*/)?${line}\\.mp3$`).test(e.file || ''));
    check(played, `content ${name}: narration line ${line} of book 1 plays`);
  }
}

// With the network: what home needs, then book 1's package when book 1 opens.
const online = await play('online', false);
console.log(`web: bytes before home: ${online.bytesBeforeHome}`);
check(online.bytesBeforeHome > 0 && online.bytesBeforeHome <= MAX_BYTES_BEFORE_HOME,
  `content online: ${online.bytesBeforeHome} bytes before home, at most ${MAX_BYTES_BEFORE_HOME}`);
const early = books(online).filter((r) => !r.afterOpening).map((r) => r.path);
check(early.length === 0, `content online: no book's package before book 1 opens (${early.join(' ')})`);
const fetched = [...new Set(books(online).map((r) => r.path.replace(/^.*\/content\//, '')))].sort();
check(fetched.join(' ') === 'book1.data book1.json', `content online: book 1 fetches its own package alone (${fetched.join(' ')})`);
checkBookPlays(online, 'online');

// The offline worker serves the page from now on; the script is fetched through it once so
// that it too is there without the network. True when the page is served by the worker.
function keepScript() {
  return page.evaluate(async (script) => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) return false;
    return (await fetch(script)).ok;
  }, SCRIPT);
}
check(await keepScript(), 'content: the offline worker serves the page that installed it');

await context.setOffline(true);
const offline = await play('offline', true);
checkBookPlays(offline, 'offline');
await context.setOffline(false);

// A new build: the worker's script changes; its worker installs beside the open page, takes
// over once the page is closed and opened again, and keeps only its own store.
if (site) {
  const workerPath = path.join(site, 'sw.js');
  const original = fs.readFileSync(workerPath, 'utf8');
  const oldStore = /picturebook-[0-9a-f]+/.exec(original)[0];
  const newStore = `${oldStore}next`;
  fs.writeFileSync(workerPath, original.replace(oldStore, newStore));
  try {
    const waiting = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      for (let i = 0; i < 200 && !registration.waiting; ++i) await new Promise((r) => setTimeout(r, 100));
      return registration.waiting !== null;
    });
    check(waiting, 'content update: the new build\'s worker waits while a page of the old one is open');
    await page.close();
    page = await context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    const stores = await page.evaluate(async () => {
      for (let i = 0; i < 200; ++i) {
        const c = navigator.serviceWorker.controller;
        if (c && (await caches.keys()).length === 1) break;
        await new Promise((r) => setTimeout(r, 100));
      }
      const names = (await caches.keys()).filter((n) => n.startsWith('picturebook-'));
      const kept = [];
      for (const n of names) {
        for (const r of await (await caches.open(n)).keys()) kept.push(new URL(r.url).pathname);
      }
      return { names, kept };
    });
    check(stores.names.length === 1 && stores.names[0] === newStore,
      `content update: only the new build's store is left (${stores.names.join(' ')})`);
    check(stores.kept.some((p) => p.endsWith('/content/book1.data')),
      'content update: the book read under the old build is in the new store');
    check(await keepScript(), 'content update: the new build\'s worker serves the page');
    await context.setOffline(true);
    const updated = await play('updated', false);
    checkBookPlays(updated, 'updated');
    await context.setOffline(false);
  } finally {
    fs.writeFileSync(workerPath, original);
  }
}

await browser.close();
if (failures.length) {
  console.error(`web test: ${failures.length} content check(s) failed`);
  process.exit(1);
}
