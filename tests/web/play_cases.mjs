// play_cases.mjs: the page against the native headless host: the title screen, the
// quit question, pictures added and kept, a game by keys and clicks, a tap, the
// printer, and the machine and adapter chosen in the address.
import { execFileSync } from 'node:child_process';
import { copyFileSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { differences } from './pictures.mjs';
import {
  addPictures, canvasPicture, gameFile, openPage, press, settle, showInJigsaw, sleep, started, statusText, tap, click,
} from './page_tools.mjs';

const jigsaw = 'key J\nkey J\nidle\nkey l\nkey l\nidle\ntype MYPHOTO.GIF\nkey Enter\nidle\nkey v\nkey v\nidle\nwait 5\n';
const quit = 'key Space\nidle\nwait 2\nkey q\nkey q\nidle\nkey y\nidle\n';
const huecrack = 'key h\nkey h\nidle\nkey p\nkey p\nidle\nclick 28 24\nidle\nclick 68 4\nclick 10 13\nidle\nkey Down\nidle\n';

const title = () => env.runNative('title', 'wait 20\nshot title.png\n');
const jigsawAndQuit = () => env.runNative('jigsaw', 'wait 20\n' + jigsaw + 'shot picture.png\n' + quit,
                                          { 'GAMEDOCS.DOC': env.manual, 'MYPHOTO.GIF': env.samplePicture });
const open = (t, address = env.address, viewport) => openPage(t.context, address, viewport, t.fail);

// Whether Web Audio plays at all in this browser (headless Firefox without a sound
// server keeps every AudioContext suspended).
const audioRuns = (page) => page.evaluate(async () => {
  const context = new AudioContext();
  await Promise.race([context.resume(), new Promise((done) => setTimeout(done, 1000))]);
  const running = context.state === 'running';
  await context.close();
  return running;
});

// The sample picture as the player's own photo, added by the file picker.
async function addOwnPicture(page) {
  await addPictures(page, [env.ownPicture]);
  await page.waitForFunction(() => /MYPHOTO\.GIF/.test(document.getElementById('status').textContent), { timeout: 10000 });
}

test('the title screen on the canvas equals the native headless shot, pixel for pixel', async (t) => {
  const page = await open(t);
  t.figure(`start-up to first frame: ${Math.round(await page.evaluate(() => window.tanglooFirstFrameMs))} ms after navigation start`);
  await settle(page);
  t.check(differences(await canvasPicture(page), (await title()).shot('title.png')) === 0, 'the canvas differs from the shot');
});

test('Ctrl+Break asks the program\'s own "Quit?"; No gives back the screen as it was', async (t) => {
  const page = await open(t);
  await settle(page);
  await page.focus('#screen');
  await page.keyboard.down('Control');
  await page.keyboard.press('Pause');
  await page.keyboard.up('Control');
  await settle(page);
  const shot = (await title()).shot('title.png');
  t.check(differences(await canvasPicture(page), shot) > 0, 'Ctrl+Break did not show the quit question');
  await press(page, 'n');
  t.check(differences(await canvasPicture(page), shot) === 0, 'No did not give back the title screen');
});

test('a picture added by the file picker button shows in the Jigsaw as the native host shows it', async (t) => {
  const page = await open(t);
  await settle(page);
  if (t.kind === 'chromium') {
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#add-pictures')]);
    await chooser.accept([env.ownPicture]);
    await page.waitForFunction(() => /MYPHOTO\.GIF/.test(document.getElementById('status').textContent), { timeout: 10000 });
  } else {
    await addOwnPicture(page);  // WebDriver BiDi has no file chooser: the picker itself
  }
  t.check(await page.evaluate(() => window.TanglooInput.showingText()), 'the page does not know the menus for text screens');
  await showInJigsaw(page, 'MYPHOTO.GIF');
  t.check(differences(await canvasPicture(page), (await jigsawAndQuit()).shot('picture.png')) === 0, 'the canvas differs from the shot');
  t.check(await page.evaluate(() => !window.TanglooInput.showingText()), 'the page does not know the Jigsaw\'s picture for one');

  // Key to pixels: from the key event to the canvas painted.
  await press(page, ' ');
  const keyToPixels = await page.evaluate(async () => {
    const before = window.tanglooPaints;
    const at = performance.now();
    window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowDown', key: 'ArrowDown', bubbles: true }));
    while (window.tanglooPaints === before) await new Promise((r) => setTimeout(r, 0));
    return performance.now() - at;
  });
  t.figure(`key to pixels: ${keyToPixels.toFixed(1)} ms from keydown to the canvas painted`);
});

test('HISCORES written at quit and the added picture are there after a reload, byte for byte', async (t) => {
  const page = await open(t);
  await settle(page);
  await addOwnPicture(page);
  await showInJigsaw(page, 'MYPHOTO.GIF');
  await press(page, ' ');
  await press(page, 'q', 'q');
  await page.keyboard.press('y');
  await page.waitForFunction(() => window.tanglooEnded, { timeout: 20000 });
  await page.waitForFunction(() => !window.tanglooSyncPending(), { timeout: 20000 });
  await page.reload();
  await started(page);
  const scores = await gameFile(page, 'HISCORES'), picture = await gameFile(page, 'MYPHOTO.GIF');
  t.check(scores !== null && scores.equals((await jigsawAndQuit()).file('HISCORES')), 'HISCORES differs from the native host\'s');
  t.check(picture !== null && picture.equals(readFileSync(env.samplePicture)), 'the added picture was not kept as it was');
});

test('Huecrack played by keys and clicks shows what the native host shows, and sounds', async (t) => {
  const page = await open(t, env.address, { width: 1280, height: 1000, hasTouch: true });
  await settle(page);
  await page.focus('#screen');
  await press(page, 'h', 'h');
  await press(page, 'p', 'p');
  await click(page, 28, 24);
  // "Generating New Game..." stands still for four seconds.
  await settle(page, 5000);
  if (await audioRuns(page)) t.check(await page.evaluate(() => window.tanglooSoundBlocks > 0), 'the new game\'s tune did not sound through Web Audio');
  else t.note('the tune: this browser\'s Web Audio does not run here (no sound device)');
  await click(page, 68, 4);
  await click(page, 10, 13);
  await settle(page);
  await press(page, 'ArrowDown');
  const played = await canvasPicture(page);
  if (env.shots) await page.screenshot({ path: join(env.shots, `huecrack-${t.kind}.png`) });
  // The colours of a game are drawn at random: all but them as the native host shows it.
  const reference = await env.runNative('huecrack', 'wait 20\n' + huecrack + 'shot huecrack.png\n');
  t.check(differences(played, reference.shot('huecrack.png'), [[62, 78, 4], [10, 12, 13]]) === 0, 'the canvas differs from the shot');
  const colours = (column, row) => {
    const seen = new Set();
    for (let y = row * 16; y < row * 16 + 16; ++y)
      for (let x = column * 8; x < column * 8 + 8; ++x) seen.add(played.rgba.readUInt32BE((y * 640 + x) * 4));
    return [...seen].sort().join();
  };
  t.check(colours(11, 13) === colours(67, 4), 'the clicked place did not take the clicked colour');
});

test('a tap on the main menu does what the native host\'s click does', async (t) => {
  const page = await open(t, env.address, { width: 1280, height: 1000, hasTouch: true });
  await settle(page);
  await tap(page, 40, 9);
  await settle(page);
  const reference = await env.runNative('tap', 'wait 20\nclick 40 9\nidle\nshot tap.png\n');
  t.check(differences(await canvasPicture(page), reference.shot('tap.png')) === 0, 'the canvas differs from the shot');
}, { skip: { firefox: 'WebDriver BiDi in puppeteer-core 23 emulates no touch screen' } });

test('the manual printed on LPT1 arrives as a text download, byte for byte', async (t) => {
  const before = new Set(readdirSync(t.downloads));
  const page = await open(t);
  await settle(page);
  await page.focus('#screen');
  await press(page, 'd', 'd');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.tanglooPrints > 0, { timeout: 60000 });
  let printout;
  for (const deadline = Date.now() + 10000; Date.now() < deadline && !printout; await sleep(100))
    printout = readdirSync(t.downloads).find((n) => n.endsWith('.txt') && !before.has(n));
  t.check(printout !== undefined && readFileSync(join(t.downloads, printout)).equals(readFileSync(env.manual)),
          'no printout arrived, or it differs from the manual');
}, { downloads: true });

