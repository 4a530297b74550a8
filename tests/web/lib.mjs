// What scripts/web-run, the browser tests, the screenshots and the benchmark share: where the
// build and the browser are, the static server, a browser launch, and taps through the game's UI.
import { spawn } from 'node:child_process';
import { accessSync, constants, existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const webTestsDir = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(webTestsDir, '../..');

// Software WebGL2 everywhere; nothing reaches out to the network on its own.
export const chromiumArgs = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--ignore-gpu-blocklist',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

function executable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// $CHROMIUM, else chromium on PATH. Returns {path} or {error}.
export function findChromium() {
  const chosen = process.env.CHROMIUM;
  if (chosen) {
    return executable(chosen) ? { path: chosen } : { error: `CHROMIUM=${chosen} is not an executable file` };
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && executable(path.join(dir, name))) return { path: path.join(dir, name) };
    }
  }
  return { error: "no chromium on PATH (install Debian's chromium, or set CHROMIUM to a Chromium binary)" };
}

export function webDir() {
  return path.resolve(process.env.KERBSIDE_WEB_DIR || path.join(repoRoot, 'build/web'));
}

// The files without which the page cannot start.
export function missingBuildFiles(dir) {
  return ['index.html', 'kerbside.js', 'kerbside.wasm'].filter((f) => !existsSync(path.join(dir, f)));
}

export async function loadPlaywright() {
  try {
    return await import(path.join(webTestsDir, 'node_modules/playwright-core/index.mjs'));
  } catch {
    return null;
  }
}

// The child exits when its parent does, however the parent ends (a SIGKILL too).
const withParent = path.join(webTestsDir, 'exit-with-parent.cjs');

// Serves DIR on 127.0.0.1 at a free port with the page's own server. Resolves to {url, stop}.
export function startServer(dir, { timeoutMs = 15000 } = {}) {
  const serve = path.join(repoRoot, 'web/tools/serve.mjs');
  if (!existsSync(serve)) return Promise.reject(new Error(`the static server ${serve} is missing`));
  const child = spawn(process.execPath, ['--require', withParent, serve, dir, '--host', '127.0.0.1', '--port', '0'], {
    stdio: ['ignore', 'pipe', 'pipe', 'ipc'],
  });
  let stderr = '';
  child.stderr.on('data', (d) => {
    stderr += d;
  });
  const stop = () =>
    new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', () => resolve());
      child.kill('SIGTERM');
      setTimeout(() => child.kill('SIGKILL'), 2000).unref();
    });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      stop();
      reject(new Error(`the static server said nothing for ${timeoutMs / 1000} s`));
    }, timeoutMs);
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      clearTimeout(timer);
      const m = /^serving .* at (http:\/\/\S+?)\/?$/.exec(line);
      if (!m) {
        stop();
        reject(new Error(`the static server's first line is not "serving DIR at URL": ${line}`));
        return;
      }
      lines.on('line', () => {}); // keep draining its output
      resolve({ url: m[1] + '/', stop, process: child });
    });
    child.once('exit', (code, signal) => {
      clearTimeout(timer);
      reject(new Error(`the static server exited (${signal || code}) before serving: ${stderr.trim()}`));
    });
  });
}

export function launchOptions(executablePath) {
  return { executablePath, headless: true, args: chromiumArgs };
}

// A phone held sideways, touch only: 844x390 points at ratio 3 unless told otherwise.
export function phoneContext(browser, { width = 844, height = 390 } = {}) {
  return browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
    serviceWorkers: 'block',
  });
}

// What the game shows, through its entry points: each control the player can press
// ({command, x, y, width, height} in CSS pixels), or null before the runtime is up.
export async function buttons(page) {
  const value = await page.evaluate(() =>
    window.Module?._kerbside_controls ? Module.ccall('kerbside_controls', 'string', [], []) : null,
  );
  return value === null ? null : JSON.parse(value);
}

// {scene, coins, car: {x, y, z} or null}, read as a script's `expect` reads them; null before the runtime.
export async function probe(page) {
  return page.evaluate(() => {
    if (!window.Module?._kerbside_query) return null;
    const q = (path) => JSON.parse(Module.ccall('kerbside_query', 'string', ['string'], [path])).value;
    const at = q('tag:Player.position');
    const [x, y, z] = at && at !== 'missing' ? at.split(/\s+/).map(Number) : [];
    return {
      scene: Number(q('scene.index')),
      coins: Number(q('CarCustomizer.TotalMoney')),
      car: x === undefined ? null : { x, y, z },
    };
  });
}

