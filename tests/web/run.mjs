// The browser build's tests (node:test): scenario scripts through scripts/web-run against
// kerbside-sim, touch, saved progress across a reload and a killed browser, and offline start.
// node tests/web/run.mjs (after make web and tests/web/setup). Skips itself without chromium.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import path from 'node:path';
import test from 'node:test';
import {
  GAS,
  RIGHT,
  buttons,
  centre,
  findButton,
  findChromium,
  launchOptions,
  loadPlaywright,
  menuToCity,
  phoneContext,
  mouseTap,
  probe,
  repoRoot,
  resultLines,
  scenarioScripts,
  scriptWeight,
  startServer,
  tapButton,
  touchScreen,
  waitFor,
  waitForFirstFrame,
  webDir,
} from './lib.mjs';

const chromium = findChromium();
if (chromium.error) {
  console.log(`web: browser tests skipped: ${chromium.error}`);
  process.exit(0);
}
const pw = await loadPlaywright();
if (!pw) {
  console.error('web: playwright-core is not installed: run tests/web/setup');
  process.exit(1);
}
const webRun = path.join(repoRoot, 'scripts/web-run');
const sim = path.resolve(repoRoot, process.env.KERBSIDE_SIM || 'build/test/bin/kerbside-sim');
const dir = webDir();
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function run(command, args, { env = {}, cwd = repoRoot } = {}) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { cwd, env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (d) => (stdout += d));
    child.stderr.on('data', (d) => (stderr += d));
    child.on('close', (code, signal) => resolve({ code: code ?? signal, stdout, stderr }));
  });
}

function scratch(t) {
  const d = mkdtempSync(path.join(tmpdir(), 'kerbside-web-'));
  // A browser closed a moment ago may still be writing its profile here. A hook that throws
  // would keep the later ones (closing a browser) from running, and the run from ending.
  t.after(() => {
    try {
      rmSync(d, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.log(`web: could not remove ${d}: ${error.message}`);
    }
  });
  return d;
}

// Processes still running whose environment holds the marker (inherited from one web-run).
function marked(marker) {
  const found = [];
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (readFileSync(`/proc/${pid}/environ`, 'latin1').split('\0').includes(marker)) found.push(pid);
    } catch {}
  }
  return found;
}

// The browser's own process for a profile (not its helpers, which carry --type=).
function browserPid(userDataDir) {
  for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0');
      if (args.includes(`--user-data-dir=${userDataDir}`) && !args.some((a) => a.startsWith('--type='))) {
        return Number(pid);
      }
    } catch {}
  }
  return null;
}

async function newBrowser(t) {
  const browser = await pw.chromium.launch(launchOptions(chromium.path));
  t.after(() => browser.close().catch(() => {}));
  return browser;
}

async function serve(t) {
  const server = await startServer(dir);
  t.after(() => server.stop());
  return server;
}

// Long enough for a slow machine, so that only a hang reaches it.
const BOUND = { timeout: 10 * 60 * 1000 };

test('web-run says what is missing and never hangs (exit 3)', BOUND, async (t) => {
  const empty = scratch(t);
  const noBuild = await run(webRun, ['scenarios/paint.sim'], { env: { KERBSIDE_WEB_DIR: empty } });
  assert.equal(noBuild.code, 3);
  assert.match(noBuild.stderr, /no browser build in .*make web/);

  // A build whose kerbside_sim never returns.
  const hanging = scratch(t);
  writeFileSync(
    path.join(hanging, 'index.html'),
    `<!doctype html><script>
      window.kerbsideOutput = { out: [], err: [] };
      var Module = { FS: { mkdirTree() {}, writeFile() {} }, ccall() { for (;;) {} } };
      window.kerbsideReady = true;
    </script>`,
  );
  writeFileSync(path.join(hanging, 'kerbside.js'), '');
  writeFileSync(path.join(hanging, 'kerbside.wasm'), '');
  const noBrowser = await run(webRun, ['scenarios/paint.sim'], {
    env: { KERBSIDE_WEB_DIR: hanging, CHROMIUM: path.join(empty, 'chromium') },
  });
  assert.equal(noBrowser.code, 3);
  assert.match(noBrowser.stderr, /CHROMIUM=.* is not an executable/);

  // The time-out ends the run, and the browser and the server with it.
  const marker = `KERBSIDE_WEB_TEST_MARK=${process.pid}-${Date.now()}`;
  const [key, value] = marker.split('=');
  const hung = await run(webRun, ['scenarios/paint.sim'], {
    env: { KERBSIDE_WEB_DIR: hanging, KERBSIDE_WEB_TIMEOUT: '3', [key]: value },
  });
  assert.equal(hung.code, 3, hung.stderr);
  assert.match(hung.stderr, /no result after 3 s/);
  await waitFor('web-run\'s browser and server to end', async () => marked(marker).length === 0, {
    timeoutMs: 10000,
  });
});

