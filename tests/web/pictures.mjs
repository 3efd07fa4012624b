// pictures.mjs: the native host's PNG shots decoded, and pictures compared pixel by pixel.
import { inflateSync } from 'node:zlib';

export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at), name = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (name === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : 3;
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgba = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 0xFF;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) rgba[(y * width + x) * 4 + k] = line[x * channels + k];
      rgba[(y * width + x) * 4 + 3] = 0xFF;
    }
    previous = line;
  }
  return { width, height, rgba };
}

// Pixels that differ between a canvas picture and a shot, outside `masked` cells
// ([first column, end column, row] of text cells).
export function differences(canvas, shot, masked = []) {
  if (canvas.width !== shot.width || canvas.height !== shot.height) return Infinity;
  let count = 0;
  for (let y = 0; y < shot.height; ++y)
    for (let x = 0; x < shot.width; ++x) {
      if (masked.some(([c0, c1, r]) => x >= c0 * 8 && x < c1 * 8 && y >= r * 16 && y < r * 16 + 16)) continue;
      const i = (y * shot.width + x) * 4;
      if (canvas.rgba[i] !== shot.rgba[i] || canvas.rgba[i + 1] !== shot.rgba[i + 1] || canvas.rgba[i + 2] !== shot.rgba[i + 2]) ++count;
    }
  return count;
}

// The difference of two pictures as the eye blends dithering: RMSE (0 to 255) after a
// Gaussian blur of sigma 1 over each component.
export function blurredRmse(a, b) {
  const { width, height } = a;
  const kernel = [-3, -2, -1, 0, 1, 2, 3].map((i) => Math.exp(-0.5 * i * i));
  const total = kernel.reduce((x, y) => x + y);
  const blur = (rgba) => {
    const pass = (source, dx, dy) => {
      const out = new Float64Array(width * height * 3);
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x)
          for (let c = 0; c < 3; ++c) {
            let v = 0;
            for (let i = -3; i <= 3; ++i) {
              const sx = Math.min(width - 1, Math.max(0, x + i * dx)), sy = Math.min(height - 1, Math.max(0, y + i * dy));
              v += kernel[i + 3] * source(sx, sy, c);
            }
            out[(y * width + x) * 3 + c] = v / total;
          }
      return out;
    };
    const across = pass((x, y, c) => rgba[(y * width + x) * 4 + c], 1, 0);
    return pass((x, y, c) => across[(y * width + x) * 3 + c], 0, 1);
  };
  const ba = blur(a.rgba), bb = blur(b.rgba);
  let sum = 0;
  for (let i = 0; i < ba.length; ++i) sum += (ba[i] - bb[i]) ** 2;
  return Math.sqrt(sum / ba.length);
}

// The mean red and blue of columns x0 to x1 of a decoded picture.
export function meanRedBlue({ width, height, rgba }, x0, x1) {
  let red = 0, blue = 0;
  for (let y = 0; y < height; ++y)
    for (let x = x0; x < x1; ++x) { red += rgba[(y * width + x) * 4]; blue += rgba[(y * width + x) * 4 + 2]; }
  const n = height * (x1 - x0);
  return { red: red / n, blue: blue / n };
}
