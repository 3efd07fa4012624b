// import_cases.mjs: photos imported on the page: picked or dropped, turned as their
// EXIF data says, the native tangloo-import's picture, damaged ones refused, and
// the result in the Jigsaw and kept across a reload.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { blurredRmse, differences, meanRedBlue } from './pictures.mjs';
import { addPictures, canvasPicture, click, gameFile, openPage, press, settle, started, statusText } from './page_tools.mjs';

// A JPEG with an EXIF block saying how the photo is to be turned (orientation 1 to 8).
function withOrientation(jpeg, orientation) {
  const tiff = Buffer.from([0x4D, 0x4D, 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, orientation, 0, 0, 0, 0, 0, 0]);
  const body = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const segment = Buffer.concat([Buffer.from([0xFF, 0xE1, (body.length + 2) >> 8, (body.length + 2) & 0xFF]), body]);
  return Buffer.concat([jpeg.subarray(0, 2), segment, jpeg.subarray(2)]);
}

const toBase64 = (bytes) => Buffer.from(bytes).toString('base64');

// RGB of a picture file as the browser decodes it (GIF and PNG are exact).
async function decodedInPage(page, bytes) {
  const { width, height, rgba } = await page.evaluate(async (b64) => {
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
    return { width: bitmap.width, height: bitmap.height, rgba: btoa(text) };
  }, toBase64(bytes));
  return { width, height, rgba: Buffer.from(rgba, 'base64') };
}

// A photo as a camera held upright stores it: on its side, with EXIF orientation 6
// (turn clockwise). Stored, red shades are on top and blue ones below; seen, the
// blue is on the left and the red on the right.
async function uprightPhoto(page) {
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
  return withOrientation(stored, 6);
}

// A first visit of its own, a photo made and picked: the page, the JPEG and its file.
async function pickPhoto(t, opened) {
  const page = opened || await openPage(t.context, env.address, undefined, t.fail);
  await settle(page);
  const jpeg = await uprightPhoto(page);
  const photo = join(mkdtempSync(join(env.work, 'photo-')), 'My Holiday.jpg');
  writeFileSync(photo, jpeg);
  const picked = Date.now();
  await addPictures(page, [photo]);
  await page.waitForFunction(() => /^(Imported|Cannot)/.test(document.getElementById('status').textContent), { timeout: 60000 });
  return { page, jpeg, photo, ms: Date.now() - picked };
}

const dropped = (page, name, bytes) => page.evaluate((n, data) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], n));
  document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
}, name, toBase64(bytes));

const pictures = (page) => page.evaluate(() => Module.FS.readdir('/tangloo/PICTURES').filter((n) => n[0] !== '.').sort());

// Blurred RMSE the page's import may be from tangloo-import's picture of the same
// decoded pixels. Built from the same code, the two GIFs are byte for byte the same
// today; a libm or compiler that rounds one resampled value the other way sends the
// error diffusion down another path, which this much allows for.
const importTolerance = 1;

