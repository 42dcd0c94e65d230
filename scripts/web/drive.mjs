// Opens the web edition in Debian's Chromium headless as a phone would (touch, 412x915 CSS
// pixels at a ratio of 2.625, portrait), waits for home in the program's log lines (the same
// JSON lines as the desktop's --log, read from the console), takes screenshots and prints the
// figures: bytes fetched before home, time to the first frame and to home.
// Usage: node drive.mjs URL OUT_DIR; exits non-zero when home is not reached.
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

const executablePath = execSync('command -v chromium', { shell: '/bin/sh' }).toString().trim();
const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
// Chromium's sandbox refuses to start as root; a normal user keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, headless: true, args });

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const context = await browser.newContext(phone);
const page = await context.newPage();

const logLines = [];
const consoleText = [];
let homeAt = null;
let bytesBeforeHome = 0;
const started = Date.now();
let homeResolve;
const home = new Promise((resolve) => (homeResolve = resolve));
page.on('console', (msg) => {
  const text = msg.text();
  consoleText.push(`[${msg.type()}] ${text}`);
  if (!text.startsWith('{')) return;
  try {
    const entry = JSON.parse(text);
    logLines.push(entry);
    if (entry.kind === 'view' && entry.name === 'home' && homeAt === null) {
      homeAt = Date.now() - started;
      homeResolve();
    }
  } catch {
    // not one of the log's lines
  }
});
page.on('pageerror', (e) => consoleText.push(`[pageerror] ${e.message}`));
page.on('requestfinished', async (request) => {
  if (homeAt !== null) return;
  const sizes = await request.sizes().catch(() => null);
  if (sizes) bytesBeforeHome += sizes.responseBodySize + sizes.responseHeadersSize;
});

const target = `${url}?arg=--log&arg=/dev/stdout`;
await page.goto(target, { waitUntil: 'load' });
await page.screenshot({ path: path.join(outDir, 'phone-loading.png') });
const timeout = new Promise((resolve) => setTimeout(resolve, 120000));
await Promise.race([home, timeout]);
const firstFrame = await page.evaluate(() => {
  const m = performance.getEntriesByName('pb-first-frame')[0];
  return m ? Math.round(m.startTime) : null;
});
let status = 0;
if (homeAt === null) {
  console.error('web test: home was not reached in 120 s');
  status = 1;
} else {
  // Home's opening animation settles before the picture that is looked at.
  await page.waitForTimeout(4000);
}
await page.screenshot({ path: path.join(outDir, 'phone-home.png') });
fs.writeFileSync(path.join(outDir, 'console.txt'), consoleText.join('\n') + '\n');
fs.writeFileSync(path.join(outDir, 'log.jsonl'), logLines.map((l) => JSON.stringify(l)).join('\n') + '\n');
console.log(`web: first frame: ${firstFrame} ms`);
console.log(`web: home: ${homeAt} ms`);
console.log(`web: bytes before home: ${bytesBeforeHome}`);
await browser.close();
process.exit(status);
