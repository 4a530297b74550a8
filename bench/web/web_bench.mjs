// Figures of the browser build, not a test: the download's size, the start against a bare
// WebGL2 page, and the driving scene's frame times against the native build in the same run.
// node bench/web/web_bench.mjs (after make web and tests/web/setup; the native row needs
// build/release/bin/kerbside, or $KERBSIDE_NATIVE, and xvfb-run).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import {
  findChromium,
  launchOptions,
  loadPlaywright,
  menuToCity,
  missingBuildFiles,
  mouseTap,
  repoRoot,
  startServer,
  waitFor,
  waitForFirstFrame,
  webDir,
} from '../../tests/web/lib.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const RUNS = 5;
const FRAME_SECONDS = 10;
const VIEWPORT = { width: 1280, height: 720 };

const dir = webDir();
const missing = missingBuildFiles(dir);
const chromium = findChromium();
const pw = await loadPlaywright();
if (missing.length || chromium.error || !pw) {
  console.error(`web_bench: ${missing.length ? `no browser build in ${dir} (make web)` : chromium.error || 'run tests/web/setup'}`);
  process.exit(3);
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};
const percentile = (xs, p) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.ceil(p * s.length) - 1)] : NaN;
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const ms = (x) => (Number.isFinite(x) ? x.toFixed(1) + ' ms' : 'n/a');
const ratio = (a, b) => (Number.isFinite(a) && Number.isFinite(b) && b > 0 ? (a / b).toFixed(2) : 'n/a');

// The bytes a response's body takes on the wire when the client takes gzip.
function servedBytes(url) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { headers: { 'accept-encoding': 'gzip' } }, (res) => {
        let n = 0;
        res.on('data', (d) => (n += d.length));
        res.on('end', () => resolve({ bytes: n, encoding: res.headers['content-encoding'] || 'identity' }));
      })
      .on('error', reject);
  });
}

const server = await startServer(dir);
const bareServer = await startServer(here);
const browser = await pw.chromium.launch(launchOptions(chromium.path));

async function download() {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const requests = [];
  // The body's bytes as they came: a 304 (the service worker revalidating what the page has just
  // fetched) brings none.
  const pending = [];
  context.on('requestfinished', (r) =>
    pending.push(
      r.sizes().then((sizes) =>
        requests.push({ url: r.url(), byWorker: !!r.serviceWorker(), body: sizes.responseBodySize > 0 }),
      ),
    ),
  );
  const page = await context.newPage();
  await page.goto(server.url + 'index.html');
  await waitForFirstFrame(page);
  // The service worker's first fill belongs to the first visit too.
  await waitFor(
    'the service worker',
    () => page.evaluate(async () => (await navigator.serviceWorker?.getRegistration())?.active?.state === 'activated'),
    { timeoutMs: 60000 },
  ).catch(() => {});
  await page.waitForTimeout(500);
  await Promise.all(pending);
  await context.close();

  const ours = requests.filter((r) => r.url.startsWith(server.url));
  const files = [...new Set(ours.map((r) => new URL(r.url).pathname))];
  const rows = [];
  for (const file of files) {
    const onDisk = path.join(dir, decodeURIComponent(file === '/' ? '/index.html' : file));
    if (!existsSync(onDisk)) continue;
    const plain = readFileSync(onDisk);
    const served = await servedBytes(server.url + file.slice(1));
    rows.push({
      file: file.slice(1) || '(index)',
      plain: plain.length,
      gzip9: zlib.gzipSync(plain, { level: 9 }).length,
      served: served.bytes,
      encoding: served.encoding,
      times: ours.filter((r) => new URL(r.url).pathname === file && r.body).length,
    });
  }
  rows.sort((a, b) => b.plain - a.plain);
  const sum = (key) => rows.reduce((n, r) => n + r[key], 0);
  const wire = rows.reduce((n, r) => n + r.served * r.times, 0);
  console.log(`download: what the first visit fetches (${ours.length} requests, ${ours.filter((r) => r.byWorker).length} by the service worker)`);
  console.log(`  ${'file'.padEnd(28)} ${'plain'.padStart(10)} ${'gzip -9'.padStart(10)} ${'served'.padStart(10)}  fetched`);
  for (const r of rows) {
    console.log(`  ${r.file.padEnd(28)} ${mb(r.plain).padStart(10)} ${mb(r.gzip9).padStart(10)} ${mb(r.served).padStart(10)}  ${r.times}x${r.encoding === 'gzip' ? '' : ' (' + r.encoding + ')'}`);
  }
  const total = sum('gzip9');
  console.log(`  ${'total'.padEnd(28)} ${mb(sum('plain')).padStart(10)} ${mb(total).padStart(10)} ${mb(sum('served')).padStart(10)}`);
  console.log(`  gzip -9 total ${mb(total)}: ${total <= 8e6 ? 'within' : 'over'} the aim of 8 MB; on the wire, every body sent ${mb(wire)}`);
}

// performance.now() at the first drawn frame, in a fresh context each run (nothing cached).
async function firstFrame(url) {
  const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(url);
  await waitForFirstFrame(page);
  const t = await page.evaluate(() => window.kerbsideStats.firstFrameMs);
  await context.close();
  return t;
}

