// The browser build's program, run under Node on the real file system, must
// play exactly as the desktop one: the same JSON lines from the built-in
// player's campaign and the same dumps of scripted runs, byte for byte (the
// replays and the balance report rely on it).
//
//   node tests/web/node_run.mjs NATIVE_BINARY WASM_JS RESOURCES [WEB_RESOURCES]
// WEB_RESOURCES (the page's, music and sounds as OGG) is played by the wasm
// side of the runs marked so: the clips' lengths must not change the game.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, mkdirSync, copyFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const [native, wasm, resources, webResources] = process.argv.slice(2);
if (!native || !wasm || !resources) {
  console.error('usage: node_run.mjs NATIVE_BINARY WASM_JS RESOURCES');
  process.exit(2);
}
const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const scripts = join(root, 'tests/scripts');

// name, the flags, documents put in the data folder first, what to compare.
const runs = [
  ['campaign of the built-in player, every level', ['--autoplay', '0.9', '--campaign'], [], 'stdout'],
  ['a new player\'s campaign', ['--autoplay', '0.3', '--campaign', '--seed', '7'], [], 'stdout'],
  ['menu to battle by pointer', ['--scene', '0', '--seed', '2', '--input', join(scripts, 'menu_to_battle.txt')], [], 'dump'],
  ['the tutorial by touch', ['--scene', '3', '--level', '0', '--input', join(scripts, 'tutorial.txt'), '--seconds', '25'], [],
   'dump'],
  ['a scripted boss fight', ['--scene', '3', '--level', '2', '--seed', '5', '--seconds', '34', '--input',
                             join(scripts, 'boss_fight.txt')], [[join(scripts, 'boss_fight_EnemyList.xml'), 'EnemyList.xml']],
   'dump'],
  ['a revive through the intermission', ['--scene', '3', '--level', '1', '--input', join(scripts, 'watch_and_revive.txt')],
   [[join(scripts, 'watch_and_revive/EnemyList.xml'), 'EnemyList.xml']], 'dump'],
  ['level 11 idle', ['--scene', '3', '--level', '11', '--seed', '3', '--seconds', '40'], [], 'dump'],
  ['the tutorial with the page\'s OGG sound', ['--scene', '3', '--level', '0', '--input', join(scripts, 'tutorial.txt'),
                                             '--seconds', '25'], [], 'dump', 'web'],
  ['a revive with the page\'s OGG sound', ['--scene', '3', '--level', '1', '--input', join(scripts, 'watch_and_revive.txt')],
   [[join(scripts, 'watch_and_revive/EnemyList.xml'), 'EnemyList.xml']], 'dump', 'web'],
];

const work = mkdtempSync(join(tmpdir(), 'bb-node-run-'));
let passed = 0, failed = 0;
function play(side, flags, documents, index, from) {
  const data = join(work, `${index}-${side}`);
  rmSync(data, { recursive: true, force: true });
  mkdirSync(data, { recursive: true });
  for (const [from, to] of documents) copyFileSync(from, join(data, to));
  const dump = join(work, `${index}-${side}.json`);
  const args = ['--headless', '--resources', from, '--data-dir', data, '--dump', dump, ...flags];
  const started = process.hrtime.bigint();
  const r = side === 'native'
    ? spawnSync(native, args, { encoding: 'utf8', maxBuffer: 1 << 28 })
    : spawnSync(process.execPath, ['--no-experimental-fetch', wasm, ...args], { encoding: 'utf8', maxBuffer: 1 << 28 });
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  return { code: r.status, stdout: r.stdout || '', stderr: r.stderr || '', dump: existsSync(dump) ? readFileSync(dump) : null,
           seconds };
}

runs.forEach(([name, flags, documents, compare, sound], i) => {
  if (sound === 'web' && !webResources) return;
  const a = play('native', flags, documents, i, resources);
  const b = play('wasm', flags, documents, i, sound === 'web' ? webResources : resources);
  const problems = [];
  if (a.code !== 0) problems.push(`native exit ${a.code}: ${a.stderr.trim().split('\n').pop()}`);
  if (b.code !== 0) problems.push(`wasm exit ${b.code}: ${b.stderr.trim().split('\n').pop()}`);
  if (compare === 'stdout') {
    if (!a.stdout.trim()) problems.push('the native run printed no line');
    if (a.stdout !== b.stdout) {
      const x = a.stdout.split('\n'), y = b.stdout.split('\n');
      const at = x.findIndex((line, k) => line !== y[k]);
      problems.push(`line ${at + 1} differs:\n  native ${x[at]}\n  wasm   ${y[at]}`);
    }
  }
  if (!a.dump || !b.dump) problems.push('a dump is missing');
  else if (!a.dump.equals(b.dump)) problems.push('the dumps differ');
  const timing = `(native ${a.seconds.toFixed(1)} s, wasm ${b.seconds.toFixed(1)} s)`;
  if (problems.length) {
    failed++;
    console.log(`FAIL ${name} ${timing}\n  ${problems.join('\n  ')}`);
  } else {
    passed++;
    console.log(`ok   ${name} ${timing}`);
  }
});
rmSync(work, { recursive: true, force: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