// Scripts run side by side, each web-run its own browser; a few at a time, as each renders.
const workers = Math.max(1, Math.min(4, Math.floor(availableParallelism() / 2)));

test('every scenario script gives the same results in the browser as kerbside-sim', { concurrency: workers, timeout: 60 * 60 * 1000 }, async (t) => {
  assert.ok(existsSync(sim), `no kerbside-sim at ${sim} (set KERBSIDE_SIM)`);
  // The longest scripts first, so the last to finish is a short one.
  const weight = (s) => {
    const w = scriptWeight(readFileSync(path.join(repoRoot, s), 'utf8'));
    return w.frames + 60 * w.loads;
  };
  const scripts = scenarioScripts().sort((a, b) => weight(b) - weight(a));
  const started = Date.now();
  const one = async (script) => {
    const [native, web] = await Promise.all([run(sim, [script]), run(webRun, [script])]);
    const context = `web-run exit ${web.code}, kerbside-sim exit ${native.code}\n--- web-run stderr\n${web.stderr.slice(-3000)}`;
    assert.deepEqual(resultLines(web.stdout), resultLines(native.stdout), context);
    assert.deepEqual(resultLines(web.stderr), resultLines(native.stderr), context);
    assert.equal(web.code, native.code, context);
  };
  await Promise.all(scripts.map((script) => t.test(script, () => one(script))));
  t.diagnostic(`${scripts.length} scripts in ${((Date.now() - started) / 1000).toFixed(1)} s, ${workers} at a time`);
});

test('web-run --store: the file goes into the page and comes back as the run left it', BOUND, async (t) => {
  assert.ok(existsSync(sim), `no kerbside-sim at ${sim} (set KERBSIDE_SIM)`);
  const work = scratch(t);
  const store = path.join(work, 'progress.db');
  const script = (name, text) => {
    const file = path.join(work, name);
    writeFileSync(file, text);
    return file;
  };
  const write = script('write.sim', 'set int TotalCurrency 1234\nexpect store TotalCurrency 1234\n');
  const change = script(
    'change.sim',
    'expect store TotalCurrency 1234\nset int TotalCurrency 4321\nboot\nframes 2\nexpect CarCustomizer.TotalMoney 4321\n',
  );
  const read = script('read.sim', 'expect store TotalCurrency 4321\n');
  const steps = [
    [sim, write],
    [webRun, change],
    [sim, read],
  ];
  for (const [command, file] of steps) {
    const r = await run(command, ['--store', store, file]);
    assert.equal(r.code, 0, `${path.basename(command)} ${path.basename(file)}:\n${r.stdout}${r.stderr}`);
  }
});

