// gamepad_cases.mjs: a scripted gamepad (navigator.getGamepads) plugged in, driving
// the main menu into a game's menu and back as the native host's keys do, pausing
// with Start, and unplugged.
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { canvasPicture, newPage, settle, sleep } from './page_tools.mjs';
import { differences } from './pictures.mjs';

// A standard-mapping pad of 17 buttons and 4 axes the test holds in window.testPad.
function scriptedPad() {
  const pad = { id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
  window.testPad = pad;
  let plugged = false;
  navigator.getGamepads = () => [plugged ? pad : null];
  window.plugPad = (on) => {
    plugged = on;
    pad.connected = on;
    const event = new Event(on ? 'gamepadconnected' : 'gamepaddisconnected');
    event.gamepad = pad;
    window.dispatchEvent(event);
  };
}

const button = { a: 0, b: 1, start: 9, down: 13 };

test('a gamepad drives the main menu into a game\'s menu and back as the native host\'s keys do; Start pauses', async (t) => {
  const page = await newPage(t.context);
  page.on('pageerror', (error) => t.fail('page error: ' + error.message));
  await page.evaluateOnNewDocument(scriptedPad);
  await page.setViewport({ width: 1280, height: 1000 });
  await page.goto(env.address);
  await page.waitForFunction(() => window.tanglooFirstFrameMs, { timeout: 30000 });
  await settle(page);
  await page.evaluate(() => window.plugPad(true));
  const push = async (name) => {
    await page.evaluate((i) => { window.testPad.buttons[i] = { pressed: true, value: 1 }; }, button[name]);
    await sleep(150);
    await page.evaluate((i) => { window.testPad.buttons[i] = { pressed: false, value: 0 }; }, button[name]);
    await sleep(150);
  };
  const reference = await env.runNative('gamepad', 'wait 20\nkey Down\nidle\nkey Enter\nidle\nshot menu.png\nkey Esc\nidle\nshot back.png\n');
  await push('down');
  await settle(page);
  await push('a');
  await settle(page);
  t.check(differences(await canvasPicture(page), reference.shot('menu.png')) === 0, 'D-pad down and A: the canvas differs from the native Down, Enter');
  await push('b');
  await settle(page);
  t.check(differences(await canvasPicture(page), reference.shot('back.png')) === 0, 'B: the canvas differs from the native Esc');

  await push('start');
  t.check(await page.evaluate(() => document.body.classList.contains('paused')), 'Start did not pause');
  const paused = await canvasPicture(page);
  await push('down');
  await sleep(300);
  t.check(differences(await canvasPicture(page), paused) === 0, 'the paused game took the D-pad');
  await push('start');
  t.check(await page.evaluate(() => !document.body.classList.contains('paused')), 'Start again did not resume');

  // Unplugged, the page stops looking at gamepads.
  await page.evaluate(() => {
    window.plugPad(false);
    window.padLooks = 0;
    const read = navigator.getGamepads;
    navigator.getGamepads = () => { ++window.padLooks; return read(); };
  });
  await sleep(500);
  t.check(await page.evaluate(() => window.padLooks <= 1), 'the page still polls with no gamepad connected');
});
