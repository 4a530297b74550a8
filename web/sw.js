// Keeps the game's own files on the device so it starts, and plays, with no network.
// The assembler writes the build's version over the placeholder below, so every build is a new
// worker to the browser (it compares the bytes of sw.js) and gets installed.
'use strict';

const BUILD = '@KERBSIDE_BUILD@';
const PREFIX = 'kerbside-';
const FILES = [
  'index.html',
  'page.js',
  'page.css',
  'kerbside.js',
  'kerbside.wasm',
  'manifest.webmanifest',
  'version.txt',
  'icons/icon-192.png',
  'icons/icon-512.png',
  'icons/icon-maskable-512.png',
];

const base = new URL('./', self.location.href);
const listed = new Set(FILES.map((name) => new URL(name, base).href));
const indexUrl = new URL('index.html', base).href;
const substituted = !BUILD.startsWith('@');
let cacheName = substituted ? PREFIX + BUILD : null;

// Without a substituted build the name comes from version.txt at install; a restarted worker
// takes the newest of its caches, which is the one its own install filled.
async function currentCacheName() {
  if (cacheName) return cacheName;
  const names = (await caches.keys()).filter((name) => name.startsWith(PREFIX));
  cacheName = names.length ? names[names.length - 1] : null;
  return cacheName;
}

// A copy with the plain body's size and no transfer encoding, so the page's progress bar reads
// the right length when the file comes from here.
async function storable(response) {
  const body = await response.arrayBuffer();
  const headers = new Headers();
  for (const [key, value] of response.headers) {
    const k = key.toLowerCase();
    if (k === 'content-encoding' || k === 'content-length' || k === 'x-uncompressed-length' ||
        k === 'transfer-encoding' || k === 'set-cookie') continue;
    headers.set(key, value);
  }
  headers.set('Content-Length', String(body.byteLength));
  return new Response(body, { status: 200, statusText: 'OK', headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const answer = await fetch(new URL('version.txt', base), { cache: 'no-store' });
    if (!answer.ok) throw new Error('version.txt: HTTP ' + answer.status);
    const version = (await answer.text()).trim();
    if (!/^[0-9a-zA-Z._-]+$/.test(version)) throw new Error('version.txt holds no version');
    // The files changed under us since this sw.js was served: the next check gets the new one.
    if (substituted && version !== BUILD) throw new Error('version.txt is ' + version + ', not ' + BUILD);
    const name = PREFIX + version;
    const cache = await caches.open(name);
    try {
      await Promise.all(FILES.map(async (file) => {
        const url = new URL(file, base).href;
        // Revalidated, so a first visit's download is reused, never a stale one.
        const response = await fetch(url, { cache: 'no-cache', credentials: 'same-origin' });
        if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
        await cache.put(url, await storable(response));
      }));
    } catch (err) {
      await caches.delete(name);
      throw err;
    }
    cacheName = name;
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const keepName = await currentCacheName();
    for (const name of await caches.keys()) {
      if (name.startsWith(PREFIX) && name !== keepName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== base.origin) return;

  let key = null;
  if (request.mode === 'navigate') {
    // Any query string (?web-scripts, ?scene=1) still means the one page.
    const path = url.origin + url.pathname;
    if (path === base.href || path === indexUrl) key = indexUrl;
  } else if (!url.search && listed.has(url.href.replace(/#.*$/, ''))) {
    key = url.origin + url.pathname;
  }
  if (!key) return;

  event.respondWith((async () => {
    const name = await currentCacheName();
    if (name) {
      const cache = await caches.open(name);
      const hit = await cache.match(key);
      if (hit) return hit;
    }
    return fetch(request);
  })());
});
