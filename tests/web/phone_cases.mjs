// phone_cases.mjs: the page on an emulated phone: the key bar shown and the canvas
// wholly visible beside it in portrait and landscape, and a timed Scramblet game
// played to its high-score table by touch alone (the system keyboard and the bar).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { openPage, settle, sleep } from './page_tools.mjs';

const portrait = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const landscape = { ...portrait, width: 844, height: 390 };
const noTouch = 'WebDriver BiDi in puppeteer-core 23 emulates no touch screen';

// Where the canvas, the key bar and the control bar stand, and the viewport.
const layout = (page) => page.evaluate(() => {
  const box = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { top: r.top, bottom: r.bottom, left: r.left, right: r.right }; };
  return { screen: box('screen'), keys: box('keys'), bar: box('bar'), width: innerWidth, height: innerHeight,
           keysShown: getComputedStyle(document.getElementById('keys')).display !== 'none' };
});

const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;

function checkLayout(t, seen, label) {
  const { screen, keys, bar, width, height } = seen;
  t.check(seen.keysShown, `${label}: the key bar is not shown`);
  t.check(screen.left >= 0 && screen.top >= 0 && screen.right <= width && screen.bottom <= height, `${label}: the canvas is not wholly in view`);
  t.check(apart(screen, keys) && apart(screen, bar), `${label}: a bar covers the canvas`);
  t.check(keys.right <= width + 0.5 && keys.bottom <= height + 0.5, `${label}: the key bar is not wholly in view`);
  // Whole multiples of the frame are kept, so the canvas may leave some room free:
  // but at least half of what the bars leave, each way it is held to.
  const room = { width: width - (keys.left > screen.right ? keys.right - keys.left : 0),
                 height: height - (bar.bottom - bar.top) - (keys.top > screen.bottom ? keys.bottom - keys.top : 0) };
  t.check((screen.right - screen.left) / room.width >= 0.5 || (screen.bottom - screen.top) / room.height >= 0.5,
          `${label}: the canvas uses little of the room it has`);
}

test('on a phone the key bar is shown and the canvas wholly visible beside it, in portrait and landscape', async (t) => {
  const page = await openPage(t.context, env.address, portrait, t.fail);
  await settle(page);
  checkLayout(t, await layout(page), 'portrait');
  if (env.shots) await page.screenshot({ path: join(env.shots, 'phone-portrait.png') });
  await page.setViewport(landscape);
  await sleep(300);
  checkLayout(t, await layout(page), 'landscape');
  if (env.shots) await page.screenshot({ path: join(env.shots, 'phone-landscape.png') });
}, { skip: { firefox: noTouch } });

// The text screen as the program wrote it: characters and attributes of the PC's
// video memory, found in the page's memory by the play screen's title.
async function textScreen(page) {
  return page.evaluate(() => {
    const heap = Module.HEAPU8;
    const title = [...'Scramblet'].flatMap((c) => [c.charCodeAt(0), 0x4F]);
    const rowOf = (base, row) => {
      let text = '', attributes = [];
      for (let column = 0; column < 80; ++column) {
        text += String.fromCharCode(heap[base + (row * 80 + column) * 2]);
        attributes.push(heap[base + (row * 80 + column) * 2 + 1]);
      }
      return { text, attributes };
    };
    window.tanglooScreens = window.tanglooScreens || [];
    if (!window.tanglooScreens.length) {
      for (let at = heap.indexOf(title[0]); at >= 0 && at < heap.length; at = heap.indexOf(title[0], at + 1)) {
        if (title.every((b, i) => heap[at + i] === b)) {
          const base = at - (2 * 80 + 33) * 2;
          if (base >= 0) window.tanglooScreens.push(base);
        }
      }
    }
    // The visible screen, not the program's work image: the one whose title row
    // stands at the play screen's place and whose jumble row has letters.
    return window.tanglooScreens.map((base) => ({ jumble: rowOf(base, 15), answer: rowOf(base, 16), counter: rowOf(base, 4).text.slice(68, 73) }));
  });
}

const words = [...new Set([...readFileSync(new URL('../../data/word_lists.cpp', import.meta.url), 'latin1')
  .matchAll(/"([A-Z]{4,7})"/g)].map((m) => m[1]))];
const sorted = (word) => [...word].sort().join('');

test('on a phone, by touch alone: a timed Scramblet game answered word by word and a name typed into its high-score table', async (t) => {
  const page = await openPage(t.context, env.address, portrait, t.fail);
  await settle(page);
  const tapOn = async (selector) => { await page.tap(selector); await sleep(80); };
  const type = async (text) => { for (const c of text) { await page.keyboard.sendCharacter(c); await sleep(60); } };
  await tapOn('#keyboard');
  t.check(await page.evaluate(() => document.activeElement.id === 'typing'), 'the keyboard button does not bring up the system keyboard');
  for (const key of ['s', 'g', 't', 'r', 'p']) { await type(key + key); await settle(page); }
  await tapOn('#alt');
  await type('n');
  // "Generating New Game..." stands still for a few seconds.
  await settle(page, 5000);

  let solved = 0;
  for (let jumble = 0; jumble < 18; ++jumble) {
    const screens = (await textScreen(page)).filter((s) => /[A-Z]{4,7}/.test(s.jumble.text.slice(30, 50)));
    if (!screens.length) {
      if (env.shots) await page.screenshot({ path: join(env.shots, 'phone-no-jumble.png') });
      return t.fail(`no jumble on the screen (${solved} solved)`);
    }
    const letters = screens[0].jumble.text.slice(30, 50).match(/[A-Z]{4,7}/)[0];
    const candidates = words.filter((w) => w.length === letters.length && sorted(w) === sorted(letters));
    let answered = false;
    for (const word of candidates) {
      await type(word.toLowerCase());
      await settle(page, 300);
      const after = (await textScreen(page)).filter((s) => s.counter.trim() !== '');
      if (after.some((s) => Number(s.counter.trim()) === solved + 1)) {
        answered = true;
        break;
      }
      for (let i = 0; i < word.length; ++i) await tapOn('#keys [data-code="Backspace"]');
    }
    if (!answered) return t.fail(`the jumble ${letters} took none of ${candidates.join(', ') || 'no word'} (${solved} solved)`);
    ++solved;
  }
  // "You did it..." stands for 48 ticks, then the high-score table asks for a name
  // (an O would end it), typed on the keyboard, ended by the bar's Enter.
  await settle(page, 4000);
  await type('Tap Player');
  await settle(page);
  if (env.shots) await page.screenshot({ path: join(env.shots, 'phone-high-score.png') });
  await tapOn('#keys [data-code="Enter"]');
  await settle(page);
  // Alt-Q by the bar's Alt and the keyboard's q leaves the play screen; the scores are
  // written when the program quits.
  await tapOn('#alt');
  await type('q');
  await settle(page);
  await type('qq');
  await settle(page);
  await type('y');
  await page.waitForFunction(() => window.tanglooEnded, { timeout: 20000 });
  const scores = await page.evaluate(() => String.fromCharCode(...Module.FS.readFile('/tangloo/HISCORES')));
  // The name of Scramblet's best: the fourth game's first of five, 20 bytes.
  t.check(scores.slice(60 + 15 * 20, 60 + 16 * 20) === 'Tap Player'.padEnd(20), 'HISCORES holds no "Tap Player" as Scramblet\'s best');
}, { skip: { firefox: noTouch }, timeout: 180000 });
