// The page in headless Chromium (Debian's, driven by playwright-core), served
// from 127.0.0.1 as scripts/web --serve serves it: a player's taps, drags and
// reloads, offline starts, a second tab, a browser that refuses storage.
//
//   node tests/web/browser.mjs WWW_FOLDER
// BB_CHROMIUM names the browser (default: chromium on PATH).
import { spawn, execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const www = process.argv[2];
if (!www) {
  console.error('usage: browser.mjs WWW_FOLDER');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

function findChromium() {
  if (process.env.BB_CHROMIUM) return process.env.BB_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (apt install chromium, or set BB_CHROMIUM)');
}

// This machine's network is closed: Chromium must not try to reach out.
const chromiumArgs = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                      '--no-first-run', '--disable-quic'];
// Chromium refuses to start as root with its sandbox on; users are not root.
if (process.getuid && process.getuid() === 0) chromiumArgs.push('--no-sandbox');

// --- the server --------------------------------------------------------------
function serve(folder) {
  return new Promise((ok, fail) => {
    const p = spawn('python3', [join(root, 'web/serve.py'), folder, '--port', '0', '--quiet'],
                    { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    p.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) ok({ url: m[0], stop: () => p.kill() });
    });
    p.on('exit', (code) => fail(new Error('the server ended: ' + code)));
  });
}

// --- a page and what it says ------------------------------------------------
const problems = [];  // page errors and error lines, from every page
function watch(page, label) {
  page.on('pageerror', (e) => problems.push(`${label}: page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${label}: console error: ${m.text()}`);
  });
}

async function open(context, url, label, { wait = true } = {}) {
  const page = await context.newPage();
  watch(page, label);
  await page.goto(url);
  if (wait) await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
  return page;
}

const dump = (page) => page.evaluate(() => Module.bbInspect.dump());
const find = (d, path) => d.objects.find((o) => o.path === path);
const component = (o, type) => o && o.components.find((c) => c.type === type);
const field = (d, path, type, name) => component(find(d, path), type)?.fields[name];

async function until(page, what, test, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: not within ${timeout / 1000} s (scene ${last && last.scene})`);
}

// Where a UI object's middle is, in the page's CSS pixels.
async function where(page, path) {
  const at = await page.evaluate((p) => {
    const c = Module.canvas, xy = Module.bbInspect.centre(p);
    if (!xy) return null;
    const r = c.getBoundingClientRect();
    return [r.left + xy[0] * r.width / c.width, r.top + xy[1] * r.height / c.height];
  }, path);
  if (!at) throw new Error(`no UI object ${path} on the screen`);
  return at;
}

async function tapUI(page, path) {
  const [x, y] = await where(page, path);
  await page.touchscreen.tap(x, y);
}

// The first tap of a visit (sound, full screen) lands on the page's layer.
async function firstTap(page) {
  await page.waitForSelector('#tap', { state: 'visible' });
  await page.touchscreen.tap(10, 10);
  await page.waitForSelector('#tap', { state: 'hidden' });
}

// Fingers through the DevTools protocol: several at once, each by its id.
class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down = new Map();
  }
  points() {
    return [...this.down].map(([id, [x, y]]) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
  }
  async press(id, x, y) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
  }
  async move(id, x, y) {
    this.down.set(id, [x, y]);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
  }
  // Chromium lifts the points a touchEnd names, and keeps the others down.
  async lift(id) {
    const [x, y] = this.down.get(id);
    this.down.delete(id);
    await this.cdp.send('Input.dispatchTouchEvent',
                        { type: 'touchEnd', touchPoints: [{ x, y, id, radiusX: 4, radiusY: 4, force: 1 }] });
  }
}

// The player's folder as the game sees it (FS inside the page).
const savedFile = (page, name) => page.evaluate((n) => {
  try { return Module.FS.readFile('/save/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
}, name);

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : NaN;
}

// --- the tests ------------------------------------------------------------------
let passed = 0, failed = 0;
const measured = [];
async function test(name, body) {
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL ${name}: ${e.message.split('\n')[0]}`);
  }
}
function check(ok, what) {
  if (!ok) throw new Error(what);
}

