// page.js: the page around the web host: the game directory kept in IndexedDB, the
// canvas fitted to the page, keys, mouse and touch in, the speaker out through Web
// Audio, pictures in, saved files and the printer's output out as downloads, the
// pause, and the service worker that keeps the page for offline play.
'use strict';

(function () {
  const gameDirectory = '/tangloo';
  const printDirectory = '/print';
  const largestPicture = 8 * 1024 * 1024;
  // A long press is a right click.
  const longPressMs = 500;
  // The printer's output goes to the player once nothing more arrived for this long.
  const printQuietMs = 1500;
  // Writes reach IndexedDB this soon after the file is written.
  const syncDelayMs = 300;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const aspectChoice = document.getElementById('aspect');

  let running = false;
  let ended = false;
  let showingText = true;  // the machine's screen is a text mode, not a picture
  let frameWidth = 640;
  let frameHeight = 400;

  function say(text) { status.textContent = text; }

  // Everything the page lets the program see is a DOS name: 8.3, upper case.
  function dosName(name, taken) {
    const dot = name.lastIndexOf('.');
    const clean = (s) => s.toUpperCase().replace(/[^A-Z0-9_\-]/g, '');
    let base = clean(dot > 0 ? name.slice(0, dot) : name).slice(0, 8) || 'PICTURE';
    const extension = dot > 0 ? clean(name.slice(dot + 1)).slice(0, 3) : '';
    const full = (b) => (extension ? b + '.' + extension : b);
    for (let n = 1; taken(full(base)) && n < 100; ++n) base = base.slice(0, 8 - String(n).length) + n;
    return full(base);
  }

  function exists(path) {
    try { Module.FS.stat(path); return true; } catch (e) { return false; }
  }

  // --- The game directory in IndexedDB --------------------------------------------

  let syncTimer = null;
  let syncing = false;
  let syncAgain = false;
  let storageWorks = true;

  function syncNow() {
    if (syncTimer) { clearTimeout(syncTimer); syncTimer = null; }
    if (!storageWorks) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      window.tanglooSaved = (window.tanglooSaved || 0) + 1;
      if (error) say('The browser did not keep the latest files: ' + error);
      if (syncAgain) { syncAgain = false; syncNow(); }
    });
  }

  // Whether a change may not have reached IndexedDB yet.
  window.tanglooSyncPending = () => syncing || syncTimer !== null;

  function scheduleSync() {
    if (!syncTimer) syncTimer = setTimeout(syncNow, syncDelayMs);
  }

  function inGameDirectory(path) {
    return typeof path === 'string' && (path === gameDirectory || path.startsWith(gameDirectory + '/'));
  }

  // Every change to the game directory goes through these FS calls.
  function watchFileSystem() {
    const FS = Module.FS;
    for (const name of ['unlink', 'rename', 'rmdir', 'mkdir', 'truncate', 'utime', 'chmod']) {
      const original = FS[name];
      FS[name] = function (path, ...rest) {
        const result = original.call(FS, path, ...rest);
        if (inGameDirectory(path)) scheduleSync();
        return result;
      };
    }
    const write = FS.write;
    FS.write = function (stream, ...rest) {
      const result = write.call(FS, stream, ...rest);
      if (inGameDirectory(stream.path)) scheduleSync();
      else if (stream.path && stream.path.startsWith(printDirectory + '/')) schedulePrint(stream.path);
      return result;
    };
    const close = FS.close;
    FS.close = function (stream) {
      const path = stream.path;
      const wrote = (stream.flags & 3) !== 0;
      const result = close.call(FS, stream);
      if (wrote && inGameDirectory(path)) scheduleSync();
      return result;
    };
  }

  // A first visit finds the manual and the sample pictures. They are fetched after
  // the first picture; the program sees the player's input only once they are in
  // the game directory, so that it never looks at a directory half filled.
  let seedPending = false;
  const heldInput = [];

  function firstVisit() {
    return Module.FS.readdir(gameDirectory).filter((n) => n !== '.' && n !== '..').length === 0;
  }

  async function fillOnFirstVisit() {
    const FS = Module.FS;
    try {
      const listing = await fetch('seed/files.txt');
      if (!listing.ok) throw new Error('status ' + listing.status);
      const names = (await listing.text()).split('\n').filter((n) => n);
      const files = await Promise.all(names.map(async (name) => {
        const response = await fetch('seed/' + name);
        if (!response.ok) throw new Error(name + ': status ' + response.status);
        return { name, bytes: new Uint8Array(await response.arrayBuffer()) };
      }));
      for (const { name, bytes } of files) {
        const parts = name.split('/');
        for (let i = 1; i < parts.length; ++i) {
          const folder = gameDirectory + '/' + parts.slice(0, i).join('/');
          if (!exists(folder)) FS.mkdir(folder);
        }
        if (!exists(gameDirectory + '/' + name)) FS.writeFile(gameDirectory + '/' + name, bytes);
      }
      Module._web_files_changed();
      syncNow();
    } catch (error) {
      say('The manual and the sample pictures could not be fetched (' + error.message + ').');
    }
    seedPending = false;
    for (const held of heldInput.splice(0)) held();
    wake();
  }

  // Input for the program: at once, or once the first visit's files are in.
  function toProgram(send) {
    if (seedPending) heldInput.push(send);
    else send();
  }

  // --- Pictures in, files out -------------------------------------------------------

  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Pictures the program reads go into C:\ as they are; photos are imported into
  // PICTURES as Jigsaw pictures (photo_import.js).
  async function addPictures(files) {
    if (!running || !files.length) return;
    const FS = Module.FS;
    // Beside the manual, where the Jigsaw's file list opens.
    const folder = gameDirectory;
    const added = [];
    const told = [];
    for (const file of files) {
      const head = new Uint8Array(await file.slice(0, 16).arrayBuffer());
      if (!TanglooPhotos.programReads(head)) {
        say('Importing ' + file.name + '…');
        told.push((await TanglooPhotos.importPhoto(file, FS, gameDirectory + '/PICTURES')).text);
        continue;
      }
      if (file.size > largestPicture) { told.push(file.name + ' is too large for a picture (' + file.size + ' bytes).'); continue; }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const name = dosName(file.name, (n) => exists(folder + '/' + n));
      FS.writeFile(folder + '/' + name, bytes);
      added.push(name);
    }
    if (added.length) told.push('Added ' + added.join(', ') + ' to C:\\, where the Jigsaw lists pictures.');
    Module._web_files_changed();
    syncNow();
    say(told.join(' '));
  }

  function listFiles(directory, out) {
    const FS = Module.FS;
    for (const name of FS.readdir(directory).sort()) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) listFiles(path, out);
      else out.push(path);
    }
    return out;
  }

  function showFiles() {
    const panel = document.getElementById('files');
    if (panel.style.display === 'block') { panel.style.display = 'none'; return; }
    panel.textContent = '';
    const heading = document.createElement('div');
    heading.textContent = 'Game directory (C:\\): click a file to download it';
    panel.appendChild(heading);
    for (const path of listFiles(gameDirectory, [])) {
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = path.slice(gameDirectory.length + 1).replace(/\//g, '\\');
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(path.slice(path.lastIndexOf('/') + 1), Module.FS.readFile(path));
      });
      panel.appendChild(link);
    }
    panel.style.display = 'block';
  }

  // --- The printer --------------------------------------------------------------

  const printed = {};  // path: bytes already handed to the player
  const printTimers = {};
  let cp437 = null;

  function schedulePrint(path) {
    clearTimeout(printTimers[path]);
    printTimers[path] = setTimeout(() => deliverPrint(path), printQuietMs);
  }

  // What was printed since the last delivery, as a UTF-8 text file.
  function deliverPrint(path) {
    delete printTimers[path];
    const bytes = Module.FS.readFile(path);
    const from = printed[path] || 0;
    if (bytes.length <= from) return;
    printed[path] = bytes.length;
    if (!cp437) {
      cp437 = [];
      for (let b = 0; b < 256; ++b) cp437.push(String.fromCodePoint(Module._web_cp437(b)));
    }
    let text = '';
    for (let i = from; i < bytes.length; ++i) {
      const b = bytes[i];
      text += b === 0x0D || b === 0x0A || b === 0x09 || b === 0x0C ? String.fromCharCode(b) : b < 0x20 ? '' : cp437[b];
    }
    const stamp = new Date().toISOString().slice(0, 19).replace(/[:T]/g, '-');
    window.tanglooPrints = (window.tanglooPrints || 0) + 1;
    download('tangloo-print-' + stamp + '.txt', text, 'text/plain;charset=utf-8');
    say('The printout was saved as a text file.');
  }

  // --- The screen -----------------------------------------------------------------

  // Whole multiples of the frame across, the 4:3 shape (or square pixels) down,
  // as large as the page holds.
  function fit() {
    const stage = document.getElementById('stage');
    const room = { width: stage.clientWidth, height: stage.clientHeight };
    const square = aspectChoice.value === 'square';
    const shapeHeight = square ? frameHeight : frameWidth * 3 / 4;
    let scale = Math.floor(Math.min(room.width / frameWidth, room.height / shapeHeight));
    if (scale < 1) scale = Math.min(room.width / frameWidth, room.height / shapeHeight);
    canvas.style.width = Math.floor(frameWidth * scale) + 'px';
    canvas.style.height = square ? Math.floor(shapeHeight * scale) + 'px' : evenRows(shapeHeight * scale);
    canvas.classList.add('fitted');
  }

  // The page is as high as what the browser shows of it (less a phone's keyboard).
  function fitToViewport() {
    if (window.visualViewport) document.body.style.height = window.visualViewport.height + 'px';
    fit();
  }

  // At 4:3 the frame's lines are drawn 2.4 (or so) screen pixels high: a height that is
  // a whole number of screen pixels for each of the 25 text rows repeats the same
  // pattern of lines in every row, so no row of text is shorter than another.
  const textRows = { 200: 25, 350: 25, 400: 25 };
  function evenRows(height) {
    const rows = textRows[frameHeight];
    const ratio = window.devicePixelRatio || 1;
    if (!rows || height * ratio < frameHeight) return Math.floor(height) + 'px';  // smaller than the frame: no pattern
    return Math.floor(height * ratio / rows) * rows / ratio + 'px';
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => say('This browser refused fullscreen.'));
  }

  // --- Sound ----------------------------------------------------------------------

  let audio = null;
  let speaker = null;  // the output node on the audio thread, while the speaker plays
  let speakerModule = null;  // its code loading into the audio context
  let soundBuffer = 0;
  // Blocks the sound output asks for, and how much it keeps queued: 32 ms at 48 kHz.
  const soundBlock = 512;
  const soundAhead = 3 * soundBlock;

  // Browsers let a page sound only after the player's first key or click.
  function wakeSound() {
    if (audio || !running) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    audio.suspend();  // until the speaker first sounds
    // Pages not served securely (plain http from another machine) have no worklets:
    // there the older output on the page's own thread plays the same blocks.
    speakerModule = !audio.audioWorklet ? Promise.resolve(false)
      : audio.audioWorklet.addModule('speaker_worklet.js').then(() => true, (error) => {
        say('The sound output could not start: ' + error);
        throw error;
      });
    soundBuffer = Module._malloc(2 * soundBlock * 4);
    Module._web_sound_ready(audio.sampleRate);
  }

  function startSound() {
    if (!audio || speaker) return;
    const node = speaker = { starting: true };
    speakerModule.then((worklet) => {
      if (speaker !== node) return;  // stopped meanwhile
      if (worklet) {
        const output = speaker = new AudioWorkletNode(audio, 'tangloo-speaker', {
          numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
          processorOptions: { block: soundBlock, ahead: soundAhead },
        });
        output.port.onmessage = (event) => {
          window.tanglooSoundBlocks = event.data.sounded;
          const samples = renderSound(soundBlock);
          if (samples) output.port.postMessage(samples, [samples.buffer]);
        };
      } else {
        const output = speaker = audio.createScriptProcessor(2 * soundBlock, 0, 1);
        output.onaudioprocess = (event) => {
          const out = event.outputBuffer.getChannelData(0);
          out.set(renderSound(out.length) || new Float32Array(out.length));
        };
      }
      speaker.connect(audio.destination);
      audio.resume();
    }, () => { speaker = null; });
  }

  // The next `count` samples, or null once the speaker has stopped.
  function renderSound(count) {
    if (!speaker) return null;
    const more = Module._web_render_sound(soundBuffer, count);
    const samples = Module.HEAPF32.slice(soundBuffer >> 2, (soundBuffer >> 2) + count);
    if (!more) stopSound();
    return samples;
  }

  // A quiet speaker costs the page nothing: even an empty running context keeps the
  // browser's audio thread busy.
  function stopSound() {
    if (!speaker) return;
    if (!speaker.starting) {
      if (speaker.port) speaker.port.onmessage = null;
      else speaker.onaudioprocess = null;
      speaker.disconnect();
    }
    speaker = null;
    audio.suspend();
  }

  // --- Input ----------------------------------------------------------------------

  function wake() { if (Module.tanglooWake) Module.tanglooWake(); }

  let leftShift = false, rightShift = false;
  function modifierBits(event) {
    if (!event.shiftKey) leftShift = rightShift = false;
    return (leftShift ? 1 : 0) | (rightShift ? 2 : 0) | (event.ctrlKey ? 4 : 0) | (event.altKey ? 8 : 0);
  }

  // Keys the browser keeps: reloading, closing, new tabs and windows, its tools.
  function browserKeeps(event) {
    if (event.metaKey) return true;
    if (event.ctrlKey && /^(KeyR|KeyW|KeyT|KeyN|KeyQ|Tab|PageUp|PageDown)$/.test(event.code)) return true;
    if (event.ctrlKey && event.shiftKey && /^(KeyI|KeyJ|KeyC)$/.test(event.code)) return true;
    return event.code === 'F5' || event.code === 'F11' || event.code === 'F12';
  }

  // A key for the program (`code` as KeyboardEvent.code names it, `character` its
  // Unicode character or 0); whether the PC has it.
  function sendKey(code, character, bits) {
    if (!running || paused) return false;
    wakeSound();
    let taken = true;
    toProgram(() => {
      taken = Module.ccall('web_key', 'number', ['string', 'number', 'number', 'number'], [code, character, bits, 1]) !== 0;
    });
    wake();
    return taken;
  }

  function sendModifiers(bits) {
    if (!running) return;
    toProgram(() => Module._web_modifiers(bits));
    wake();
  }

  function keyDown(event) {
    if (!running || event.isComposing || paused) return;
    wakeSound();
    if (event.code === 'ShiftLeft') leftShift = true;
    if (event.code === 'ShiftRight') rightShift = true;
    const bits = modifierBits(event);
    if (/^(Shift|Control|Alt|Meta)/.test(event.code)) {
      sendModifiers(bits);
      if (event.code.startsWith('Alt')) event.preventDefault();  // no menu bar
      return;
    }
    if (event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    const characters = [...event.key];
    const character = characters.length === 1 ? characters[0].codePointAt(0) : 0;
    // The keypad types digits with NumLock on, moves the cursor with it off.
    const numLock = /^(Numpad[0-9]|NumpadDecimal)$/.test(event.code) ? /^[0-9.,]$/.test(event.key) : true;
    let taken = true;
    toProgram(() => {
      taken = Module.ccall('web_key', 'number', ['string', 'number', 'number', 'number'],
                           [event.code, character, bits, numLock ? 1 : 0]) !== 0;
    });
    if (taken && !browserKeeps(event)) event.preventDefault();
    wake();
  }

  function keyUp(event) {
    if (!running) return;
    if (event.code === 'ShiftLeft') leftShift = false;
    if (event.code === 'ShiftRight') rightShift = false;
    sendModifiers(modifierBits(event));
    if (event.code.startsWith('Alt')) event.preventDefault();
  }

  // Where the pointer stands, as a fraction of the canvas each way.
  const pointer = { x: 0.5, y: 0.5 };
  function pointerAt(x, y) {
    pointer.x = Math.min(1, Math.max(0, x));
    pointer.y = Math.min(1, Math.max(0, y));
    toProgram(() => Module._web_pointer(pointer.x, pointer.y));
  }
  function sendButtons(mask) { toProgram(() => Module._web_buttons(mask)); }

  function pointerTo(event) {
    const box = canvas.getBoundingClientRect();
    pointerAt((event.clientX - box.left) / box.width, (event.clientY - box.top) / box.height);
  }

  let touchTimer = null;
  let touchLong = false;

  function pointerDown(event) {
    if (!running || paused) return;
    wakeSound();
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    event.preventDefault();
    pointerTo(event);
    if (event.pointerType === 'touch') {
      touchLong = false;
      touchTimer = setTimeout(() => {
        touchTimer = null;
        touchLong = true;
        sendButtons(2);
        wake();
      }, longPressMs);
    } else {
      sendButtons(event.buttons & 7);
    }
    wake();
  }

  function pointerUp(event) {
    if (!running || paused) return;
    pointerTo(event);
    if (event.pointerType === 'touch') {
      if (touchTimer) {
        // A tap: press and release at once; the machine keeps the click for the program.
        clearTimeout(touchTimer);
        touchTimer = null;
        sendButtons(1);
      }
      sendButtons(0);
      touchLong = false;
    } else {
      sendButtons(event.buttons & 7);
    }
    wake();
  }

  function pointerMove(event) {
    if (!running || paused) return;
    pointerTo(event);
    if (event.pointerType !== 'touch') sendButtons(event.buttons & 7);
    wake();
  }

  // --- The pause --------------------------------------------------------------------

  // As the window's: the machine's clock stops, the picture dims, input waits.
  let paused = false;
  const pauseButton = document.getElementById('pause');
  function setPaused(on) {
    if (!running || on === paused) return;
    paused = on;
    Module._web_pause(on ? 1 : 0);
    document.body.classList.toggle('paused', on);
    pauseButton.setAttribute('aria-pressed', String(on));
    pauseButton.textContent = on ? 'Resume' : 'Pause';
    say(on ? 'Paused.' : 'Tangloo is running.');
    wake();
  }

  // --- The machine ------------------------------------------------------------------

  // The PC the page builds: ?machine=ADAPTER (the adapter its BIOS reports) and
  // ?mouse=off or on, as the bar's controls set them, from what the program's options
  // offer (index.html carries them from the option table).
  const pageOptions = JSON.parse(document.getElementById('page-options').textContent);
  const machineAdapters = pageOptions['machine-adapter'].choices.map((choice) => choice.value);
  const defaultAdapter = machineAdapters[0];
  const machineChoice = document.getElementById('machine');
  const mouseChoice = document.getElementById('mouse');
  for (const choice of pageOptions['machine-adapter'].choices) machineChoice.add(new Option(choice.title + ' PC', choice.value));

  function machineChosen() {
    const parameters = new URLSearchParams(location.search);
    const adapter = (parameters.get('machine') || '').toLowerCase();
    const mouse = parameters.has('mouse') ? parameters.get('mouse') !== 'off' : pageOptions.mouse.on;
    return { adapter: machineAdapters.includes(adapter) ? adapter : defaultAdapter, mouse };
  }

  // Another machine is another start: the page loads again with it, once the files
  // have reached the browser's storage.
  function restartWithMachine() {
    const chosen = machineChosen();
    const wanted = { adapter: machineChoice.value, mouse: mouseChoice.checked };
    if (wanted.adapter === chosen.adapter && wanted.mouse === chosen.mouse) return;
    if (running && !window.confirm('Start Tangloo again on this machine? A game in progress is lost.')) {
      machineChoice.value = chosen.adapter;
      mouseChoice.checked = chosen.mouse;
      return;
    }
    const parameters = new URLSearchParams(location.search);
    if (wanted.adapter === defaultAdapter) parameters.delete('machine'); else parameters.set('machine', wanted.adapter);
    if (wanted.mouse === pageOptions.mouse.on) parameters.delete('mouse'); else parameters.set('mouse', wanted.mouse ? 'on' : 'off');
    const query = parameters.toString();
    const address = location.pathname + (query ? '?' + query : '');
    syncNow();
    const leave = () => (window.tanglooSyncPending() ? setTimeout(leave, 50) : location.assign(address));
    leave();
  }

  // --- Starting ---------------------------------------------------------------------

  // --- Offline --------------------------------------------------------------------

  // A newer build the service worker has ready takes over before the program starts,
  // when no other page runs the old one: this page then loads again from it.
  async function newerBuildTakesOver() {
    const workers = navigator.serviceWorker;
    if (!workers || !workers.controller) return false;
    const registration = await workers.getRegistration();
    if (!registration || !registration.waiting) return false;
    // The new build may take over before its answer arrives: the change is heard
    // from the moment of asking.
    const before = workers.controller, incoming = registration.waiting;
    let takingOver = false;
    workers.addEventListener('controllerchange', () => { if (takingOver) location.reload(); });
    const answer = await new Promise((done) => {
      workers.addEventListener('message', (event) => done(event.data), { once: true });
      workers.startMessages();  // as soon as it comes, not held until the page has loaded
      incoming.postMessage('take-over?');
      // A worker that does not answer (broken, or a busy machine's slow start) leaves
      // this page on the build it has.
      setTimeout(() => done('no answer'), 10000);
    });
    if (answer !== 'taking-over') return false;
    say('Loading the new version of Tangloo…');
    takingOver = true;
    // Taken over already, or as soon as it is active (whichever the browser tells first).
    if (workers.controller !== before || incoming.state === 'activated') location.reload();
    else incoming.addEventListener('statechange', () => { if (incoming.state === 'activated') location.reload(); });
    return true;
  }

  function keepForOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register('service_worker.js', { updateViaCache: 'none' })
      .catch((error) => console.warn('The page cannot be kept for offline play: ' + error));
  }

  async function start() {
    if (await newerBuildTakesOver()) return;
    seedPending = firstVisit();
    Module.FS.mkdir(printDirectory);
    watchFileSystem();
    running = true;
    say('Tangloo is running. Keys and mouse go to the game; pictures can be dropped onto the page.');
    const machine = machineChosen();
    const args = [];
    if (machine.adapter !== defaultAdapter) args.push('--machine-adapter', machine.adapter);
    if (machine.mouse !== pageOptions.mouse.on) args.push(machine.mouse ? '--mouse' : '--no-mouse');
    const parameters = new URLSearchParams(location.search);
    if (parameters.get('adapter')) args.push(parameters.get('adapter').slice(0, 1));
    Module.callMain(args);
  }

  function firstFrame() {
    window.tanglooFirstFrameMs = performance.now();
    if (seedPending) fillOnFirstVisit();
    keepForOffline();
  }

  window.Module = {
    canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir(gameDirectory);
      FS.mount(Module.IDBFS, {}, gameDirectory);
      Module.addRunDependency('game-directory');
      FS.syncfs(true, (error) => {
        if (error) {
          storageWorks = false;
          say('This browser keeps no files for the page (' + error + '): scores and saved games last until it closes.');
        }
        Module.removeRunDependency('game-directory');
      });
    }],
    onRuntimeInitialized: start,
    tanglooPage: {
      resize(width, height) {
        frameWidth = width;
        frameHeight = height;
        canvas.width = width;
        canvas.height = height;
        fit();
      },
      paint(bytes, width, first, rows) {
        const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, width * rows * 4);
        context.putImageData(new ImageData(pixels, width, rows), 0, first);
        window.tanglooPaints = (window.tanglooPaints || 0) + 1;
        if (!window.tanglooFirstFrameMs) firstFrame();
      },
      startSound,
      textMode(text) { showingText = text; },
      ended(code, unsaved) {
        running = false;
        ended = true;
        stopSound();
        syncNow();
        for (const path of Object.keys(printTimers)) { clearTimeout(printTimers[path]); deliverPrint(path); }
        const notice = document.getElementById('ended');
        if (unsaved) notice.textContent += ' ' + unsaved;
        notice.style.display = 'flex';
        say('Tangloo has ended' + (code ? ' (status ' + code + ')' : '') + '.');
        window.tanglooEnded = true;
      },
    },
  };

  window.addEventListener('keydown', keyDown);
  window.addEventListener('keyup', keyUp);
  window.addEventListener('blur', () => {
    // Keys released elsewhere never come back as key-ups.
    if (!running) return;
    leftShift = rightShift = false;
    sendModifiers(0);
    sendButtons(0);
  });
  canvas.addEventListener('pointerdown', pointerDown);
  canvas.addEventListener('pointerup', pointerUp);
  canvas.addEventListener('pointercancel', pointerUp);
  canvas.addEventListener('pointermove', pointerMove);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('resize', fitToViewport);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitToViewport);
  document.addEventListener('fullscreenchange', fit);
  window.addEventListener('pagehide', () => { if (!ended) syncNow(); });
  document.addEventListener('visibilitychange', () => { if (document.hidden && !ended) syncNow(); });

  aspectChoice.value = localStorage.getItem('tangloo-aspect') === 'square' ? 'square' : '4:3';
  aspectChoice.addEventListener('change', () => {
    localStorage.setItem('tangloo-aspect', aspectChoice.value);
    fit();
    canvas.focus();
  });
  machineChoice.value = machineChosen().adapter;
  mouseChoice.checked = machineChosen().mouse;
  machineChoice.addEventListener('change', () => { restartWithMachine(); canvas.focus(); });
  mouseChoice.addEventListener('change', () => { restartWithMachine(); canvas.focus(); });
  document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
  pauseButton.addEventListener('click', () => setPaused(!paused));
  const picker = document.getElementById('picture-picker');
  document.getElementById('add-pictures').addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => { addPictures([...picker.files]); picker.value = ''; });
  document.getElementById('show-files').addEventListener('click', showFiles);
  document.addEventListener('dragover', (event) => { event.preventDefault(); document.body.classList.add('dropping'); });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    addPictures([...event.dataTransfer.files]);
  });
  // After a click on the bar the keys go to the game again, not to the button.
  for (const control of document.querySelectorAll('#bar button')) control.addEventListener('click', () => control.blur());
  fitToViewport();

  // For the key bar and the gamepad (touch_keys.js, gamepad.js).
  window.TanglooInput = {
    key: sendKey, modifiers: sendModifiers, buttons: sendButtons, fit,
    pointer, pointerAt(x, y) { if (running && !paused) { pointerAt(x, y); wake(); } },
    running: () => running && !paused,
    showingText: () => showingText,
    togglePause: () => setPaused(!paused),
    wakeSound,
  };
})();