test('touch: two fingers hold GAS and a steering button at once; the car drives off and turns', BOUND, async (t) => {
  const server = await serve(t);
  const browser = await newBrowser(t);
  const context = await phoneContext(browser);
  const page = await context.newPage();
  await page.goto(server.url + 'index.html?nofullscreen');
  await waitForFirstFrame(page);
  const { touch, tap } = await touchScreen(page);
  await menuToCity(page, tap, { weather: 'NotInterested' });

  const list = await buttons(page);
  const gas = findButton(list, GAS);
  const steer = findButton(list, RIGHT);
  assert.ok(gas && steer, `no GAS or right steering button among ${JSON.stringify(list)}`);
  const start = (await probe(page)).car;
  assert.ok(start, 'the probe gives no car');
  const g = { ...centre(gas), id: 1 };
  const s = { ...centre(steer), id: 2 };
  await touch('touchStart', [g]);
  await touch('touchStart', [g, s]);
  const track = [start];
  for (let i = 0; i < 20; ++i) {
    await sleep(200);
    await touch('touchMove', [g, s]);
    track.push((await probe(page)).car);
  }
  await touch('touchEnd', []);

  // Headings of the legs the car moved along, and how far they turned in all.
  let travelled = 0;
  let turned = 0;
  let heading = null;
  for (let i = 1; i < track.length; ++i) {
    const dx = track[i].x - track[i - 1].x;
    const dz = track[i].z - track[i - 1].z;
    const leg = Math.hypot(dx, dz);
    travelled += leg;
    if (leg < 0.3) continue;
    const h = (Math.atan2(dx, dz) * 180) / Math.PI;
    if (heading !== null) turned += ((h - heading + 540) % 360) - 180;
    heading = h;
  }
  assert.ok(travelled > 3, `the car moved ${travelled.toFixed(2)} m: ${JSON.stringify(track)}`);
  assert.ok(Math.abs(turned) > 15, `the car turned ${turned.toFixed(1)} degrees: ${JSON.stringify(track)}`);
});

test('a hidden tab pauses the drive as leaving the window does', BOUND, async (t) => {
  const server = await serve(t);
  const browser = await newBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(server.url + 'index.html?nofullscreen&scene=1');
  await waitForFirstFrame(page);
  const query = (what) =>
    page.evaluate((q) => JSON.parse(Module.ccall('kerbside_query', 'string', ['string'], [q])).value, what);
  await waitFor('the driving scene', async () => (await query('scene.index')) === '1', { timeoutMs: 60000 });
  // The first drive's controls card holds the controls; closed, the drive is under way.
  await tapButton(page, mouseTap(page), ['Hide']);
  await waitFor('the drive under way', async () => (await query('time.scale')) === '1');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal(await query('time.scale'), '0.0001', 'paused at once, before another frame');
});

test('progress: a rewarded advert\'s coins outlast a reload and a killed browser', BOUND, async (t) => {
  const server = await serve(t);
  const profile = scratch(t);
  const launch = async () => {
    const context = await pw.chromium.launchPersistentContext(profile, {
      ...launchOptions(chromium.path),
      viewport: { width: 1280, height: 720 },
      serviceWorkers: 'block',
    });
    t.after(() => context.close().catch(() => {}));
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url + 'index.html?nofullscreen');
    await waitForFirstFrame(page);
    return { context, page };
  };
  const coins = async (page) =>
    waitFor('the coins', async () => {
      const c = (await probe(page))?.coins;
      return Number.isFinite(c) ? c : null;
    });
  const reward = async (page, from) => {
    await tapButton(page, mouseTap(page), ['RewrdedAd']);
    // The advert counts down by itself and pays when it ends.
    await waitFor(`${from + 200} coins`, async () => (await probe(page))?.coins === from + 200, { timeoutMs: 60000 });
  };

  let { context, page } = await launch();
  const first = await coins(page);
  await reward(page, first);
  await page.reload();
  await waitForFirstFrame(page);
  assert.equal(await coins(page), first + 200, 'the coins after a reload');

  await reward(page, first + 200);
  await sleep(1000);
  const pid = browserPid(profile);
  assert.ok(pid, 'the browser process of the profile was not found');
  const closed = new Promise((r) => context.once('close', r));
  process.kill(pid, 'SIGKILL');
  await Promise.race([closed, sleep(15000)]);
  ({ context, page } = await launch());
  assert.equal(await coins(page), first + 400, 'the coins after the browser was killed');
  // Closed before its profile is removed.
  await context.close();
});

test('offline: after one visit the game starts with the server gone', BOUND, async (t) => {
  const server = await serve(t);
  const browser = await newBrowser(t);
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const manifest = JSON.parse(readFileSync(path.join(dir, 'manifest.webmanifest'), 'utf8'));
  const start = new URL(manifest.start_url || './', server.url).href;
  const page = await context.newPage();
  await page.goto(start);
  await waitForFirstFrame(page);
  await waitFor(
    'an active service worker',
    () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated'),
    { timeoutMs: 60000 },
  );
  await server.stop();

  const again = await context.newPage();
  await again.goto(start);
  await waitForFirstFrame(again);
  assert.ok((await again.evaluate(() => window.kerbsideStats.firstFrameMs)) > 0);
});