const server = await serve(www);
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs });
const phone = { viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false };
let player;  // one visitor's context, kept across the tests that follow a player
let page;

try {
  await test('the menu draws', async () => {
    player = await browser.newContext(phone);
    const t0 = Date.now();
    page = await open(player, server.url, 'menu');
    measured.push(`menu's first frame ${(await page.evaluate(() => window.bbFirstFrame)).toFixed(0)} ms after ` +
                  `navigation (${Date.now() - t0} ms to the test)`);
    const d = await until(page, 'the menu scene', (d) => d.scene === 0 && find(d, 'UI/buttons/start'));
    check(d.sceneName, 'no scene name');
    await page.waitForTimeout(500);
    await firstTap(page);
    await page.waitForTimeout(300);
    // The START button is red; the screen around it is not one colour.
    const png = decodePng(await page.screenshot());
    const [sx, sy] = await where(page, 'UI/buttons/start');
    const [r, g, b] = png.pixel(Math.round(sx - 105), Math.round(sy + 10));
    check(r > 150 && g < 110 && b < 110, `START is not red where it stands (${r},${g},${b})`);
    const colours = new Set();
    for (let y = 0; y < png.height; y += 16) for (let x = 0; x < png.width; x += 16) colours.add(png.pixel(x, y).join());
    check(colours.size > 50, `a flat picture (${colours.size} colours)`);
  });

  await test('a touch on START reaches the level select', async () => {
    await tapUI(page, 'UI/buttons/start');
    await until(page, 'the level select', (d) => d.scene === 1 && find(d, 'UI/Tour/level0'));
  });

  await test('a touch on the first level starts it', async () => {
    await page.waitForTimeout(500);
    await tapUI(page, 'UI/Tour/level0');
    const d = await until(page, 'the battle', (d) => d.scene === 3 && find(d, 'Hero'), 30000);
    check(find(d, 'UI/Fight/myJoystick')?.active, 'no joystick on the fight screen');
  });

  let cdp;
  await test('a touch drag on the joystick walks the hero', async () => {
    await page.waitForTimeout(800);
    cdp = await player.newCDPSession(page);
    const fingers = new Fingers(cdp);
    const before = (await dump(page)).objects.find((o) => o.path === 'Hero').position[0];
    const [jx, jy] = await where(page, 'UI/Fight/myJoystick');
    await fingers.press(1, jx, jy);
    for (let i = 1; i <= 5; i++) await fingers.move(1, jx + i * 14, jy);
    await page.waitForTimeout(1200);
    const during = await dump(page);
    await fingers.lift(1);
    const after = find(during, 'Hero').position[0];
    check(field(during, 'UI/Fight/myJoystick', 'Joystick', 'axis')[0] > 0.5, 'the stick did not lean right');
    check(after > before + 1, `the hero stayed at x ${before.toFixed(2)} (now ${after.toFixed(2)})`);
  });

  await test('two fingers at once: the stick walks while the other taps attack', async () => {
    // The tutorial brings the attack button in once the hero has walked.
    await until(page, 'the attack button', (d) => find(d, 'UI/Fight/atk')?.active);
    await page.waitForTimeout(500);
    const fingers = new Fingers(cdp);
    const [jx, jy] = await where(page, 'UI/Fight/myJoystick');
    const [ax, ay] = await where(page, 'UI/Fight/atk');
    const start = find(await dump(page), 'Hero').position[0];
    await fingers.press(1, jx, jy);
    for (let i = 1; i <= 5; i++) await fingers.move(1, jx - i * 14, jy);
    await page.waitForTimeout(400);
    await fingers.press(2, ax, ay);
    await page.waitForTimeout(60);
    await fingers.lift(2);
    let attacked = false, leaning = true;
    for (let i = 0; i < 12 && !attacked; i++) {
      const d = await dump(page);
      const state = field(d, 'Hero', 'Hero2D', 'heroState');
      attacked = /atk/i.test(state) || /atk/.test(field(d, 'Hero', 'AnimaController', 'curSpriteFrist') || '');
      leaning = leaning && field(d, 'UI/Fight/myJoystick', 'Joystick', 'axis')[0] < -0.5;
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(600);
    const moved = find(await dump(page), 'Hero').position[0];
    await fingers.lift(1);
    check(leaning, 'the stick let go while the other finger tapped');
    check(attacked, 'the second finger\'s tap did not attack');
    check(moved < start - 0.5, `the hero did not walk left (x ${start.toFixed(2)} to ${moved.toFixed(2)})`);
  });

  await test('keys walk the hero on a desktop browser', async () => {
    const before = find(await dump(page), 'Hero').position[0];
    await page.keyboard.down('d');
    await page.waitForTimeout(800);
    await page.keyboard.up('d');
    const after = find(await dump(page), 'Hero').position[0];
    check(after > before + 1, `D did not walk the hero (x ${before.toFixed(2)} to ${after.toFixed(2)})`);
  });

  await test('a game controller walks the hero and attacks', async () => {
    // A standard-mapping pad, as the Gamepad API hands one to the page.
    const visitor = await browser.newContext(phone);
    await visitor.addInitScript(() => {
      const pad = { id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
      navigator.getGamepads = () => [pad, null, null, null];
      window.bbPad = (axisX, south) => {
        pad.axes[0] = axisX;
        pad.buttons[0] = { pressed: south, value: south ? 1 : 0 };
        pad.timestamp++;
      };
    });
    try {
      const p = await open(visitor, server.url + '?scene=3&level=1', 'pad');
      await firstTap(p);
      await until(p, 'the battle', (d) => d.scene === 3 && find(d, 'Hero'));
      const before = find(await dump(p), 'Hero').position[0];
      await p.evaluate(() => window.bbPad(1, false));
      await p.waitForTimeout(800);
      await p.evaluate(() => window.bbPad(0, false));
      const walked = find(await dump(p), 'Hero').position[0];
      check(walked > before + 1, `the stick did not walk the hero (x ${before.toFixed(2)} to ${walked.toFixed(2)})`);
      await p.evaluate(() => window.bbPad(0, true));
      const d = await until(p, 'an attack', (d) => /atk/.test(field(d, 'Hero', 'AnimaController', 'curSpriteFrist')), 3000);
      check(d, 'no attack');
      await p.evaluate(() => window.bbPad(0, false));
    } finally {
      await visitor.close();
    }
  });

  await test('a second tab of the game is turned away', async () => {
    const second = await open(player, server.url, 'second tab', { wait: false });
    await second.waitForSelector('#message', { state: 'visible', timeout: 15000 });
    const text = await second.textContent('#message-text');
    check(/already open in another tab/.test(text), `it said "${text}"`);
    check(await second.evaluate(() => !window.Module || !Module.calledRun), 'the second tab started the game');
    check((await dump(page)).scene === 3, 'the first tab stopped playing');
    await second.close();
  });

  await test('a win\'s progress survives a reload', async () => {
    // The built-in player wins the first level (through the tutorial).
    await page.goto(server.url + '?autoplay=0.9&scene=3&level=0');
    await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    const synced = page.evaluate(() => new Promise((ok) => {
      Module.bbEnded = (code) => {
        const wait = () => (Module.bbSaves.syncing || Module.bbSaves.dirty ? setTimeout(wait, 20) : ok(code));
        wait();
      };
    }));
    const code = await Promise.race([synced, page.waitForTimeout(90000).then(() => 'timeout')]);
    check(code === 0, `the built-in player's run ended with ${code}`);
    check(/id="1"[^>]*lock="1"/.test(await savedFile(page, 'levelLock.xml')), 'the win did not open level 1');
    await page.goto(server.url);
    await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    check(/id="1"[^>]*lock="1"/.test(await savedFile(page, 'levelLock.xml')), 'level 1 is locked again after the reload');
    await firstTap(page);
    await tapUI(page, 'UI/buttons/start');
    await until(page, 'the level select showing level 1 open',
                (d) => d.scene === 1 && field(d, 'UI/Tour/level1', 'LevelEvent', 'UnLock') === true, 10000);
  });

  await test('reloads at random moments keep every commit whole', async () => {
    // Each commit's folder is noted (its digest) as the game finishes it, and
    // how many of them the browser has finished storing. After a reload the
    // folder must be one of the commits, at or after the last one stored.
    await player.addInitScript(() => {
      const digest = () => {
        let h = 2166136261;
        const add = (s) => { for (let i = 0; i < s.length; i++) h = Math.imul(h ^ s.charCodeAt(i), 16777619) >>> 0; };
        for (const n of Module.FS.readdir('/save').filter((n) => n[0] !== '.').sort()) {
          add(n);
          add(Module.FS.readFile('/save/' + n, { encoding: 'utf8' }));
        }
        return h.toString(16);
      };
      window.addEventListener('bandbrawl-saves', (e) => {
        const log = JSON.parse(localStorage.getItem('bb-commits') || '{"states":[],"stored":0}');
        if (e.detail.state === 'loaded') {
          const d = digest();
          localStorage.setItem('bb-verdict', JSON.stringify({
            round: sessionStorage.getItem('bb-round'), at: log.states.lastIndexOf(d), stored: log.stored,
            midSync: sessionStorage.getItem('bb-mid-sync') === 'true',
            bad: Module.FS.readdir('/save').filter((n) => n.endsWith('.bad')),
          }));
          log.states.push(d);  // where every later commit starts from
          log.stored = log.states.length;
        } else if (e.detail.state === 'committed') {
          log.states.push(digest());
        } else if (e.detail.state === 'synced') {
          log.stored = log.states.length;
        }
        localStorage.setItem('bb-commits', JSON.stringify(log));
      });
    });
    const rounds = 10;
    let torn = 0, behind = 0, midSync = 0;
    for (let round = 0; round < rounds; round++) {
      // The first level's fight opens with the built-in player's purchases: commits come quickly.
      await page.goto(server.url + `?autoplay=0.9&scene=3&level=0&seed=${round + 1}`);
      await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
      // The page reloads itself right after a commit (half the rounds at
      // once, while the copy has surely begun) or a little later.
      const commits = 1 + (round % 2);
      const delay = Math.floor(round / 2) % 2 ? Math.floor(Math.random() * 30) : 0;
      await page.evaluate(([r, n, ms]) => {
        let seen = 0;
        const reload = () => {
          sessionStorage.setItem('bb-round', String(r));
          sessionStorage.setItem('bb-mid-sync', String(Module.bbSaves.syncing));
          location.reload();
        };
        window.addEventListener('bandbrawl-saves', (e) => {
          if (e.detail.state === 'committed' && ++seen === n) setTimeout(reload, ms);
        });
        setTimeout(reload, 15000);
      }, [round, commits, delay]);
      let verdict = null;
      for (const end = Date.now() + 40000; !verdict && Date.now() < end;) {
        await new Promise((ok) => setTimeout(ok, 100));
        verdict = await page.evaluate((r) => {
          const v = JSON.parse(localStorage.getItem('bb-verdict') || 'null');
          return v && v.round === String(r) ? v : null;
        }, round).catch(() => null);  // the page is reloading
      }
      check(verdict, `round ${round} did not come back from its reload`);
      if (verdict.midSync) midSync++;
      if (verdict.at < 0) torn++;
      else if (verdict.at + 1 < verdict.stored) behind++;
      check(verdict.bad.length === 0, `documents set aside after round ${round}: ${verdict.bad.join(', ')}`);
    }
    measured.push(`random reloads: ${rounds}, ${midSync} of them while a copy into IndexedDB was under way`);
    check(torn === 0, `${torn} reloads found a folder no commit left`);
    check(behind === 0, `${behind} reloads lost a save the browser had finished storing`);
  });

  await test('after one visit the game starts with no network', async () => {
    await page.goto(server.url);
    await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    await player.setOffline(true);
    try {
      await page.reload();
      await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
      await until(page, 'the menu offline', (d) => d.scene === 0 && find(d, 'UI/buttons/start'));
    } finally {
      await player.setOffline(false);
    }
  });

  await test('the game\'s own time a frame, in a fight', async () => {
    await page.goto(server.url + '?autoplay=0.9&scene=3&level=1&seed=3');
    await page.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    await page.waitForTimeout(2000);
    const rate = await page.evaluate(() => new Promise((ok) => {
      let n = 0;
      const t0 = performance.now();
      const tick = () => (++n, performance.now() - t0 < 5000 ? requestAnimationFrame(tick) : ok(n * 1000 / (performance.now() - t0)));
      requestAnimationFrame(tick);
    }));
    const frames = (await page.evaluate(() => Module.bbInspect.frames())).slice(-250);
    check(frames.length > 100, `only ${frames.length} frames ran`);
    measured.push(`level 1 fight, built-in player, 1280x720: game ${median(frames).toFixed(2)} ms a frame (median of ` +
                  `${frames.length}), browser ${rate.toFixed(1)} frames a second`);
  });
  await player.close();

  await test('a new build replaces the offline copy', async () => {
    // A copy of the page under its own address, then a "new build" of it.
    const folder = mkdtempSync(join(tmpdir(), 'bb-www-'));
    cpSync(www, folder, { recursive: true });
    const copy = await serve(folder);
    const visitor = await browser.newContext(phone);
    try {
      let p = await open(visitor, copy.url, 'old build');
      const old = readFileSync(join(folder, 'version.txt'), 'utf8').trim();
      await p.waitForFunction((v) => caches.has('bandbrawl-' + v), old, { timeout: 10000 });
      const sw = readFileSync(join(folder, 'sw.js'), 'utf8');
      writeFileSync(join(folder, 'sw.js'), sw.replace(`bandbrawl-${old}`, 'bandbrawl-0123456789abcdef'));
      await p.reload();
      await p.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
      await p.waitForFunction(async () => (await caches.keys()).join() === 'bandbrawl-0123456789abcdef', null,
                              { timeout: 20000, polling: 200 });
    } finally {
      await visitor.close();
      copy.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  await test('a browser that refuses storage plays and says the progress is not saved', async () => {
    const visitor = await browser.newContext(phone);
    await visitor.addInitScript(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };
    });
    const p = await visitor.newPage();
    p.on('pageerror', (e) => problems.push(`no storage: page error: ${e.message}`));
    // The game's own line about the unwritable folder is expected here.
    p.on('console', (m) => {
      if (m.type() === 'error' && !/cannot save|still unsaved/.test(m.text())) problems.push(`no storage: ${m.text()}`);
    });
    await p.goto(server.url + '?scene=3&level=1');
    await p.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    const d = await until(p, 'the notice', (d) => JSON.stringify(d).includes('Progress could not be saved!'));
    check(d.scene === 3, 'the fight did not start');
    check(await p.evaluate(() => Module.bbSaves.state) === 'refused', 'the page did not notice the refusal');
    await visitor.close();
  });

  await test('a damaged stored entry is set aside and the shipped document used', async () => {
    const visitor = await browser.newContext(phone);
    let p = await open(visitor, server.url, 'damaged entry');
    // Store a profile that is no file record at all, and a skill list that is not XML.
    await p.evaluate(() => new Promise((ok, fail) => {
      const r = indexedDB.open('/save');
      r.onsuccess = () => {
        const tx = r.result.transaction(['FILE_DATA'], 'readwrite');
        const store = tx.objectStore('FILE_DATA');
        store.put({ contents: 'not a file record' }, '/save/HeroInfo.xml');
        store.put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('<Infos><skill') },
                  '/save/SkillInfo.xml');
        tx.oncomplete = () => ok();
        tx.onerror = () => fail(tx.error);
      };
      r.onerror = () => fail(r.error);
    }));
    p.removeAllListeners('console');
    const said = [];
    p.on('console', (m) => said.push(m.text()));
    await p.reload();
    await p.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    await p.goto(server.url + '?scene=3&level=0');
    await p.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
    const d = await until(p, 'the battle', (d) => d.scene === 3 && find(d, 'Hero'));
    check(field(d, 'Hero', 'Hero2D', '_hp') === 200, 'the hero does not have the shipped health');
    const files = await p.evaluate(() => Module.FS.readdir('/save'));
    check(files.includes('HeroInfo.xml.bad'), `no HeroInfo.xml.bad (${files.join(' ')})`);
    check(files.includes('SkillInfo.xml.bad'), `no SkillInfo.xml.bad (${files.join(' ')})`);
    check(said.some((t) => /HeroInfo\.xml" is damaged/.test(t)), 'the damaged entry was not logged');
    await visitor.close();
  });

  await test('a copy into storage that fails is tried again until it succeeds', async () => {
    // The browser refuses writes for a while (a full quota): the copy's transaction aborts.
    const visitor = await browser.newContext(phone);
    await visitor.addInitScript(() => {
      window.bbRefuseWrites = false;
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        const request = put.apply(this, args);
        if (window.bbRefuseWrites) this.transaction.abort();
        return request;
      };
    });
    const p = await visitor.newPage();
    p.on('pageerror', (e) => problems.push(`failing storage: page error: ${e.message}`));
    try {
      await p.goto(server.url + '?scene=3&level=1');
      await p.waitForFunction(() => window.bbFirstFrame, null, { timeout: 30000 });
      await firstTap(p);
      await until(p, 'the battle', (d) => d.scene === 3 && find(d, 'Hero'));
      await p.waitForFunction(() => Module.bbSaves.state === 'ready' && !Module.bbSaves.syncing);
      const failed = p.evaluate(() => new Promise((ok) => window.addEventListener('bandbrawl-saves', (e) => {
        if (e.detail.state === 'failed') ok();
      })));
      // Leaving the window saves the fight's progress (and pauses it).
      await p.evaluate(() => { window.bbRefuseWrites = true; window.dispatchEvent(new FocusEvent('blur')); });
      await failed;
      check(await p.evaluate(() => Module.bbSaves.state) === 'failing', 'the page did not notice the failure');
      check(await p.evaluate(() => (Module.FS.stat('/save').mode & 0o222) === 0), 'the folder is still writable');
      await p.evaluate(() => { window.bbRefuseWrites = false; });
      await p.waitForFunction(() => Module.bbSaves.state === 'ready' && !Module.bbSaves.syncing, null, { timeout: 10000 });
      check(await p.evaluate(() => (Module.FS.stat('/save').mode & 0o200) !== 0), 'the folder stayed read-only');
      // What the browser keeps is now what the game last saved.
      const same = await p.evaluate(() => new Promise((ok) => {
        const r = indexedDB.open('/save');
        r.onsuccess = () => {
          const g = r.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/save/HeroInfo.xml');
          g.onsuccess = () => ok(new TextDecoder().decode(g.result.contents) ===
                                 Module.FS.readFile('/save/HeroInfo.xml', { encoding: 'utf8' }));
        };
      }));
      check(same, 'the stored profile is not the saved one');
    } finally {
      await visitor.close();
    }
  });

  await test('a failed download offers to try again', async () => {
    const visitor = await browser.newContext({ ...phone, serviceWorkers: 'block' });
    await visitor.route('**/bandbrawl.data', (route) => route.abort('internetdisconnected'));
    const p = await visitor.newPage();
    p.on('pageerror', () => {});  // the failed download is this test's point
    await p.goto(server.url);
    await p.waitForSelector('#message', { state: 'visible', timeout: 20000 });
    check(/could not load/.test(await p.textContent('#message-text')), 'no message about the download');
    check(await p.isVisible('#message-button'), 'no way to try again');
    await visitor.close();
  });

  await test('a browser without WebGL gets one clear sentence', async () => {
    const plain = await chromium.launch({ executablePath: findChromium(), headless: true,
                                          args: [...chromiumArgs, '--disable-webgl', '--disable-3d-apis'] });
    try {
      const p = await (await plain.newContext(phone)).newPage();
      await p.goto(server.url);
      await p.waitForSelector('#message', { state: 'visible', timeout: 15000 });
      check(/needs a browser with WebAssembly and WebGL/.test(await p.textContent('#message-text')), 'no sentence');
      check(await p.evaluate(() => !window.Module), 'the game started anyway');
    } finally {
      await plain.close();
    }
  });

  await test('no page error was logged', async () => {
    check(problems.length === 0, problems.slice(0, 5).join(' | '));
  });
} finally {
  await browser.close();
  server.stop();
}
for (const m of measured) console.log('measured: ' + m);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