test('a picked photo is imported, turned as its EXIF data says, as the native tangloo-import makes it', async (t) => {
  const page = await openPage(t.context, env.address, undefined, t.fail);
  await settle(page);
  const importFetched = () => page.evaluate(() => performance.getEntriesByType('resource').some((e) => /photo_import_worker|tangloo-import/.test(e.name)));
  t.check(!await importFetched(), 'the import module was loaded before a photo arrived');

  const { page: picked, jpeg, ms } = await pickPhoto(t, page);
  t.figure(`first photo import on the page: ${ms} ms from the pick to the picture in PICTURES (the import module loaded on the way)`);
  const told = await statusText(picked);
  t.check(told === 'Imported My Holiday.jpg as PICTURES\\MYHOLIDA.GIF.', 'the page says: ' + told);
  const made = await gameFile(picked, 'PICTURES/MYHOLIDA.GIF');
  if (!made) return t.fail('no PICTURES\\MYHOLIDA.GIF');
  t.check(made.subarray(0, 6).toString('latin1') === 'GIF87a' && made.readUInt16LE(6) === 320 && made.readUInt16LE(8) === 200,
          'the imported picture is no 320 x 200 GIF87a');
  const seen = await decodedInPage(picked, made);
  const left = meanRedBlue(seen, 0, 80), right = meanRedBlue(seen, 240, 320);
  t.check(left.blue > left.red + 60 && right.red > right.blue + 60, 'the photo is not turned as its EXIF orientation says');

  // The same decoded pixels through the native tangloo-import.
  const decoded = await decodedInPage(picked, jpeg);
  const decodedPng = Buffer.from(await picked.evaluate(async (w, h, b64) => {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    canvas.getContext('2d').putImageData(new ImageData(Uint8ClampedArray.from(atob(b64), (c) => c.charCodeAt(0)), w, h), 0, 0);
    const blob = await new Promise((done) => canvas.toBlob(done, 'image/png'));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, decoded.width, decoded.height, toBase64(decoded.rgba)), 'base64');
  const folder = mkdtempSync(join(env.work, 'native-import-'));
  writeFileSync(join(folder, 'MYHOLIDA.png'), decodedPng);
  const imported = spawnSync(join(dirname(env.native), 'tangloo-import'), ['--dir', folder, join(folder, 'MYHOLIDA.png')], { encoding: 'utf8' });
  if (imported.status !== 0) return t.fail('the native tangloo-import refused the decoded pixels: ' + imported.stderr.trim());
  const madeNatively = readFileSync(join(folder, 'PICTURES', 'MYHOLIDA.GIF'));
  const difference = made.equals(madeNatively) ? 0 : blurredRmse(seen, await decodedInPage(picked, madeNatively));
  t.figure(`photo import, page against the native tangloo-import on the same decoded pixels: ${made.equals(madeNatively) ? 'byte for byte the same GIF' : `blurred RMSE ${difference.toFixed(3)}`}`);
  t.check(difference <= importTolerance, `the page's picture is ${difference.toFixed(3)} from the native one (blurred RMSE; ${importTolerance} allowed)`);
}, { timeout: 120000 });

test('a damaged photo dropped on the page gets a clear message and writes nothing; a photo dropped again gets a name of its own', async (t) => {
  const { page, jpeg } = await pickPhoto(t);
  const before = await pictures(page);
  // A PNG's signature and a sound header (480 x 360, RGB, its CRC 0055BF77), then garbage.
  const png = Buffer.from('89504E470D0A1A0A' + '0000000D49484452000001E0000001680802000000' + '0055BF77', 'hex');
  await dropped(page, 'broken.png', Buffer.concat([png, Buffer.alloc(200, 0x5A)]));
  await page.waitForFunction(() => /^(Cannot|Imported).*broken\.png/.test(document.getElementById('status').textContent), { timeout: 60000 });
  const refusal = await statusText(page);
  t.check(refusal.startsWith('Cannot import broken.png: cannot decode it'), 'the page says: ' + refusal);
  t.check(JSON.stringify(await pictures(page)) === JSON.stringify(before), 'a damaged photo wrote into PICTURES');

  await dropped(page, 'My Holiday.jpg', jpeg);
  await page.waitForFunction(() => /MYHOLID2/.test(document.getElementById('status').textContent), { timeout: 60000 });
  t.check(await statusText(page) === 'Imported My Holiday.jpg as PICTURES\\MYHOLID2.GIF.', 'the second drop overwrote the first');
}, { timeout: 120000 });

test('the imported photo loads in the Jigsaw from PICTURES as the native host shows it, and is kept across a reload', async (t) => {
  const { page } = await pickPhoto(t);
  const made = await gameFile(page, 'PICTURES/MYHOLIDA.GIF');
  if (!made) return t.fail('no PICTURES\\MYHOLIDA.GIF');
  const file = join(mkdtempSync(join(env.work, 'imported-')), 'MYHOLIDA.GIF');
  writeFileSync(file, made);
  const jigsawFromPictures = 'key J\nkey J\nidle\nkey l\nkey l\nidle\nclick 34 7\nclick 34 7\nidle\ntype MYHOLIDA.GIF\nkey Enter\nidle\nkey v\nkey v\nidle\nwait 5\n';
  const shown = await env.runNative('import-' + t.kind, 'wait 20\n' + jigsawFromPictures + 'shot picture.png\n',
                                    { 'GAMEDOCS.DOC': env.manual, 'PICTURES/MYHOLIDA.GIF': file });
  await page.focus('#screen');
  await press(page, 'J', 'J');
  await press(page, 'l', 'l');
  await click(page, 34, 7);
  await click(page, 34, 7);
  await settle(page);
  await page.keyboard.type('MYHOLIDA.GIF', { delay: 40 });
  await press(page, 'Enter');
  await press(page, 'v', 'v');
  t.check(differences(await canvasPicture(page), shown.shot('picture.png')) === 0, 'the canvas differs from the shot');

  await page.waitForFunction(() => !window.tanglooSyncPending(), { timeout: 20000 });
  await page.reload();
  await started(page);
  const kept = await gameFile(page, 'PICTURES/MYHOLIDA.GIF');
  t.check(kept !== null && kept.equals(made), 'the imported picture was not kept as it was');
}, { timeout: 120000 });
