// browser_test.mjs: the web build in Debian's Chromium, headless, against the page
// served on 127.0.0.1, checked against the native headless host running the same
// keys and clicks.
// node browser_test.mjs --site DIR --native TANGLOO [--port FIRST]
// TANGLOO_WEB_FAST=1 leaves out the idle CPU figures (40 s); TANGLOO_WEB_SHOTS=DIR
// keeps a screenshot of the played game there.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync, copyFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = resolve(option('site', join(here, '../../build/web/site')));
const native = resolve(option('native', join(here, '../../build/default/tangloo')));
const firstPort = Number(option('port', '8730'));
const chromium = option('chromium', '/usr/bin/chromium');

const work = mkdtempSync(join(tmpdir(), 'tangloo-web-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));
const failures = [];
const figures = [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(condition, what) {
  console.log((condition ? 'ok   ' : 'FAIL ') + what);
  if (!condition) failures.push(what);
}

// --- PNG files of the native host's `shot` ------------------------------------------

function decodePng(bytes) {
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

// Runs the native headless host on `script` in a fresh game directory holding `files`.
function runNative(name, script, files = {}, programArguments = []) {
  const root = join(work, 'native-' + name), game = join(root, 'c');
  mkdirSync(game, { recursive: true });
  for (const [file, source] of Object.entries(files)) {
    mkdirSync(dirname(join(game, file)), { recursive: true });
    copyFileSync(source, join(game, file));
  }
  writeFileSync(join(root, 'script.txt'), script);
  const run = spawnSync(native, ['--dir', 'c', '--headless', '--script', 'script.txt', ...programArguments], { cwd: root, encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`native run ${name} failed (${run.status}): ${run.stderr}`);
  return root;
}

// Pixels that differ between a canvas picture and a shot, outside `masked` cells.
function differences(canvas, shot, masked = []) {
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

// --- The browser side ------------------------------------------------------------

async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

// Waits until the program has painted nothing for `quietMs` (it waits for input).
async function settle(page, quietMs = 800) {
  let last = -1, since = Date.now();
  for (const deadline = Date.now() + 30000; Date.now() < deadline; await sleep(50)) {
    const paints = await page.evaluate(() => window.tanglooPaints || 0);
    if (paints !== last) { last = paints; since = Date.now(); }
    else if (paints > 0 && Date.now() - since >= quietMs) return;
  }
  throw new Error('the page never settled');
}

async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await sleep(60);
  }
  await settle(page);
}

// A click at the middle of text cell (column, row).
async function click(page, column, row, button = 'left') {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.mouse.click(box.x + (column * 8 + 4) / 640 * box.width, box.y + (row * 16 + 8) / 400 * box.height, { button });
  await sleep(60);
}

// CPU seconds of Chromium's renderer processes (user and system) from /proc.
function rendererCpuSeconds() {
  const ticks = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!command.includes('--type=renderer') || !command.includes(work)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch { /* gone meanwhile */ }
  }
  return total;
}

// The page's own renderer process (the DevTools protocol's ProcessTime), all of
// Chromium's renderers from /proc beside it, and how often the page woke up.
async function idleCpu(page, client, label) {
  const metrics = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics(), allBefore = rendererCpuSeconds(), started = Date.now();
  const waitsBefore = await page.evaluate(() => window.tanglooWaits || 0);
  await sleep(20000);
  const after = await metrics(), seconds = (Date.now() - started) / 1000;
  const share = (after.ProcessTime - before.ProcessTime) / (after.Timestamp - before.Timestamp);
  const all = (rendererCpuSeconds() - allBefore) / seconds;
  const wakes = ((await page.evaluate(() => window.tanglooWaits || 0)) - waitsBefore) / seconds;
  figures.push(`idle CPU on ${label}: ${(share * 100).toFixed(2)} % of a core (the page's renderer process, 20 s; ` +
               `all renderers ${(all * 100).toFixed(2)} %), ${wakes.toFixed(1)} wake-ups a second`);
  // Still, the page sleeps over several ticks at a time (a slower machine only wakes it less).
  check(wakes < 8, `the still page on ${label} wakes up less often than the 18.2 ticks a second`);
}

function listTree(directory) {
  const out = [];
  for (const name of readdirSync(directory).sort()) {
    const path = join(directory, name), info = statSync(path);
    out.push(`${name} ${info.size} ${info.mtimeMs}`);
    if (info.isDirectory()) out.push(...listTree(path).map((line) => name + '/' + line));
  }
  return out;
}

// --- The checks --------------------------------------------------------------------

async function serve() {
  for (let port = firstPort; port < firstPort + 10; ++port) {
    const server = spawn(process.execPath, [join(here, '../../hosts/web/serve.mjs'), site, String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    const address = await new Promise((done) => {
      server.stdout.on('data', (text) => { const m = /http:\/\/\S+/.exec(String(text)); if (m) done(m[0]); });
      server.on('exit', () => done(null));
    });
    if (address) return { server, address };
  }
  throw new Error('no free port to serve the page on');
}

const samplePicture = join(dirname(native), 'game', 'PICTURES', 'FRACT16.GIF');
const manual = join(dirname(native), 'game', 'GAMEDOCS.DOC');
const jigsaw = 'key J\nkey J\nidle\nkey l\nkey l\nidle\ntype MYPHOTO.GIF\nkey Enter\nidle\nkey v\nkey v\nidle\nwait 5\n';
const quit = 'key Space\nidle\nwait 2\nkey q\nkey q\nidle\nkey y\nidle\n';
const huecrack = 'key h\nkey h\nidle\nkey p\nkey p\nidle\nclick 28 24\nidle\nclick 68 4\nclick 10 13\nidle\nkey Down\nidle\n';

// --- Photos imported on the page ----------------------------------------------------

// A JPEG with an EXIF block saying how the photo is to be turned (orientation 1 to 8).
function withOrientation(jpeg, orientation) {
  const tiff = Buffer.from([0x4D, 0x4D, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0]);
  const body = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const segment = Buffer.concat([Buffer.from([0xFF, 0xE1, (body.length + 2) >> 8, (body.length + 2) & 0xFF]), body]);
  return Buffer.concat([jpeg.subarray(0, 2), segment, jpeg.subarray(2)]);
}

// RGB of a picture file as the browser decodes it (GIF and PNG are exact).
async function decodedInPage(page, bytes) {
  const base64 = await page.evaluate(async (b64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]),
                                           { imageOrientation: 'from-image', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return JSON.stringify({ width: bitmap.width, height: bitmap.height, rgba: btoa(text) });
  }, Buffer.from(bytes).toString('base64'));
  const { width, height, rgba } = JSON.parse(base64);
  return { width, height, rgba: Buffer.from(rgba, 'base64') };
}

// The difference of two pictures as the eye blends dithering: RMSE (0 to 255) after a
// Gaussian blur of sigma 1 over each component.
function blurredRmse(a, b) {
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
function meanRedBlue({ width, height, rgba }, x0, x1) {
  let red = 0, blue = 0;
  for (let y = 0; y < height; ++y)
    for (let x = x0; x < x1; ++x) { red += rgba[(y * width + x) * 4]; blue += rgba[(y * width + x) * 4 + 2]; }
  const n = height * (x1 - x0);
  return { red: red / n, blue: blue / n };
}

// Blurred RMSE the page's import may be from tangloo-import's picture of the same
// decoded pixels. Built from the same code, the two GIFs are byte for byte the same
// today; a libm or compiler that rounds one resampled value the other way sends the
// error diffusion down another path, which this much allows for.
const importTolerance = 1;

async function photoImportChecks(browser, address) {
  // A first visit of its own, so that the game directory holds only what it starts with.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => { console.log('page error: ' + error.message); failures.push('page error'); });
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(address);
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  await settle(page);
  const statusText = () => page.evaluate(() => document.getElementById('status').textContent);
  const pictures = () => page.evaluate(() => Module.FS.readdir('/tangloo/PICTURES').filter((n) => n[0] !== '.').sort());
  const importFetched = () => page.evaluate(() => performance.getEntriesByType('resource').some((e) => /photo_import_worker|tangloo-import/.test(e.name)));
  check(!await importFetched(), 'the import module is not loaded before a photo arrives');

  // A photo as a camera held upright stores it: on its side, with EXIF orientation 6
  // (turn clockwise). Stored, red shades are on top and blue ones below; seen, the
  // blue is on the left and the red on the right.
  const stored = Buffer.from(await page.evaluate(async () => {
    const canvas = document.createElement('canvas');
    canvas.width = 480;
    canvas.height = 360;
    const g = canvas.getContext('2d');
    for (let x = 0; x < 480; ++x) {
      g.fillStyle = `rgb(${128 + x * 127 / 480}, ${x * 200 / 480}, 40)`;
      g.fillRect(x, 0, 1, 180);
      g.fillStyle = `rgb(30, ${x * 220 / 480}, ${140 + x * 115 / 480})`;
      g.fillRect(x, 180, 1, 180);
    }
    g.strokeStyle = '#fff';
    g.lineWidth = 9;
    g.beginPath();
    g.arc(240, 180, 110, 0, 2 * Math.PI);
    g.stroke();
    const blob = await new Promise((done) => canvas.toBlob(done, 'image/jpeg', 0.9));
    return btoa(String.fromCharCode(...new Uint8Array(await blob.arrayBuffer())));
  }), 'base64');
  const jpeg = withOrientation(stored, 6);
  const photo = join(work, 'My Holiday.jpg');
  writeFileSync(photo, jpeg);
  const before = await pictures();

  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add-pictures')]);
  const loadStarted = Date.now();
  await chooser.accept([photo]);
  await page.waitForFunction(() => /^(Imported|Cannot)/.test(document.getElementById('status').textContent), { timeout: 60000 });
  figures.push(`first photo import on the page: ${Date.now() - loadStarted} ms from the pick to the picture in PICTURES (the import module loaded on the way)`);
  const told = await statusText();
  check(told === 'Imported My Holiday.jpg as PICTURES\\MYHOLIDA.GIF.', 'a picked photo is imported under its 8.3 name and the page says so: ' + told);
  const madeOnPage = Buffer.from(await page.evaluate(() => {
    const bytes = Module.FS.readFile('/tangloo/PICTURES/MYHOLIDA.GIF');
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }), 'base64');
  check(madeOnPage.subarray(0, 6).toString('latin1') === 'GIF87a' && madeOnPage.readUInt16LE(6) === 320 && madeOnPage.readUInt16LE(8) === 200,
        'the imported picture is a 320 x 200 GIF87a');

  // Turned as its EXIF data says.
  const seen = await decodedInPage(page, madeOnPage);
  const left = meanRedBlue(seen, 0, 80), right = meanRedBlue(seen, 240, 320);
  check(left.blue > left.red + 60 && right.red > right.blue + 60, 'the photo is turned as its EXIF orientation says');

  // The same decoded pixels through the native tangloo-import.
  const decoded = await decodedInPage(page, jpeg);
  const decodedPng = Buffer.from(await page.evaluate(async (w, h, b64) => {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.getContext('2d').putImageData(new ImageData(Uint8ClampedArray.from(atob(b64), (c) => c.charCodeAt(0)), w, h), 0, 0);
    const blob = await new Promise((done) => canvas.toBlob(done, 'image/png'));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, decoded.width, decoded.height, decoded.rgba.toString('base64')), 'base64');
  const nativeGame = join(work, 'native-import');
  mkdirSync(nativeGame);
  writeFileSync(join(work, 'MYHOLIDA.png'), decodedPng);
  const imported = spawnSync(join(dirname(native), 'tangloo-import'), ['--dir', nativeGame, join(work, 'MYHOLIDA.png')], { encoding: 'utf8' });
  check(imported.status === 0, 'the native tangloo-import takes the decoded pixels' + (imported.status === 0 ? '' : ': ' + imported.stderr.trim()));
  if (imported.status === 0) {
    const madeNatively = readFileSync(join(nativeGame, 'PICTURES', 'MYHOLIDA.GIF'));
    const difference = madeOnPage.equals(madeNatively) ? 0 : blurredRmse(seen, await decodedInPage(page, madeNatively));
    figures.push(`photo import, page against the native tangloo-import on the same decoded pixels: ${madeOnPage.equals(madeNatively) ? 'byte for byte the same GIF' : `blurred RMSE ${difference.toFixed(3)}`}`);
    check(difference <= importTolerance, `the page's picture is the native tangloo-import's, within a blurred RMSE of ${importTolerance}`);
  }

  // A damaged photo dropped on the page: refused, and nothing is written.
  const dropped = (name, b64) => page.evaluate((n, data) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], n));
    document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, b64);
  const damaged = Buffer.concat([decodedPng.subarray(0, 33), Buffer.alloc(200, 0x5A)]);
  await dropped('broken.png', damaged.toString('base64'));
  await page.waitForFunction(() => /broken\.png/.test(document.getElementById('status').textContent), { timeout: 60000 });
  const refusal = await statusText();
  check(refusal.startsWith('Cannot import broken.png: cannot decode it'), 'a damaged photo gets a clear message: ' + refusal);
  check(JSON.stringify(await pictures()) === JSON.stringify([...before, 'MYHOLIDA.GIF'].sort()), 'a damaged photo writes nothing');

  // Dropped again, the photo gets a name of its own.
  await dropped('My Holiday.jpg', jpeg.toString('base64'));
  await page.waitForFunction(() => /MYHOLID2/.test(document.getElementById('status').textContent), { timeout: 60000 });
  check(await statusText() === 'Imported My Holiday.jpg as PICTURES\\MYHOLID2.GIF.', 'a dropped photo is imported without overwriting the first');

  // The Jigsaw finds it in PICTURES of its file selector and shows it as the native
  // host shows the same file.
  const jigsawFromPictures = 'key J\nkey J\nidle\nkey l\nkey l\nidle\nclick 34 7\nclick 34 7\nidle\ntype MYHOLIDA.GIF\nkey Enter\nidle\nkey v\nkey v\nidle\nwait 5\n';
  writeFileSync(join(work, 'MYHOLIDA.GIF'), madeOnPage);
  const shown = runNative('import', 'wait 20\n' + jigsawFromPictures + 'shot picture.png\n',
                          { 'GAMEDOCS.DOC': manual, 'PICTURES/MYHOLIDA.GIF': join(work, 'MYHOLIDA.GIF') });
  await page.focus('#screen');
  await press(page, 'J', 'J');
  await press(page, 'l', 'l');
  await click(page, 34, 7);
  await click(page, 34, 7);
  await settle(page);
  await page.keyboard.type('MYHOLIDA.GIF', { delay: 40 });
  await press(page, 'Enter');
  await press(page, 'v', 'v');
  if (process.env.TANGLOO_WEB_SHOTS) await page.screenshot({ path: join(process.env.TANGLOO_WEB_SHOTS, 'imported.png') });
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(shown, 'picture.png')))) === 0,
        'the imported photo loads in the Jigsaw from PICTURES as the native host shows it');

  // Kept in the browser's storage as the game's own files are.
  await page.waitForFunction(() => !window.tanglooSyncPending(), { timeout: 20000 });
  await page.reload();
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  const kept = await page.evaluate(() => { try { return Module.FS.readFile('/tangloo/PICTURES/MYHOLIDA.GIF').length; } catch { return 0; } });
  check(kept === madeOnPage.length, 'the imported picture is kept across a reload');
  await context.close();
}