test('?machine=hercules&mouse=off: the title screen of a Hercules PC without a mouse, as the native host shows it', async (t) => {
  const page = await open(t, env.address + '?machine=hercules&mouse=off');
  await settle(page);
  const reference = await env.runNative('machine', 'wait 20\nshot title.png\n', {}, ['--machine-adapter', 'hercules', '--no-mouse']);
  t.check(differences(await canvasPicture(page), reference.shot('title.png')) === 0, 'the canvas differs from the shot');
  t.check(await page.evaluate(() => document.getElementById('machine').value === 'hercules' && !document.getElementById('mouse').checked),
          'the bar does not show the machine asked for');
  // The bar offers the adapters the program takes, as its --help names them.
  const help = execFileSync(env.native, ['--help'], { encoding: 'utf8' });
  const named = help.match(/--machine-adapter ([a-z|]+)/)[1].split('|').sort();
  const offered = await page.evaluate(() => [...document.getElementById('machine').options].map((option) => option.value));
  t.check(JSON.stringify([...offered].sort()) === JSON.stringify(named) && offered[0] === 'vga',
          `the bar offers ${offered.join(', ')}, the program takes ${named.join(', ')} (vga first)`);
});

for (const letter of ['H', 'C', 'E', 'T']) {
  test(`?adapter=${letter}: the Jigsaw's picture on the canvas equals the native headless shot, pixel for pixel`, async (t) => {
    const page = await open(t, env.address + '?adapter=' + letter);
    await settle(page);
    await addOwnPicture(page);
    await showInJigsaw(page, 'MYPHOTO.GIF');
    const reference = await env.runNative('adapter-' + letter, 'wait 20\n' + jigsaw + 'shot picture.png\n',
                                          { 'GAMEDOCS.DOC': env.manual, 'MYPHOTO.GIF': env.samplePicture }, [letter]);
    t.check(differences(await canvasPicture(page), reference.shot('picture.png')) === 0, 'the canvas differs from the shot');
  });
}
