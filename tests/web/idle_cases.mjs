// idle_cases.mjs: how much CPU the still page costs and how often it wakes, on the
// main menu and on a game's play screen; each runs with nothing else running.
import { readdirSync, readFileSync } from 'node:fs';
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { click, openPage, press, settle, sleep } from './page_tools.mjs';

// CPU seconds of Chromium's renderer processes (user and system) from /proc.
function rendererCpuSeconds() {
  const ticks = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'latin1');
      if (!command.includes('--type=renderer') || !command.includes(env.work)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / ticks;
    } catch { /* gone meanwhile */ }
  }
  return total;
}

// The page's own renderer process (the DevTools protocol's ProcessTime), all of
// Chromium's renderers from /proc beside it, and how often the page woke up.
async function idleCpu(t, page, label) {
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics(), allBefore = rendererCpuSeconds(), started = Date.now();
  const waitsBefore = await page.evaluate(() => window.tanglooWaits || 0);
  await sleep(20000);
  const after = await metrics(), seconds = (Date.now() - started) / 1000;
  const share = (after.ProcessTime - before.ProcessTime) / (after.Timestamp - before.Timestamp);
  const all = (rendererCpuSeconds() - allBefore) / seconds;
  const wakes = ((await page.evaluate(() => window.tanglooWaits || 0)) - waitsBefore) / seconds;
  t.figure(`idle CPU on ${label}: ${(share * 100).toFixed(2)} % of a core (the page's renderer process, 20 s; ` +
           `all renderers ${(all * 100).toFixed(2)} %), ${wakes.toFixed(1)} wake-ups a second`);
  // Still, the page sleeps over several ticks at a time (a slower machine only wakes it less).
  t.check(wakes < 8, `the still page woke ${wakes.toFixed(1)} times a second, not less than the 18.2 ticks`);
}

const options = { alone: true, browsers: ['chromium'], timeout: 120000 };
const enabled = !process.env.TANGLOO_WEB_FAST;

if (enabled) {
  test('the still main menu wakes the page less often than every tick', async (t) => {
    const page = await openPage(t.context, env.address, undefined, t.fail);
    await settle(page);
    await idleCpu(t, page, 'the main menu');
  }, options);

  test('the still Huecrack play screen wakes the page less often than every tick', async (t) => {
    const page = await openPage(t.context, env.address, undefined, t.fail);
    await settle(page);
    await page.focus('#screen');
    await press(page, 'h', 'h');
    await press(page, 'p', 'p');
    await click(page, 28, 24);
    await settle(page, 5000);
    await idleCpu(t, page, 'the Huecrack play screen');
  }, options);
}