const siteBefore = listTree(site);
const first = runNative('first', 'wait 20\nshot title.png\n' + jigsaw + 'shot picture.png\n' + quit,
                        { 'GAMEDOCS.DOC': manual, 'MYPHOTO.GIF': samplePicture });
const second = runNative('second', 'wait 20\n' + huecrack + 'shot huecrack.png\n');
const third = runNative('third', 'wait 20\nclick 40 9\nidle\nshot tap.png\n');
// The page's machine options: a Hercules PC without a mouse.
const monochrome = runNative('machine', 'wait 20\nshot title.png\n', {}, ['--machine-adapter', 'hercules', '--no-mouse']);
// The Jigsaw's picture on each of the other adapters the page can be asked for.
const adapters = ['H', 'C', 'E', 'T'].map((letter) => ({
  letter,
  native: runNative('adapter-' + letter, 'wait 20\n' + jigsaw + 'shot picture.png\n', { 'GAMEDOCS.DOC': manual, 'MYPHOTO.GIF': samplePicture },
                    [letter]),
}));

const { server, address } = await serve();
const profile = join(work, 'profile'), downloads = join(work, 'downloads');
mkdirSync(downloads);
const browser = await puppeteer.launch({
  executablePath: chromium, headless: true, userDataDir: profile,
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'],
});
try {
  const page = await browser.newPage();
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await client.send('Performance.enable');
  page.on('pageerror', (error) => { console.log('page error: ' + error.message); failures.push('page error'); });
  await page.setViewport({ width: 1280, height: 1000, hasTouch: true });

  const opened = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  figures.push(`start-up to first frame: ${Math.round(await page.evaluate(() => window.tanglooFirstFrameMs))} ms after navigation start (${Date.now() - opened} ms as the test saw it)`);
  await settle(page);
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(first, 'title.png')))) === 0,
        'the title screen on the canvas equals the native headless shot, pixel for pixel');
  if (!process.env.TANGLOO_WEB_FAST) await idleCpu(page, client, 'the main menu');

  // Ctrl+Break asks the program's own "Quit?"; No gives back the screen as it was.
  await page.focus('#screen');
  await page.keyboard.down('Control');
  await page.keyboard.press('Pause');
  await page.keyboard.up('Control');
  await settle(page);
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(first, 'title.png')))) > 0,
        'Ctrl+Break shows the quit question');
  await press(page, 'n');
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(first, 'title.png')))) === 0,
        'No to the quit question gives back the screen as it was');

  // A picture of the player's own, through the file picker, into the Jigsaw.
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add-pictures')]);
  const own = join(work, 'my photo.gif');
  copyFileSync(samplePicture, own);
  await chooser.accept([own]);
  await page.waitForFunction(() => /MYPHOTO\.GIF/.test(document.getElementById('status').textContent), { timeout: 10000 });
  await page.focus('#screen');
  await press(page, 'J', 'J');
  await press(page, 'l', 'l');
  await page.keyboard.type('MYPHOTO.GIF', { delay: 40 });
  await press(page, 'Enter');
  await press(page, 'v', 'v');
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(first, 'picture.png')))) === 0,
        'the picture added by the file picker shows in the Jigsaw as the native host shows it');

  // Key to pixels: from the key event to the canvas painted.
  await press(page, 'Space');
  const keyToPixels = await page.evaluate(async () => {
    const before = window.tanglooPaints;
    const at = performance.now();
    window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowDown', key: 'ArrowDown', bubbles: true }));
    while (window.tanglooPaints === before) await new Promise((r) => setTimeout(r, 0));
    return performance.now() - at;
  });
  figures.push(`key to pixels: ${keyToPixels.toFixed(1)} ms from keydown to the canvas painted (plus the next display refresh)`);
  await settle(page);
  await press(page, 'ArrowUp');

  // Quitting through the menus writes HISCORES; a reload finds it in IndexedDB.
  await press(page, 'q', 'q');
  await page.keyboard.press('y');
  await page.waitForFunction(() => window.tanglooEnded, { timeout: 20000 });
  await page.waitForFunction(() => !window.tanglooSyncPending(), { timeout: 20000 });
  await page.reload();
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  const kept = await page.evaluate(() => {
    const read = (path) => { try { return Array.from(Module.FS.readFile(path)); } catch { return null; } };
    return { scores: read('/tangloo/HISCORES'), picture: read('/tangloo/MYPHOTO.GIF') };
  });
  const nativeScores = Array.from(readFileSync(join(first, 'c', 'HISCORES')));
  check(kept.scores !== null && JSON.stringify(kept.scores) === JSON.stringify(nativeScores),
        'HISCORES written at quit is there after a reload, as the native host writes it');
  check(kept.picture !== null && kept.picture.length === statSync(samplePicture).size, 'the added picture is kept across a reload');

  // A game played by keys and by mouse: Huecrack, a new game by a click, a colour
  // and a place by clicks, the next place by a key.
  await settle(page);
  await page.focus('#screen');
  await press(page, 'h', 'h');
  await press(page, 'p', 'p');
  await click(page, 28, 24);
  // "Generating New Game..." stands still for four seconds.
  await settle(page, 5000);
  check(await page.evaluate(() => window.tanglooSoundBlocks > 0), 'the new game\'s tune sounded through Web Audio');
  await click(page, 68, 4);
  await click(page, 10, 13);
  await settle(page);
  await press(page, 'ArrowDown');
  const played = await canvasPicture(page);
  if (process.env.TANGLOO_WEB_SHOTS) await page.screenshot({ path: join(process.env.TANGLOO_WEB_SHOTS, 'huecrack.png') });
  // The colours of a game are drawn at random: all but them as the native host shows it.
  const colourCells = [[62, 78, 4], [10, 12, 13]];
  check(differences(played, decodePng(readFileSync(join(second, 'huecrack.png'))), colourCells) === 0,
        'Huecrack played by keys and clicks shows what the native host shows for the same input');
  const colours = (column, row) => {
    const seen = new Set();
    for (let y = row * 16; y < row * 16 + 16; ++y)
      for (let x = column * 8; x < column * 8 + 8; ++x) seen.add(played.rgba.readUInt32BE((y * 640 + x) * 4));
    return [...seen].sort().join();
  };
  check(colours(11, 13) === colours(67, 4), 'the clicked place took the clicked colour');
  if (!process.env.TANGLOO_WEB_FAST) await idleCpu(page, client, 'the Huecrack play screen');

  check(readdirSync(downloads).length === 0, 'nothing was downloaded');
  check(JSON.stringify(listTree(site)) === JSON.stringify(siteBefore), 'nothing was written into the served folder');

  // The printer's output: the manual printed on LPT1 arrives as one text download.
  await page.reload();
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  await settle(page);
  // A tap is a left click: it highlights the Jigsaw's item as a click does.
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.touchscreen.tap(box.x + (40 * 8 + 4) / 640 * box.width, box.y + (9 * 16 + 8) / 400 * box.height);
  await settle(page);
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(third, 'tap.png')))) === 0,
        'a tap on the main menu does what the native host\'s click does');
  await page.focus('#screen');
  await press(page, 'd', 'd');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.tanglooPrints > 0, { timeout: 60000 });
  let printed = [];
  for (const deadline = Date.now() + 10000; Date.now() < deadline && !printed.some((n) => n.endsWith('.txt')); await sleep(100))
    printed = readdirSync(downloads);
  const printout = printed.find((n) => n.endsWith('.txt'));
  check(printout !== undefined && readFileSync(join(downloads, printout)).equals(readFileSync(manual)),
        'the manual printed on LPT1 arrives as a text download, byte for byte');

  await page.goto(address + '?machine=hercules&mouse=off');
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  await settle(page);
  check(differences(await canvasPicture(page), decodePng(readFileSync(join(monochrome, 'title.png')))) === 0 &&
        await page.evaluate(() => document.getElementById('machine').value === 'hercules' && !document.getElementById('mouse').checked),
        '?machine=hercules&mouse=off: the title screen of a Hercules PC without a mouse, as the native host shows it');

  // ?adapter=X: the picture added earlier, in the Jigsaw on each adapter.
  for (const { letter, native: run } of adapters) {
    await page.goto(address + '?adapter=' + letter);
    await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
    await settle(page);
    await page.focus('#screen');
    await press(page, 'J', 'J');
    await press(page, 'l', 'l');
    await page.keyboard.type('MYPHOTO.GIF', { delay: 40 });
    await press(page, 'Enter');
    await press(page, 'v', 'v');
    check(differences(await canvasPicture(page), decodePng(readFileSync(join(run, 'picture.png')))) === 0,
          `?adapter=${letter}: the Jigsaw's picture on the canvas equals the native headless shot, pixel for pixel`);
  }

  try {
    await photoImportChecks(browser, address);
  } catch (error) {
    check(false, 'the photo import checks ran to their end (' + error.message + ')');
  }
} finally {
  await browser.close();
  server.kill();
}

// What a visit fetches, what the first photo adds, and what is only there to be read
// (the licences and the sources).
const sizeOf = (name) => statSync(join(site, name)).size;
const besideThePage = (name) => /\.(txt|tar\.gz)$/.test(name);
const onFirstPhoto = ['photo_import_worker.js', 'tangloo-import.js', 'tangloo-import.wasm'];
const visited = readdirSync(site).filter((name) => !besideThePage(name) && !onFirstPhoto.includes(name));
const kib = (names) => `${(names.reduce((sum, name) => sum + sizeOf(name), 0) / 1024).toFixed(0)} KiB`;
const each = (names) => names.map((name) => `${name} ${(sizeOf(name) / 1024).toFixed(0)}`).join(', ');
figures.push(`page weight: ${kib(visited)} (${each(visited)}); with the first photo ${kib(onFirstPhoto)} more (${each(onFirstPhoto)}); ` +
             `beside them the licences and sources, ${kib(readdirSync(site).filter(besideThePage))}`);
for (const figure of figures) console.log('figure: ' + figure);
if (failures.length) {
  console.log(`${failures.length} browser check(s) failed`);
  process.exit(1);
}
console.log('all browser checks passed');
