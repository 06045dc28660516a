// Reads the PNG files the headless host and ImageMagick write, for comparing pictures pixel for pixel.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

// A non-interlaced PNG as 0xRRGGBB words: palette (1 to 8 bits), grey, RGB or RGBA at 8 bits.
function read_png(file) {
  const data = fs.readFileSync(file);
  let at = 8, width = 0, height = 0, depth = 0, type = 0, palette = null;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.toString('ascii', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); depth = body[8]; type = body[9]; if (body[12]) throw new Error('interlaced ' + file); }
    if (kind === 'PLTE') palette = body;
    if (kind === 'IDAT') idat.push(body);
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  const bits = depth * channels;
  const stride = Math.ceil(width * bits / 8);
  const step = Math.max(1, bits >> 3);
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; ++i) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= step ? rows[y * stride + i - step] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= step ? rows[(y - 1) * stride + i - step] : 0;
      let v = x;
      if (filter === 1) v = x + a;
      else if (filter === 2) v = x + b;
      else if (filter === 3) v = x + ((a + b) >> 1);
      else if (filter === 4) { const p = a + b - c; const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v = x + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c); }
      rows[y * stride + i] = v & 255;
    }
  }
  const out = new Uint32Array(width * height);
  for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) {
    const row = y * stride;
    let rgb;
    if (type === 3) {
      const bit = x * depth;
      const index = (rows[row + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      rgb = (palette[3 * index] << 16) | (palette[3 * index + 1] << 8) | palette[3 * index + 2];
    } else if (type === 0) { const g = rows[row + x]; rgb = (g << 16) | (g << 8) | g; }
    else { const i = row + x * channels; rgb = (rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2]; }
    out[y * width + x] = rgb;
  }
  return { width, height, pixels: out };
}

module.exports = { read_png };
