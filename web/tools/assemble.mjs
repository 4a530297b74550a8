#!/usr/bin/env node
// Puts the browser build together in one folder to serve as static files:
// the page from web/, kerbside.js + kerbside.wasm from the emscripten build, the icons and
// version.txt. Usage: node assemble.mjs OUT_DIR BUILT_DIR
// Running it again changes only what changed (the server's compressed copies and the browser's
// revalidation key off file times).
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { makeIcons } from './make-icons.mjs';

const WEB = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const PAGE_FILES = ['index.html', 'page.js', 'page.css', 'manifest.webmanifest'];
const GAME_FILES = ['kerbside.js', 'kerbside.wasm'];
const BUILD_PLACEHOLDER = '@KERBSIDE_BUILD@';

const [outArg, builtArg] = process.argv.slice(2);
if (!outArg || !builtArg || process.argv.length > 4) {
  console.error('usage: node assemble.mjs OUT_DIR BUILT_DIR');
  process.exit(2);
}
const out = resolve(outArg);
const built = resolve(builtArg);

for (const name of GAME_FILES) {
  if (!existsSync(join(built, name))) {
    console.error('assemble: ' + join(built, name) + ' is missing (build the web target first)');
    process.exit(1);
  }
}

const changed = [];
// Through a temporary name, so a server reading the folder meanwhile never sees half a file.
function put(name, bytes) {
  const path = join(out, name);
  if (existsSync(path) && readFileSync(path).equals(bytes)) return;
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path + '.part', bytes);
  renameSync(path + '.part', path);
  changed.push(name);
}

mkdirSync(out, { recursive: true });
const js = readFileSync(join(built, 'kerbside.js'));
const wasm = readFileSync(join(built, 'kerbside.wasm'));
const version = createHash('sha256').update(wasm).update(js).digest('hex').slice(0, 16);

put('kerbside.wasm', wasm);
put('kerbside.js', js);
for (const name of PAGE_FILES) put(name, readFileSync(join(WEB, name)));
for (const name of makeIcons(join(out, 'icons'))) changed.push('icons/' + name);

const sw = readFileSync(join(WEB, 'sw.js'), 'utf8');
if (!sw.includes(BUILD_PLACEHOLDER)) {
  console.error('assemble: web/sw.js has lost its ' + BUILD_PLACEHOLDER + ' placeholder');
  process.exit(1);
}
// Last, so an installing service worker never pairs the new version with old files.
put('sw.js', Buffer.from(sw.split(BUILD_PLACEHOLDER).join(version)));
put('version.txt', Buffer.from(version + '\n'));

console.log('assembled ' + outArg + ' (version ' + version + '; ' +
  (changed.length ? 'updated ' + changed.join(', ') : 'nothing changed') + ')');
