// scripts/web-run: scenario scripts in the browser build, as kerbside-sim runs them natively.
import { existsSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import {
  findChromium,
  launchOptions,
  loadPlaywright,
  missingBuildFiles,
  scriptWeight,
  startServer,
  webDir,
} from './lib.mjs';

const HELP = `usage: scripts/web-run [--seed N] [--store PATH] [--settings PATH] FILE.sim...

Runs scenario scripts in the browser build (build/web, or $KERBSIDE_WEB_DIR) in headless
Chromium, and prints what kerbside-sim prints: the program's stdout lines on stdout, its
stderr lines on stderr, and kerbside-sim's exit code (0 all passed, 1 an expectation failed,
2 a script was malformed). It serves the build on 127.0.0.1 at a free port, opens
index.html?web-scripts, writes each FILE into the page's file system at the same path (a
relative path below /), and calls kerbside_sim with the arguments.

--store PATH, --settings PATH
    The file on disk (and its -wal, -shm and -journal files) is copied into the page's file
    system at the same path before the run, and back onto disk after it, so the run reads and
    changes it as kerbside-sim would. A file the run removed is removed on disk; a run that
    times out or crashes leaves the disk as it was.

Exit 3: no build, no browser (chromium on PATH, or $CHROMIUM), no playwright-core
(run tests/web/setup), the page did not start within 120 s, crashed, or gave no result within
the time-out: 60 s plus 0.2 s for each frame and 10 s for each boot and load the scripts have
($KERBSIDE_WEB_TIMEOUT=SECONDS sets another). The browser and the server end with web-run.`;

const FAIL = 3;

function fail(message) {
  process.stderr.write(`web-run: ${message}\n`);
  process.exit(FAIL);
}

// Options whose value is a file that the page must share with the disk.
const fileOptions = new Set(['--store', '--settings']);
const valueOptions = new Set(['--seed', '--store', '--settings']);

function parse(argv) {
  const scripts = [];
  const shared = [];
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--help' || arg === '-h') {
      process.stdout.write(HELP + '\n');
      process.exit(0);
    }
    if (valueOptions.has(arg) && i + 1 < argv.length) {
      if (fileOptions.has(arg)) shared.push(argv[i + 1]);
      ++i;
    } else if (!arg.startsWith('--')) {
      scripts.push(arg);
    }
    // Anything else goes to the program as it is, which answers as kerbside-sim does.
  }
  return { scripts, shared };
}

const SIDECARS = ['', '-wal', '-shm', '-journal'];

