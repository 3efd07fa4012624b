// gamepad_cases.mjs: a scripted gamepad (navigator.getGamepads) plugged in, driving
// the main menu into a game's menu and back as the native host's keys do, pausing
// with Start, moving the pointer with the right stick, and unplugged.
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

test('a gamepad drives the main menu into a game\'s menu and back as the native host\'s keys do; Start pauses, the right stick points', async (t) => {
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

  // A stick moves the pointer a little every frame, faster the further over: the
  // right one on a text screen, the left one too over a picture.
  const track = (axis) => page.evaluate(async (a) => {
    const seen = [window.TanglooInput.pointer.x];
    window.testPad.axes[a] = 0.6;
    for (let i = 0; i < 10; ++i) {
      await new Promise((done) => setTimeout(done, 50));
      seen.push(window.TanglooInput.pointer.x);
    }
    window.testPad.axes[a] = 0;
    return seen;
  }, axis);
  const checkSmooth = (seen, label) => {
    const steps = seen.slice(1).map((x, i) => x - seen[i]);
    t.check(steps.filter((d) => d > 0).length >= 8 && steps.every((d) => d >= 0 && d < 0.03),
            `${label}: the pointer did not move in small steps: ` + steps.map((d) => d.toFixed(3)).join(' '));
    // Across the picture in a second at full tilt, the square of the tilt beyond the
    // dead zone at 0.6: about 0.11 of it in half a second.
    const moved = seen[seen.length - 1] - seen[0];
    t.check(moved > 0.05 && moved < 0.25, `${label}: the pointer moved ${moved.toFixed(3)} of the canvas in half a second`);
  };
  checkSmooth(await track(2), 'the right stick on a text screen');
  const before = await page.evaluate(() => window.TanglooInput.pointer.x);
  await page.evaluate(() => { window.testPad.axes[0] = 0.6; });
  await sleep(300);
  await page.evaluate(() => { window.testPad.axes[0] = 0; });
  t.check(await page.evaluate(() => window.TanglooInput.pointer.x) === before, 'the left stick on a text screen moved the pointer');
  await page.evaluate(() => Module.tanglooPage.textMode(false));  // as the Jigsaw's picture says it
  checkSmooth(await track(0), 'the left stick over a picture');
  await page.evaluate(() => Module.tanglooPage.textMode(true));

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
