// The page in headless Chromium at 1280 x 720: a crowded fight (level 11,
// the built-in player) until the boss is out, then the game's own
// main-thread time a frame (median and 90th percentile) over SECONDS, with
// the browser's frame rate beside it. Needs the web build (scripts/web) and
// the browser tests' packages (npm ci --prefix tests/web).
//
//   node bench/web_frames.mjs [WWW_FOLDER] [SECONDS]
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(root, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const www = process.argv[2] || join(root, 'build-web/www');
const seconds = Number(process.argv[3] || 4);

const server = spawn('python3', [join(root, 'web/serve.py'), www, '--port', '0', '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((ok) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
    if (m) ok(m[0]);
  });
});
const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const executablePath = process.env.BB_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, headless: true, args });
try {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true })).newPage();
  // A hero strong enough to meet level 11's boss soon (bosses are ids above
// 2000): the profile stored as the game stores it.
  await page.goto(url);
  await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
  await page.evaluate(() => new Promise((ok, fail) => {
    const text = '<?xml version="1.0"?><Infos><Info hp="3000" mp="1000" atk="200" def="50" CHM="3" CMM="4" CAM="40" ' +
                 'CDM="30" money="0"/></Infos>';
    const r = indexedDB.open('/save');
    r.onsuccess = () => {
      const tx = r.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33188, contents: new TextEncoder().encode(text) },
                                      '/save/HeroInfo.xml');
      tx.oncomplete = () => ok();
      tx.onerror = () => fail(tx.error);
    };
    r.onerror = () => fail(r.error);
  }));
  await page.goto(url + '?autoplay=0.9&scene=3&level=11&seed=3');
  await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
  const started = Date.now();
  await page.waitForFunction(() => (Module.bbInspect.dump() || { objects: [] }).objects.some((o) => /^Enemies\/2\d{3}\(Clone\)$/.test(o.path)), null,
                             { timeout: 300000, polling: 500 });
  const waited = (Date.now() - started) / 1000;
  const result = await page.evaluate((s) => new Promise((ok) => {
    const before = Module.bbInspect.frames().length;
    let n = 0;
    const t0 = performance.now();
    const tick = () => {
      n++;
      if (performance.now() - t0 < s * 1000) return requestAnimationFrame(tick);
      const all = Module.bbInspect.frames();
      ok({ frames: all.slice(Math.max(0, all.length - (n - 1))), rate: n * 1000 / (performance.now() - t0), before });
    };
    requestAnimationFrame(tick);
  }), seconds);
  const sorted = [...result.frames].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  console.log(`level 11, boss out after ${waited.toFixed(0)} s, 1280 x 720, built-in player: game ${at(0.5).toFixed(2)} ms ` +
              `a frame (median; 90th percentile ${at(0.9).toFixed(2)} ms; ${sorted.length} frames), ` +
              `browser ${result.rate.toFixed(1)} frames a second`);
} finally {
  await browser.close();
  server.kill();
}
