// page_tools.mjs: what the browser tests do on the page: open it, wait for the program
// to go still, press keys, click or tap text cells, read the canvas and the game files.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Opens `address` in a new page of `context` and waits for the program's first frame.
// A new page of `context`. Now and then a browser refuses to open a tab while another
// context closes (Firefox: "no such frame", Chromium: "Session with given id not
// found"): a second try, a moment later, opens it.
export async function newPage(context) {
  try {
    return await context.newPage();
  } catch (error) {
    if (!/no such frame|DiscardedBrowsingContext|Session with given id not found/.test(error.message)) throw error;
    await sleep(500);
    return context.newPage();
  }
}

export async function openPage(context, address, viewport = { width: 1280, height: 1000 }, onError = () => {}) {
  const page = await newPage(context);
  page.on('pageerror', (error) => onError('page error: ' + error.message));
  await page.setViewport(viewport);
  await page.goto(address);
  await started(page);
  return page;
}

export async function started(page) {
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
}

// Waits until the program has painted nothing for `quietMs` (it waits for input).
export async function settle(page, quietMs = 800) {
  let last = -1, since = Date.now();
  for (const deadline = Date.now() + 30000; Date.now() < deadline; await sleep(50)) {
    const paints = await page.evaluate(() => window.tanglooPaints || 0);
    if (paints !== last) { last = paints; since = Date.now(); }
    else if (paints > 0 && Date.now() - since >= quietMs) return;
  }
  throw new Error('the page never settled');
}

export async function press(page, ...keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await sleep(60);
  }
  await settle(page);
}

export async function canvasPicture(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, base64: btoa(text) };
  });
  return { width, height, rgba: Buffer.from(base64, 'base64') };
}

// A file of the game directory, or null when there is none.
export async function gameFile(page, path) {
  const base64 = await page.evaluate((p) => {
    let bytes;
    try { bytes = Module.FS.readFile(p); } catch { return null; }
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }, '/tangloo/' + path);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

export async function screenBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
}

// The page's point at the middle of text cell (column, row).
export async function cellPoint(page, column, row) {
  const box = await screenBox(page);
  return { x: box.x + (column * 8 + 4) / 640 * box.width, y: box.y + (row * 16 + 8) / 400 * box.height };
}

export async function click(page, column, row, button = 'left') {
  const { x, y } = await cellPoint(page, column, row);
  await page.mouse.click(x, y, { button });
  await sleep(60);
}

export async function tap(page, column, row) {
  const { x, y } = await cellPoint(page, column, row);
  await page.touchscreen.tap(x, y);
  await sleep(60);
}

// From the main menu into the Jigsaw: load picture `name` and view the puzzle.
export async function showInJigsaw(page, name) {
  await page.focus('#screen');
  await press(page, 'J', 'J');
  await press(page, 'l', 'l');
  await page.keyboard.type(name, { delay: 40 });
  await press(page, 'Enter');
  await press(page, 'v', 'v');
}

// Adds the files at `paths` as the player's file picker would.
export async function addPictures(page, paths) {
  const picker = await page.$('#picture-picker');
  await picker.uploadFile(...paths);
  await picker.evaluate((input) => input.dispatchEvent(new Event('change', { bubbles: true })));
}

export const statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);
