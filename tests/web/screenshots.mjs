// The browser build's pictures for the docs, on a 2400x1080 phone (800x360 CSS px at 3x):
// docs/web-menu.png and docs/web-driving.png. node tests/web/screenshots.mjs [OUT_DIR]
import path from 'node:path';
import {
  GAS,
  buttons,
  centre,
  findButton,
  findChromium,
  launchOptions,
  loadPlaywright,
  menuToCity,
  missingBuildFiles,
  phoneContext,
  repoRoot,
  startServer,
  touchScreen,
  waitFor,
  waitForFirstFrame,
  webDir,
} from './lib.mjs';

const out = path.resolve(process.argv[2] || path.join(repoRoot, 'docs'));
const dir = webDir();
const missing = missingBuildFiles(dir);
const chromium = findChromium();
const pw = await loadPlaywright();
if (missing.length || chromium.error || !pw) {
  console.error(
    `screenshots: ${missing.length ? `no browser build in ${dir} (make web)` : chromium.error || 'run tests/web/setup'}`,
  );
  process.exit(3);
}

const server = await startServer(dir);
const browser = await pw.chromium.launch(launchOptions(chromium.path));
try {
  const context = await phoneContext(browser, { width: 800, height: 360 });
  const page = await context.newPage();
  // The full pixel ratio for the picture.
  await page.goto(server.url + 'index.html?nofullscreen&pixelratio=3');
  await waitForFirstFrame(page);
  // The menu once it has loaded (its first frames show the loading bar).
  await waitFor('the menu', async () => findButton(await buttons(page), 'OnPlayModsClick'), { timeoutMs: 60000 });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(out, 'web-menu.png') });
  const { touch, tap } = await touchScreen(page);
  await menuToCity(page, tap, { weather: 'NotInterested' });
  // Under way, a thumb on GAS.
  const gas = findButton(await buttons(page), GAS);
  await touch('touchStart', [{ ...centre(gas), id: 1 }]);
  await page.waitForTimeout(2500);
  await page.screenshot({ path: path.join(out, 'web-driving.png') });
  await touch('touchEnd', []);
  console.log(`screenshots: ${path.join(out, 'web-menu.png')}, ${path.join(out, 'web-driving.png')}`);
} finally {
  await browser.close();
  await server.stop();
}
