#!/usr/bin/env node
// A small static server for the assembled game, for playing on this machine or a phone on the
// same network, and for the browser tests.
// Usage: node serve.mjs DIR [--host 127.0.0.1] [--port 8080] [--log]
// Port 0 picks a free port. The first line printed is "serving DIR at http://HOST:PORT/".
import http from 'node:http';
import os from 'node:os';
import { promises as fsp, realpathSync, statSync } from 'node:fs';
import { extname, join, sep } from 'node:path';
import { gzip } from 'node:zlib';
import { promisify } from 'node:util';

const gzipAsync = promisify(gzip);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.map': 'application/json; charset=utf-8',
  '.data': 'application/octet-stream',
};
const COMPRESSED = new Set(['.js', '.mjs', '.wasm', '.html', '.css', '.json', '.webmanifest', '.txt', '.map']);

function usage(message) {
  if (message) console.error('serve: ' + message);
  console.error('usage: node serve.mjs DIR [--host 127.0.0.1] [--port 8080] [--log]');
  process.exit(2);
}

function parseArgs(argv) {
  const options = { dir: null, host: '127.0.0.1', port: 8080, log: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--host' || arg === '--port') {
      const value = argv[++i];
      if (value === undefined) usage(arg + ' needs a value');
      if (arg === '--host') options.host = value;
      else {
        if (!/^\d+$/.test(value) || Number(value) > 65535) usage('bad port ' + value);
        options.port = Number(value);
      }
    } else if (arg.startsWith('--host=')) options.host = arg.slice(7);
    else if (arg.startsWith('--port=')) options.port = Number(arg.slice(7));
    else if (arg === '--log') options.log = true;
    else if (arg === '--help' || arg === '-h') usage();
    else if (arg.startsWith('--')) usage('unknown option ' + arg);
    else if (options.dir === null) options.dir = arg;
    else usage('one folder only');
  }
  if (options.dir === null) usage();
  if (!Number.isInteger(options.port)) usage('bad port');
  return options;
}

const options = parseArgs(process.argv.slice(2));
let root;
try {
  root = realpathSync(options.dir);
  if (!statSync(root).isDirectory()) usage(options.dir + ' is not a folder');
} catch (err) {
  usage(options.dir + ': ' + err.code);
}
const rootPrefix = root.endsWith(sep) ? root : root + sep;

// Compressed bytes, kept while the file's size and time stay the same.
const gzipCache = new Map();

async function gzipped(path, stat, bytes) {
  const key = path;
  const stamp = stat.size + ':' + stat.mtimeMs;
  const hit = gzipCache.get(key);
  if (hit && hit.stamp === stamp) return hit.bytes;
  const packed = await gzipAsync(bytes, { level: 6 });
  gzipCache.set(key, { stamp, bytes: packed });
  return packed;
}

function acceptsGzip(header) {
  if (!header) return false;
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().split(';');
    if (name.trim().toLowerCase() !== 'gzip' && name.trim() !== '*') continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return !q || parseFloat(q.slice(2)) > 0;
  }
  return false;
}

// The file a URL path names inside root, or null for anything outside it or not a plain file.
async function resolveFile(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return { status: 400 };
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return { status: 400 };
  const parts = decoded.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.includes('..')) return { status: 403 };
  let real;
  try {
    real = await fsp.realpath(join(root, ...parts));
  } catch {
    return { status: 404 };
  }
  // A symlink may point anywhere; only what lands inside root is served.
  if (real !== root && !real.startsWith(rootPrefix)) return { status: 403 };
  let stat = await fsp.stat(real);
  if (stat.isDirectory()) {
    // A folder is its index.html, never a listing.
    if (!decoded.endsWith('/')) return { status: 404 };
    try {
      real = await fsp.realpath(join(real, 'index.html'));
      if (!real.startsWith(rootPrefix)) return { status: 403 };
      stat = await fsp.stat(real);
    } catch {
      return { status: 404 };
    }
  }
  if (!stat.isFile()) return { status: 404 };
  return { status: 200, path: real, stat };
}

