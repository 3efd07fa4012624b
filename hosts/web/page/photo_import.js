// photo_import.js: photos dropped or picked on the page become Jigsaw pictures in the
// game directory's PICTURES, as tangloo-import makes them. The work is done in a
// worker (photo_import_worker.js, started on first use) by the import module
// tangloo-import.js, a program of its own under GPL 3 or later, which meets the game
// only through the picture files it hands back.
'use strict';

window.TanglooPhotos = (function () {
  let worker = null;
  let asked = 0;
  const waiting = new Map();  // request id: its promise's resolve

  function started() {
    if (worker) return worker;
    worker = new Worker('photo_import_worker.js');
    worker.onmessage = ({ data }) => {
      if (data.broken) worker = null;
      const done = waiting.get(data.id);
      waiting.delete(data.id);
      if (done) done(data);
    };
    // A worker that failed (its module not loaded, or stopped by a fault) answers no
    // more: its requests are refused and the next photo starts a new one.
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      worker = null;
      const reason = event.message ? 'the import stopped (' + event.message + ')' : 'the import module could not be loaded';
      for (const done of waiting.values()) done({ reason });
      waiting.clear();
    };
    return worker;
  }

  function ask(file, taken) {
    const id = ++asked;
    return new Promise((resolve) => {
      waiting.set(id, resolve);
      started().postMessage({ id, file, taken });
    });
  }

  const startsWith = (bytes, text, at = 0) => [...text].every((c, i) => bytes[at + i] === c.charCodeAt(0));
  const little16 = (bytes, at) => bytes[at] | bytes[at + 1] << 8;

  // Files the program reads as they are (its GIF, IFF and PCX pictures, saved
  // puzzles), judged by their first 16 bytes; everything else is a photo to import.
  function programReads(head) {
    if (startsWith(head, 'GIF87a')) return little16(head, 6) === 320 && little16(head, 8) === 200;
    return (startsWith(head, 'FORM') && startsWith(head, 'ILBM', 8)) || startsWith(head, 'ZIRB&TOLLA') || head[0] === 0x0A;
  }

  function namesIn(gameFS, pictures) {
    try { return gameFS.readdir(pictures).filter((name) => name !== '.' && name !== '..'); } catch (e) { return []; }
  }

  // Imports `file` into the game file system's `pictures` directory ('/tangloo/PICTURES')
  // and says what it wrote there, or why it wrote nothing.
  async function importPhoto(file, gameFS, pictures) {
    const failed = (reason) => ({ ok: false, text: 'Cannot import ' + file.name + ': ' + reason + '.' });
    // The game may have taken the name meanwhile (it writes only where the player
    // saves a puzzle): the import is asked again with the names as they are now.
    for (let attempt = 0; attempt < 3; ++attempt) {
      const answer = await ask(file, namesIn(gameFS, pictures));
      if (answer.reason) return failed(answer.reason);
      const taken = namesIn(gameFS, pictures).map((name) => name.toUpperCase());
      if (taken.includes(answer.name)) continue;
      try { gameFS.mkdir(pictures); } catch (e) { /* there already */ }
      try {
        gameFS.writeFile(pictures + '/' + answer.name, answer.picture);
      } catch (error) {
        try { gameFS.unlink(pictures + '/' + answer.name); } catch (e) { /* never made */ }
        return failed('cannot write it into PICTURES (' + error + ')');
      }
      return { ok: true, name: answer.name, text: 'Imported ' + file.name + ' as PICTURES\\' + answer.name + '.' };
    }
    return failed('no free name for it in PICTURES');
  }

  return { programReads, importPhoto };
})();
