#!/usr/bin/env node
// Draws the app icons (an orange car on the road by a striped kerb) and writes them as PNG:
// icon-192.png, icon-512.png, icon-maskable-512.png.  Usage: node make-icons.mjs OUT_DIR
import { mkdirSync, writeFileSync, readFileSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync } from 'node:zlib';

// --- PNG --------------------------------------------------------------------------------

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// RGBA, 8 bits a channel.
export function encodePng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 6; // colour type: RGBA
  const stride = width * 4;
  const raw = Buffer.alloc((stride + 1) * height);
  for (let y = 0; y < height; y++) {
    // Filter "up": the picture's large flat areas pack far smaller.
    const row = y * (stride + 1);
    raw[row] = y === 0 ? 0 : 2;
    for (let x = 0; x < stride; x++) {
      const value = rgba[y * stride + x];
      raw[row + 1 + x] = y === 0 ? value : (value - rgba[(y - 1) * stride + x]) & 0xff;
    }
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(raw, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// --- shapes (unit square, y down) --------------------------------------------------------

const hex = (h) => [parseInt(h.slice(1, 3), 16), parseInt(h.slice(3, 5), 16), parseInt(h.slice(5, 7), 16)];
const C = {
  skyTop: hex('#222a38'),
  skyBottom: hex('#12161d'),
  road: hex('#2e333c'),
  roadEdge: hex('#3b414b'),
  kerbOrange: hex('#ff8a1e'),
  kerbCream: hex('#f2efe6'),
  kerbShade: hex('#0b0d11'),
  pavement: hex('#181c23'),
  body: hex('#ff8a1e'),
  bodyLight: hex('#ffa548'),
  bodyDark: hex('#d8680d'),
  glass: hex('#1a2230'),
  glassLight: hex('#33445a'),
  arch: hex('#11141a'),
  tyre: hex('#0f1115'),
  rim: hex('#cfd4dc'),
  hub: hex('#6b727d'),
  headlight: hex('#fff3c4'),
  taillight: hex('#ff4433'),
};

const circle = (x, y, cx, cy, r) => (x - cx) ** 2 + (y - cy) ** 2 < r * r;

function roundBox(x, y, x0, y0, x1, y1, r) {
  const cx = Math.min(Math.max(x, x0 + r), x1 - r);
  const cy = Math.min(Math.max(y, y0 + r), y1 - r);
  return x >= x0 && x <= x1 && y >= y0 && y <= y1 && (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
}

// Distance to a polygon's outline, negative inside.
function polygonDistance(x, y, points) {
  let d = Infinity;
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [ax, ay] = points[j];
    const [bx, by] = points[i];
    const ex = bx - ax, ey = by - ay;
    const t = Math.max(0, Math.min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)));
    d = Math.min(d, Math.hypot(x - ax - ex * t, y - ay - ey * t));
    if ((ay > y) !== (by > y) && x < ax + ((y - ay) * ex) / ey) inside = !inside;
  }
  return inside ? -d : d;
}

const bounds = new WeakMap();
function roundPolygon(x, y, points, r) {
  let b = bounds.get(points);
  if (!b) {
    const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
    b = [Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)];
    bounds.set(points, b);
  }
  if (x < b[0] - r || x > b[2] + r || y < b[1] - r || y > b[3] + r) return false;
  return polygonDistance(x, y, points) < r;
}

const mix = (a, b, t) => [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];

const WHEELS = [[0.305, 0.695], [0.695, 0.695]];
const CABIN = [[0.33, 0.515], [0.405, 0.375], [0.6, 0.375], [0.705, 0.515]];
const REAR_WINDOW = [[0.345, 0.5], [0.41, 0.385], [0.49, 0.385], [0.49, 0.5]];
const FRONT_WINDOW = [[0.515, 0.5], [0.515, 0.385], [0.59, 0.385], [0.68, 0.5]];