async function main() {
  const argv = process.argv.slice(2);
  if (argv.some((a) => a.includes('\n'))) fail('an argument with a line break cannot be passed to the page');
  const { scripts, shared } = parse(argv);

  const dir = webDir();
  const missing = missingBuildFiles(dir);
  if (missing.length) fail(`no browser build in ${dir} (missing ${missing.join(', ')}): run make web, or set KERBSIDE_WEB_DIR`);
  const chromium = findChromium();
  if (chromium.error) fail(chromium.error);
  const pw = await loadPlaywright();
  if (!pw) fail('playwright-core is not installed: run tests/web/setup');

  // Files the page gets: the scripts that exist (a missing one is the program's to report).
  const files = [];
  let frames = 0;
  let loads = 0;
  for (const script of scripts) {
    if (!existsSync(script)) continue;
    let bytes;
    try {
      bytes = readFileSync(script);
    } catch {
      continue; // a folder or an unreadable file: the program reports it
    }
    files.push([script, bytes.toString('base64')]);
    const weight = scriptWeight(bytes.toString('utf8'));
    frames += weight.frames;
    loads += weight.loads;
  }
  const storeNames = shared.flatMap((p) => SIDECARS.map((s) => p + s));
  const storeIn = storeNames.map((p) => [p, existsSync(p) ? readFileSync(p).toString('base64') : null]);

  const timeoutS = Number(process.env.KERBSIDE_WEB_TIMEOUT) || 60 + 0.2 * frames + 10 * loads;
  const startS = 120;

  let server;
  try {
    server = await startServer(dir);
  } catch (e) {
    fail(e.message);
  }
  const stop = (code) => {
    server.stop();
    process.exit(code);
  };
  for (const [signal, code] of [['SIGINT', 130], ['SIGTERM', 143], ['SIGHUP', 129]]) {
    process.on(signal, () => stop(code));
  }

  let browser;
  try {
    browser = await pw.chromium.launch({
      ...launchOptions(chromium.path),
      handleSIGINT: false,
      handleSIGTERM: false,
      handleSIGHUP: false,
      timeout: startS * 1000,
    });
  } catch (e) {
    process.stderr.write(`web-run: chromium (${chromium.path}) did not start: ${e.message}\n`);
    stop(FAIL);
  }
  const context = await browser.newContext({ viewport: { width: 640, height: 360 }, serviceWorkers: 'block' });
  const page = await context.newPage();
  const consoleTail = [];
  page.on('console', (m) => {
    consoleTail.push(`${m.type()}: ${m.text()}`);
    if (consoleTail.length > 20) consoleTail.shift();
  });
  page.on('pageerror', (e) => consoleTail.push(`page error: ${e.message}`));
  const crashed = new Promise((_, reject) => page.on('crash', () => reject(new Error('the page crashed'))));
  crashed.catch(() => {});
  const tail = () => (consoleTail.length ? '\nthe page said:\n  ' + consoleTail.join('\n  ') : '');

  try {
    await Promise.race([
      (async () => {
        await page.goto(server.url + 'index.html?web-scripts', { timeout: startS * 1000 });
        await page.waitForFunction(() => window.kerbsideReady === true || !!window.kerbsideFailed, null, {
          timeout: startS * 1000,
          polling: 100,
        });
        const failed = await page.evaluate(() =>
          window.kerbsideFailed ? `${window.kerbsideFailed}: ${document.body.innerText.trim()}` : null,
        );
        if (failed) throw Object.assign(new Error(`the page failed: ${failed}`), { whole: true });
      })(),
      crashed,
    ]);
  } catch (e) {
    process.stderr.write(`web-run: the page at ${server.url}index.html?web-scripts did not get ready: ${e.whole ? e.message : e.message.split('\n')[0]}${tail()}\n`);
    stop(FAIL);
  }

  const run = page.evaluate(
    ({ files, storeIn, storeNames, args }) => {
      const FS = Module.FS;
      const fromBase64 = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const toBase64 = (bytes) => {
        let s = '';
        for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(s);
      };
      const put = (p, b64) => {
        const at = p.startsWith('/') ? p : '/' + p;
        FS.mkdirTree(at.slice(0, at.lastIndexOf('/')) || '/');
        FS.writeFile(at, fromBase64(b64));
      };
      for (const [p, b64] of files) put(p, b64);
      for (const [p, b64] of storeIn) {
        if (b64 !== null) put(p, b64);
        else
          try {
            FS.unlink(p);
          } catch {}
      }
      const output = window.kerbsideOutput;
      if (!output) return { error: 'the page keeps no window.kerbsideOutput' };
      const out0 = output.out.length;
      const err0 = output.err.length;
      let code = null;
      let error = null;
      try {
        code = Module.ccall('kerbside_sim', 'number', ['string'], [args.join('\n')]);
      } catch (e) {
        error = String((e && e.stack) || e);
      }
      const storeOut = storeNames.map((p) => {
        try {
          return [p, toBase64(FS.readFile(p))];
        } catch {
          return [p, null];
        }
      });
      return { code, error, out: output.out.slice(out0), err: output.err.slice(err0), storeOut };
    },
    { files, storeIn, storeNames, args: argv },
  );
  run.catch(() => {});
  let timer;
  const timedOut = new Promise((_, reject) => {
    timer = setTimeout(
      () => reject(new Error(`no result after ${Math.round(timeoutS)} s, the time-out for these scripts (KERBSIDE_WEB_TIMEOUT=SECONDS sets another)`)),
      timeoutS * 1000,
    );
  });
  let result;
  try {
    result = await Promise.race([run, timedOut, crashed]);
  } catch (e) {
    process.stderr.write(`web-run: ${e.message.split('\n')[0]}${tail()}\n`);
    stop(FAIL);
  }
  clearTimeout(timer);

  const lines = (list) => (list && list.length ? list.join('\n') + '\n' : '');
  process.stdout.write(lines(result.out));
  process.stderr.write(lines(result.err));
  if (result.error || !Number.isInteger(result.code)) {
    process.stderr.write(`web-run: kerbside_sim did not return: ${result.error || result.code}${tail()}\n`);
    stop(FAIL);
  }
  for (const [p, b64] of result.storeOut) {
    if (b64 !== null) writeFileSync(p, Buffer.from(b64, 'base64'));
    else rmSync(p, { force: true });
  }
  await browser.close().catch(() => {});
  await new Promise((r) => process.stdout.write('', r));
  stop(result.code);
}

main().catch((e) => fail(e.stack || String(e)));