function sendStatus(res, status, head) {
  const text = http.STATUS_CODES[status] || 'Error';
  res.writeHead(status, {
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': Buffer.byteLength(text + '\n'),
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  res.end(head ? undefined : text + '\n');
}

async function handle(req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return sendStatus(res, 405, false);
  }
  const head = req.method === 'HEAD';
  let pathname;
  try {
    pathname = new URL(req.url, 'http://x').pathname;
  } catch {
    return sendStatus(res, 400, head);
  }
  // new URL folds "/a/../b", so a raw ".." in the request line is refused before that.
  if (/(^|\/|%2f)(\.|%2e){2}(\/|%2f|$)/i.test(req.url.split('?')[0])) return sendStatus(res, 403, head);
  const found = await resolveFile(pathname);
  if (found.status !== 200) return sendStatus(res, found.status, head);

  const ext = extname(found.path).toLowerCase();
  const etag = '"' + found.stat.size.toString(16) + '-' + Math.floor(found.stat.mtimeMs).toString(16) + '"';
  const headers = {
    'Content-Type': TYPES[ext] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'ETag': etag,
    'Last-Modified': found.stat.mtime.toUTCString(),
    'X-Content-Type-Options': 'nosniff',
  };
  const compressible = COMPRESSED.has(ext);
  if (compressible) headers['Vary'] = 'Accept-Encoding';
  if (req.headers['if-none-match'] === etag) {
    res.writeHead(304, headers);
    return res.end();
  }
  let body = await fsp.readFile(found.path);
  if (compressible && body.length > 256 && acceptsGzip(req.headers['accept-encoding'])) {
    const packed = await gzipped(found.path, found.stat, body);
    // The page's progress bar needs the plain size; Content-Length is the packed one.
    headers['X-Uncompressed-Length'] = String(body.length);
    headers['Content-Encoding'] = 'gzip';
    body = packed;
  }
  headers['Content-Length'] = body.length;
  res.writeHead(200, headers);
  res.end(head ? undefined : body);
}

function urlFor(host, port) {
  return 'http://' + (host.includes(':') ? '[' + host + ']' : host) + ':' + port + '/';
}

function networkAddresses(family) {
  const found = [];
  for (const list of Object.values(os.networkInterfaces())) {
    for (const a of list || []) {
      if (a.internal) continue;
      if (family === 'IPv4' && a.family !== 'IPv4') continue;
      if (a.family === 'IPv6' && a.address.startsWith('fe80')) continue;
      found.push(a.address);
    }
  }
  return found;
}

const server = http.createServer((req, res) => {
  const started = Date.now();
  if (options.log) {
    res.on('finish', () => {
      console.log(req.method + ' ' + req.url + ' ' + res.statusCode + ' ' + (Date.now() - started) + 'ms');
    });
  }
  handle(req, res).catch((err) => {
    console.error('serve: ' + req.url + ': ' + err.message);
    if (!res.headersSent) sendStatus(res, 500, req.method === 'HEAD');
    else res.destroy();
  });
});
server.keepAliveTimeout = 5000;

server.on('error', (err) => {
  console.error('serve: ' + (err.code === 'EADDRINUSE'
    ? 'port ' + options.port + ' on ' + options.host + ' is taken; try --port 0'
    : err.message));
  process.exit(1);
});

server.listen(options.port, options.host, () => {
  const { port } = server.address();
  console.log('serving ' + options.dir + ' at ' + urlFor(options.host, port));
  const any = options.host === '0.0.0.0' || options.host === '::';
  if (any) {
    console.log('  on this machine: ' + urlFor('127.0.0.1', port));
    for (const address of networkAddresses(options.host === '::' ? 'any' : 'IPv4')) {
      console.log('  on the network:  ' + urlFor(address, port));
    }
  }
});

let stopping = false;
function stop(signal) {
  if (stopping) return;
  stopping = true;
  server.close(() => {
    console.log('serve: stopped (' + signal + ')');
    process.exit(0);
  });
  server.closeAllConnections();
  // A connection that will not close must not keep the process up.
  setTimeout(() => process.exit(0), 2000).unref();
}
process.on('SIGINT', () => stop('SIGINT'));
process.on('SIGTERM', () => stop('SIGTERM'));