// The touch controls' commands.
export const GAS = 'touch:throttle';
export const RIGHT = 'touch:right';
// The simulated advert's own button, over everything while it shows.
export const ADVERT_CLOSE = 'advert:close';

// The first control bound to any of the commands.
export function findButton(list, ...commands) {
  return (list || []).find((b) => commands.includes(b.command));
}

export function centre(b) {
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

// Polls fn until it returns something truthy; rejects with what it last saw after timeoutMs.
export async function waitFor(what, fn, { timeoutMs = 30000, everyMs = 100 } = {}) {
  const until = Date.now() + timeoutMs;
  let last;
  for (;;) {
    last = await fn();
    if (last) return last;
    if (Date.now() > until) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, everyMs));
  }
}

export async function waitForFirstFrame(page, timeoutMs = 120000) {
  await page.waitForFunction(() => window.kerbsideStats && window.kerbsideStats.firstFrameMs > 0, null, {
    timeout: timeoutMs,
    polling: 100,
  });
}

// Waits for the button, then taps its centre with tap({x, y}).
export async function tapButton(page, tap, names, timeoutMs = 30000) {
  const b = await waitFor(`a button ${names.join(' or ')}`, async () => findButton(await buttons(page), ...names), {
    timeoutMs,
  });
  await tap(centre(b));
  return b;
}

export const mouseTap = (page) => async ({ x, y }) => {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(120);
  await page.mouse.up();
  await page.waitForTimeout(120);
};

// Fingers on a touch screen through the DevTools protocol: touch(type, [{x, y, id}]) and tap.
export async function touchScreen(page) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) =>
    cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  const tap = async ({ x, y }) => {
    await touch('touchStart', [{ x, y, id: 1 }]);
    await page.waitForTimeout(120);
    await touch('touchEnd', []);
    await page.waitForTimeout(200);
  };
  return { touch, tap };
}

// From the menu to the city's driving scene as a player goes: PLAY, CITY, START, a weather
// choice (RAIN by default), then the first drive's controls card closed. Ends with the car's
// controls free: on a touch screen (pedals) when its pedals show.
export async function menuToCity(page, tap, { weather = 'Rain', pedals = true } = {}) {
  await tapButton(page, tap, ['OnPlayModsClick']);
  await tapButton(page, tap, ['OnPlayCityButton']);
  await tapButton(page, tap, ['StartMisions']);
  await waitFor('the driving scene', async () => (await probe(page))?.scene === 1, { timeoutMs: 120000 });
  // An interstitial advert, the weather panel and the controls card come as the scene starts,
  // any of them or none. Done when no panel has come for half a second (and the pedals show).
  let quiet = 0;
  let list = [];
  for (const until = Date.now() + 20000; Date.now() < until; ) {
    list = await buttons(page);
    const panel =
      findButton(list, ADVERT_CLOSE) || findButton(list, weather) || findButton(list, 'Hide');
    if (panel) {
      await tap(centre(panel));
      quiet = 0;
    } else if (pedals && !findButton(list, GAS)) {
      quiet = 0;
    } else if (++quiet >= 3) {
      return;
    }
    await page.waitForTimeout(200);
  }
  const shown = (list || []).map((b) => b.command).join(', ');
  throw new Error(`the driving scene never came free of panels${pedals ? ' with its pedals (GAS)' : ''}; shown: ${shown}`);
}

// Scenario script lines a run prints: expectation or error lines and the summary.
export function resultLines(text) {
  return text.split('\n').filter((l) => /^[^ ]+:[0-9]+: /.test(l) || /^[0-9]+ passed, [0-9]+ failed$/.test(l));
}

export function scenarioScripts() {
  const dir = path.join(repoRoot, 'scenarios');
  return readdirSync(dir)
    .filter((f) => f.endsWith('.sim'))
    .sort()
    .map((f) => `scenarios/${f}`);
}

// Frames a script runs (frames N, seconds S) and its boots and loads: its share of a time-out.
export function scriptWeight(text) {
  let frames = 0;
  let loads = 0;
  for (const raw of text.split('\n')) {
    const words = raw.replace(/(^|\s)#.*$/, '').trim().split(/\s+/);
    if (words[0] === 'frames') frames += Math.max(0, Number(words[1]) || 0);
    else if (words[0] === 'seconds') frames += Math.ceil(Math.max(0, Number(words[1]) || 0) * 60);
    else if (words[0] === 'boot' || words[0] === 'load') loads += 1;
  }
  return { frames, loads };
}