// The picture's colour at (x, y); the content is drawn for the unit square but the road and
// kerb run on past its sides so a scaled-down copy still fills a full-bleed square.
function scene(x, y) {
  let c = mix(C.skyTop, C.skyBottom, Math.min(1, Math.max(0, y / 0.7)));
  // A faint glow behind the car lifts it off the dark.
  const glow = Math.max(0, 1 - Math.hypot((x - 0.5) / 0.55, (y - 0.5) / 0.4));
  c = mix(c, [60, 52, 50], glow * glow * 0.5);

  if (y > 0.7) c = C.road;
  if (y > 0.7 && y < 0.712) c = C.roadEdge;
  if (y > 0.8 && y < 0.875) {
    const stripe = Math.floor((x - (y - 0.8) * 0.6) / 0.1);
    c = (stripe & 1) === 0 ? C.kerbOrange : C.kerbCream;
    if (y > 0.86) c = mix(c, C.kerbShade, 0.45);
  }
  if (y >= 0.875) c = y < 0.89 ? C.kerbShade : C.pavement;

  // Shadow under the car.
  const shadow = ((x - 0.5) / 0.42) ** 2 + ((y - 0.772) / 0.022) ** 2;
  if (shadow < 1) c = mix(c, [8, 9, 12], 0.75 * (1 - shadow));

  // Body and cabin.
  const inCabin = roundPolygon(x, y, CABIN, 0.03);
  const inBody = roundBox(x, y, 0.13, 0.5, 0.87, 0.71, 0.065);
  if (inCabin || inBody) {
    c = C.body;
    if (y < 0.565 && inBody) c = C.bodyLight;
    if (y > 0.655) c = C.bodyDark;
    if (Math.abs(x - 0.5) < 0.004 && y > 0.52 && y < 0.66) c = C.bodyDark;
  }
  if (roundPolygon(x, y, REAR_WINDOW, 0.008) || roundPolygon(x, y, FRONT_WINDOW, 0.008)) {
    // A light band across the glass reads as a reflection.
    const band = Math.abs((x - 0.42) + (y - 0.44) * 0.9);
    c = band < 0.03 ? C.glassLight : C.glass;
  }
  if (roundBox(x, y, 0.835, 0.545, 0.875, 0.59, 0.012)) c = C.headlight;
  if (roundBox(x, y, 0.125, 0.54, 0.158, 0.585, 0.01)) c = C.taillight;

  // Wheel arches, tyres, rims.
  for (const [wx, wy] of WHEELS) {
    if (circle(x, y, wx, wy, 0.098) && y < 0.71 && (inBody || inCabin)) c = C.arch;
    if (circle(x, y, wx, wy, 0.082)) c = C.tyre;
    if (circle(x, y, wx, wy, 0.045)) c = C.rim;
    if (circle(x, y, wx, wy, 0.016)) c = C.hub;
  }
  return c;
}

// --- rendering ---------------------------------------------------------------------------

const SAMPLES = 5; // per axis, so 25 a pixel

// maskable: full bleed, the picture shrunk into the middle so the safe circle (radius 0.4)
// holds the whole car; otherwise a rounded square with clear corners.
export function drawIcon(size, { maskable = false } = {}) {
  const rgba = Buffer.alloc(size * size * 4);
  const scale = maskable ? 0.86 : 1;
  const corner = 0.2;
  for (let py = 0; py < size; py++) {
    for (let px = 0; px < size; px++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < SAMPLES; sy++) {
        for (let sx = 0; sx < SAMPLES; sx++) {
          const u = (px + (sx + 0.5) / SAMPLES) / size;
          const v = (py + (sy + 0.5) / SAMPLES) / size;
          if (!maskable && !roundBox(u, v, 0, 0, 1, 1, corner)) continue;
          const [cr, cg, cb] = scene(0.5 + (u - 0.5) / scale, 0.5 + (v - 0.5) / scale);
          r += cr; g += cg; b += cb; a += 1;
        }
      }
      const i = (py * size + px) * 4;
      if (a > 0) {
        rgba[i] = Math.round(r / a);
        rgba[i + 1] = Math.round(g / a);
        rgba[i + 2] = Math.round(b / a);
        rgba[i + 3] = Math.round((255 * a) / (SAMPLES * SAMPLES));
      }
    }
  }
  return encodePng(size, size, rgba);
}

export const ICONS = [
  { name: 'icon-192.png', size: 192, maskable: false },
  { name: 'icon-512.png', size: 512, maskable: false },
  { name: 'icon-maskable-512.png', size: 512, maskable: true },
];

// Writes the icons into dir; a file whose bytes are already right is left alone.
export function makeIcons(dir) {
  mkdirSync(dir, { recursive: true });
  const written = [];
  for (const icon of ICONS) {
    const png = drawIcon(icon.size, icon);
    const path = join(dir, icon.name);
    if (!existsSync(path) || !readFileSync(path).equals(png)) {
      writeFileSync(path, png);
      written.push(icon.name);
    }
  }
  return written;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir) {
    console.error('usage: node make-icons.mjs OUT_DIR');
    process.exit(2);
  }
  makeIcons(dir);
  console.log('icons in ' + dir + ': ' + ICONS.map((i) => i.name).join(', '));
}
