// The two picture formats the web tests compare: the runner's 24-bit BMP
// frames and the browser's PNG screenshots, both read into RGB rows.
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

// {width, height, rgb: Buffer of width*height*3}
function ReadBmp(file) {
  const data = fs.readFileSync(file);
  const offset = data.readUInt32LE(10);
  const width = data.readInt32LE(18);
  const raw_height = data.readInt32LE(22);
  const height = Math.abs(raw_height);
  if (data.readUInt16LE(28) !== 24) throw new Error(`${file}: not a 24-bit BMP`);
  const stride = Math.ceil(width * 3 / 4) * 4;
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    const row = raw_height > 0 ? height - 1 - y : y;  // bottom-up unless the height is negative
    for (let x = 0; x < width; ++x) {
      const at = offset + row * stride + x * 3;
      rgb[(y * width + x) * 3] = data[at + 2];
      rgb[(y * width + x) * 3 + 1] = data[at + 1];
      rgb[(y * width + x) * 3 + 2] = data[at];
    }
  }
  return { width, height, rgb };
}

// Not interlaced: 8-bit RGB or RGBA, what Chromium's screenshots are, and
// palette images of 1 to 8 bits, such as the committed docs/panel.png.
function ReadPng(buffer) {
  const width = buffer.readUInt32BE(16);
  const height = buffer.readUInt32BE(20);
  const depth = buffer[24];
  const type = buffer[25];
  const channels = { 2: 3, 3: 1, 6: 4 }[type];
  const depth_ok = type === 3 ? [1, 2, 4, 8].includes(depth) : depth === 8;
  if (!channels || !depth_ok || buffer[28] !== 0) throw new Error('unexpected PNG layout');
  const chunks = [];
  let palette = null;
  for (let at = 8; at < buffer.length;) {
    const length = buffer.readUInt32BE(at);
    const name = buffer.toString('latin1', at + 4, at + 8);
    if (name === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    if (name === 'PLTE') palette = buffer.subarray(at + 8, at + 8 + length);
    at += 12 + length;
  }
  if (type === 3 && !palette) throw new Error('a palette PNG without its palette');
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = Math.ceil(width * channels * depth / 8);
  const unit = Math.max(1, channels * depth / 8);  // how far back the filters look, in bytes
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= unit ? pixels[y * stride + i - unit] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= unit && y > 0 ? pixels[(y - 1) * stride + i - unit] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const p = y * width + x;
      if (type !== 3) {
        pixels.copy(rgb, p * 3, y * stride + x * channels, y * stride + x * channels + 3);
        continue;
      }
      const bit = x * depth;
      const index = (pixels[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(rgb, p * 3, index * 3, index * 3 + 3);
    }
  }
  return { width, height, rgb };
}

// The pixels of the rectangle (x, y, w, h) of an image, as a new image.
function Crop(image, x, y, w, h) {
  const rgb = Buffer.alloc(w * h * 3);
  for (let row = 0; row < h; ++row)
    image.rgb.copy(rgb, row * w * 3, ((y + row) * image.width + x) * 3, ((y + row) * image.width + x + w) * 3);
  return { width: w, height: h, rgb };
}

// How many pixels differ, and the first one that does (for the message).
function Differences(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { count: Infinity, first: 'sizes differ' };
  let count = 0, first = null;
  for (let p = 0; p < a.width * a.height; ++p) {
    if (a.rgb[p * 3] !== b.rgb[p * 3] || a.rgb[p * 3 + 1] !== b.rgb[p * 3 + 1] || a.rgb[p * 3 + 2] !== b.rgb[p * 3 + 2]) {
      if (first === null) first = `(${p % a.width}, ${Math.floor(p / a.width)})`;
      ++count;
    }
  }
  return { count, first };
}

module.exports = { ReadBmp, ReadPng, Crop, Differences };
