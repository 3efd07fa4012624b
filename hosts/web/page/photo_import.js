// photo_import.js: photos dropped or picked on the page become Jigsaw pictures in the
// game directory's PICTURES, as tangloo-import makes them: the browser decodes the
// photo (turned as its EXIF data asks), the import module tangloo-import.js (loaded
// on first use, a program of its own under GPL 3 or later) checks, fits, quantises
// and names it. The module meets the game only through the files it hands over.
'use strict';

window.TanglooPhotos = (function () {
  let loading = null;

  function load() {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'tangloo-import.js';
        script.onload = () => window.TanglooImport().then(resolve, reject);
        script.onerror = () => reject(new Error('the import module could not be loaded'));
        document.head.appendChild(script);
      });
      // A failed load is tried again with the next photo.
      loading.catch(() => { loading = null; });
    }
    return loading;
  }

  const startsWith = (bytes, text, at = 0) => [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));
  const little16 = (bytes, at) => bytes[at] | bytes[at + 1] << 8;

  // Files the program reads as they are (its GIF, IFF and PCX pictures, saved
  // puzzles), judged by their first 16 bytes; everything else is a photo to import.
  function programReads(head) {
    if (startsWith(head, 'GIF87a')) return little16(head, 6) === 320 && little16(head, 8) === 200;
    return (startsWith(head, 'FORM') && startsWith(head, 'ILBM', 8)) || startsWith(head, 'ZIRB&TOLLA') || head[0] === 0x0A;
  }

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

  // The photo's pixels as the browser decodes them: RGBA, not premultiplied.
  async function decode(bytes) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([bytes]),
                                       { imageOrientation: 'from-image', premultiplyAlpha: 'none' });
    } catch (error) {
      throw new Error('cannot decode it: this browser could not decode it');
    }
    try {
      const canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      const context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, rgba: context.getImageData(0, 0, bitmap.width, bitmap.height).data };
    } finally {
      bitmap.close();
    }
  }

  // The import module's /PICTURES holds an empty file for each name the game's
  // `pictures` directory has, so that the name chosen is free there too.
  function mirrorNames(module, gameFS, pictures) {
    const FS = module.FS;
    try { FS.mkdir('/PICTURES'); } catch (e) { /* there already */ }
    for (const name of FS.readdir('/PICTURES')) if (name !== '.' && name !== '..') FS.unlink('/PICTURES/' + name);
    let names = [];
    try { names = gameFS.readdir(pictures); } catch (e) { /* none yet */ }
    for (const name of names) if (name !== '.' && name !== '..') FS.writeFile('/PICTURES/' + name, new Uint8Array(0));
  }

  // Imports `file` into the game file system's `pictures` directory ('/tangloo/PICTURES')
  // and says what it wrote there, or why it wrote nothing.
  async function importPhoto(file, gameFS, pictures) {
    try {
      const module = await load();
      if (file.size > module._web_import_largest_bytes())
        throw new Error('the file is too large (' + Math.floor(file.size / 1048576) + ' MB; at most 256 MB)');
      const bytes = new Uint8Array(await file.arrayBuffer());
      const refused = withBytes(module, bytes, (at) => module.ccall('web_import_check', 'string', ['number', 'number'], [at, bytes.length]));
      if (refused) throw new Error(refused);
      const photo = await decode(bytes);
      // From here to the picture in the game directory nothing else runs, so the name
      // found free stays free.
      mirrorNames(module, gameFS, pictures);
      const made = withBytes(module, photo.rgba, (at) => module.ccall(
        'web_import_pixels', 'string', ['number', 'number', 'number', 'string', 'string'],
        [at, photo.width, photo.height, file.name, '/PICTURES']));
      if (made[0] !== '+') throw new Error(made.slice(1));
      const name = made.slice(1);
      const picture = module.FS.readFile('/PICTURES/' + name);
      module.FS.unlink('/PICTURES/' + name);
      try { gameFS.mkdir(pictures); } catch (e) { /* there already */ }
      try {
        gameFS.writeFile(pictures + '/' + name, picture);
      } catch (error) {
        try { gameFS.unlink(pictures + '/' + name); } catch (e) { /* never made */ }
        throw new Error('cannot write it into PICTURES (' + error + ')');
      }
      return { ok: true, name, text: 'Imported ' + file.name + ' as PICTURES\\' + name + '.' };
    } catch (error) {
      return { ok: false, text: 'Cannot import ' + file.name + ': ' + error.message + '.' };
    }
  }

  return { programReads, importPhoto };
})();