async function start() {
  const game = [];
  const bare = [];
  for (let i = 0; i < RUNS; ++i) {
    game.push(await firstFrame(server.url + 'index.html?nofullscreen'));
    bare.push(await firstFrame(bareServer.url + 'bare.html'));
  }
  const g = median(game);
  const b = median(bare);
  console.log(
    `start (median of ${RUNS}, ${VIEWPORT.width}x${VIEWPORT.height}, nothing cached): first menu frame ${ms(g)} after` +
      ` the page's start; bare WebGL2 page ${ms(b)}; ratio ${ratio(g, b)}`,
  );
}

// The driving scene with the car driving itself: work per frame (what the game measures) and the
// time between frames (what the browser gives), over FRAME_SECONDS.
async function webFrames() {
  const context = await browser.newContext({ viewport: VIEWPORT, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(server.url + 'index.html?autodrive&bench&nofullscreen');
  await waitForFirstFrame(page);
  // The city in the rain as a player comes to it from the menu; else the city as --scene 1 starts.
  let row = 'city, rain';
  try {
    await menuToCity(page, mouseTap(page), { weather: 'Rain', pedals: false });
  } catch (e) {
    console.log(`frames: no way to the rain through the menu (${e.message.split('\n')[0]}); the city as --scene 1 starts it`);
    await page.goto(server.url + 'index.html?scene=1&autodrive&bench&nofullscreen');
    await waitForFirstFrame(page);
    row = 'city, --scene 1';
  }
  await page.waitForTimeout(1000); // the load's frames stay out, as --bench leaves them out
  await page.evaluate(() => {
    const times = (window.__benchFrames = []);
    const before = Module.kerbsideFrame;
    Module.kerbsideFrame = function (ms) {
      times.push([performance.now(), ms]);
      if (before) before.call(this, ms);
    };
  });
  await page.waitForTimeout(FRAME_SECONDS * 1000);
  const frames = await page.evaluate(() => window.__benchFrames);
  await context.close();
  const work = frames.map((f) => f[1]);
  const gaps = frames.slice(1).map((f, i) => f[0] - frames[i][0]);
  return { row, work, gaps };
}

function native(row) {
  const game = path.resolve(repoRoot, process.env.KERBSIDE_NATIVE || 'build/release/bin/kerbside');
  if (!existsSync(game)) return Promise.resolve({ error: `${path.relative(repoRoot, game)} is not built (cmake --preset release && cmake --build --preset release)` });
  const work = mkdtempSync(path.join(tmpdir(), 'kerbside-bench-'));
  const scene = row === 'city, rain' ? ['--script', path.join(repoRoot, 'bench/city_rain.sim')] : ['--scene', '1'];
  const args = ['-a', '-s', '-screen 0 1280x720x24', game, ...scene, '--autodrive', '--bench', '--frames', '600', '--store', path.join(work, 'store.db')];
  return new Promise((resolve) => {
    const child = spawn('xvfb-run', args, {
      cwd: repoRoot,
      env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1', GALLIUM_DRIVER: 'llvmpipe', SDL_AUDIODRIVER: 'dummy' },
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    const timer = setTimeout(() => child.kill('SIGKILL'), 300000);
    child.on('error', (e) => resolve({ error: e.message }));
    child.on('close', (code) => {
      clearTimeout(timer);
      rmSync(work, { recursive: true, force: true });
      const m = /kerbside: frames (\d+), median ([0-9.]+) ms.*p95 ([0-9.]+) ms/.exec(out);
      resolve(m ? { frames: +m[1], median: +m[2], p95: +m[3] } : { error: `the native run gave no frame line (exit ${code})` });
    });
  });
}

async function frames() {
  const web = await webFrames();
  const nat = await native(web.row);
  const wm = median(web.work);
  const wp = percentile(web.work, 0.95);
  const gm = median(web.gaps);
  const gp = percentile(web.gaps, 0.95);
  console.log(`frames: ${web.row}, the car driving itself, ${VIEWPORT.width}x${VIEWPORT.height}`);
  console.log(`  ${''.padEnd(36)} ${'median'.padStart(9)} ${'p95'.padStart(9)}  frames`);
  console.log(`  ${'web, work per frame'.padEnd(36)} ${ms(wm).padStart(9)} ${ms(wp).padStart(9)}  ${web.work.length} in ${FRAME_SECONDS} s`);
  console.log(`  ${'web, between frames'.padEnd(36)} ${ms(gm).padStart(9)} ${ms(gp).padStart(9)}  (${(1000 / gm).toFixed(0)} fps)`);
  if (nat.error) {
    console.log(`  native: ${nat.error}`);
    return;
  }
  console.log(`  ${'native (llvmpipe, --bench)'.padEnd(36)} ${ms(nat.median).padStart(9)} ${ms(nat.p95).padStart(9)}  ${nat.frames}`);
  console.log(`  ${'web work / native'.padEnd(36)} ${ratio(wm, nat.median).padStart(9)} ${ratio(wp, nat.p95).padStart(9)}`);
  console.log(`  ${'web between frames / native'.padEnd(36)} ${ratio(gm, nat.median).padStart(9)} ${ratio(gp, nat.p95).padStart(9)}`);
}

try {
  await download();
  await start();
  await frames();
} finally {
  await browser.close();
  await server.stop();
  await bareServer.stop();
}
