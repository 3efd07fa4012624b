// photo_import_worker.js: the photo import's work off the page's thread, so that the
// game plays on meanwhile: the browser decodes the photo (turned as its EXIF data
// asks), the import module tangloo-import.js checks, fits, quantises and names it.
// Asked with a photo file and the names the game's PICTURES holds, it answers with
// the picture's name and bytes, or the reason there is none.
'use strict';

importScripts('tangloo-import.js');
const ready = self.TanglooImport();

// Copies `bytes` into the module's memory for the length of `use`.
function withBytes(module, bytes, use) {
  const at = module._malloc(Math.max(bytes.length, 1));
  if (!at) throw new Error('there is not enough memory for it in this browser');
  try {
    module.HEAPU8.set(bytes, at);
    return use(at);
  } finally {
    module._free(at);
  }
}

// The photo's pixels as the browser decodes it: RGBA, not premultiplied.
async function decode(bytes) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(new Blob([bytes]), { imageOrientation: 'from-image', premultiplyAlpha: 'none' });
  } catch (error) {
    throw new Error('cannot decode it: this browser could not decode it');
  }
  try {
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    return { width: bitmap.width, height: bitmap.height, rgba: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
  } finally {
    bitmap.close();
  }
}

// The module's /PICTURES holds an empty file for each name the game's PICTURES has,
// so that the name chosen is free there too.
function mirrorNames(FS, taken) {
  try { FS.mkdir('/PICTURES'); } catch (e) { /* there already */ }
  for (const name of FS.readdir('/PICTURES')) if (name !== '.' && name !== '..') FS.unlink('/PICTURES/' + name);
  for (const name of taken) FS.writeFile('/PICTURES/' + name, new Uint8Array(0));
}

async function make(file, taken) {
  const module = await ready;
  if (file.size > module._web_import_largest_bytes())
    throw new Error('the file is too large (' + Math.floor(file.size / 1048576) + ' MB; at most 256 MB)');
  const bytes = new Uint8Array(await file.arrayBuffer());
  const refused = withBytes(module, bytes, (at) => module.ccall('web_import_check', 'string', ['number', 'number'], [at, bytes.length]));
  if (refused) throw new Error(refused);
  const photo = await decode(bytes);
  mirrorNames(module.FS, taken);
  const made = withBytes(module, photo.rgba, (at) => module.ccall(
    'web_import_pixels', 'string', ['number', 'number', 'number', 'string', 'string'],
    [at, photo.width, photo.height, file.name, '/PICTURES']));
  if (made[0] !== '+') throw new Error(made.slice(1));
  const name = made.slice(1);
  const picture = module.FS.readFile('/PICTURES/' + name);
  module.FS.unlink('/PICTURES/' + name);
  return { name, picture };
}

self.onmessage = async ({ data: { id, file, taken } }) => {
  try {
    const { name, picture } = await make(file, taken);
    self.postMessage({ id, name, picture }, [picture.buffer]);
  } catch (error) {
    // A fault inside the module (a trap, or its abort) leaves it unusable: this
    // worker ends, and the page starts a new one for the next photo.
    const broken = error instanceof WebAssembly.RuntimeError || /abort/i.test(String(error.message));
    self.postMessage({ id, reason: broken ? 'the import stopped (' + error.message + ')' : error.message, broken });
    if (broken) self.close();
  }
};
