// offline_cases.mjs: the page kept by its service worker: loaded once, it starts and
// plays with the server gone, and a new build served is what the next load runs.
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from './runner.mjs';
import { env } from './environment.mjs';
import { canvasPicture, openPage, press, settle, started } from './page_tools.mjs';
import { differences } from './pictures.mjs';

const kept = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return registration && registration.active && registration.active.state === 'activated';
}, { timeout: 60000 });

test('loaded once, the page starts and plays offline', async (t) => {
  // A server of the case's own, stopped: nothing can come from the network.
  const { server, address } = await env.serve(env.site);
  let page;
  try {
    page = await openPage(t.context, address, undefined, t.fail);
    await kept(page);
  } finally {
    server.kill();
  }
  if (t.kind === 'chromium') await page.setOfflineMode(true);
  await page.reload();
  await started(page);
  await settle(page);
  const title = await env.runNative('title', 'wait 20\nshot title.png\n');
  t.check(differences(await canvasPicture(page), title.shot('title.png')) === 0, 'offline, the title screen differs from the native shot');
  await page.focus('#screen');
  await press(page, 'h', 'h');
  await press(page, 'p', 'p');
  t.check(differences(await canvasPicture(page), title.shot('title.png')) > 0, 'offline, the Huecrack menu did not come up');
}, { timeout: 120000 });

test('with the page kept for offline play, the Licences link still opens the licences', async (t) => {
  const { server, address } = await env.serve(env.site);
  try {
    const page = await openPage(t.context, address, undefined, t.fail);
    await kept(page);
    await page.goto(address + 'LICENCES.txt');
    t.check(/GPL/.test(await page.evaluate(() => document.body.textContent)), 'the Licences link did not open LICENCES.txt');
  } finally {
    server.kill();
  }
});

test('a new build served is what the next load runs, never a mix of two', async (t) => {
  const folder = join(mkdtempSync(join(env.work, 'site-')), 'site');
  cpSync(env.site, folder, { recursive: true });
  const { server, address } = await env.serve(folder);
  try {
    const page = await openPage(t.context, address, undefined, t.fail);
    await kept(page);
    const build = () => page.evaluate(() => caches.keys().then((names) => names.filter((n) => n.startsWith('tangloo-'))));
    const first = await build();
    // The next build: another page script and another service worker's build name.
    writeFileSync(join(folder, 'page.js'), readFileSync(join(folder, 'page.js'), 'utf8') + '\nwindow.tanglooNextBuild = true;\n');
    writeFileSync(join(folder, 'service_worker.js'), readFileSync(join(folder, 'service_worker.js'), 'utf8')
      .replace(/const build = '([0-9a-f]+)'/, "const build = 'next$1'"));
    await page.reload();  // still the old build: the new one installs meanwhile
    await started(page);
    t.check(!await page.evaluate(() => window.tanglooNextBuild), 'the load that found the new build ran it at once');
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.waiting;
    }, { timeout: 60000 });
    await page.reload();
    try {
      await page.waitForFunction(() => window.tanglooNextBuild && window.tanglooFirstFrameMs, { timeout: 30000 });
    } catch {
      const seen = await page.evaluate(async () => ({ next: window.tanglooNextBuild, status: document.getElementById('status').textContent,
                                                      waiting: Boolean((await navigator.serviceWorker.getRegistration()).waiting) }));
      return t.fail('the next load did not run the new build: ' + JSON.stringify(seen));
    }
    const now = await build();
    t.check(now.length === 1 && now[0] !== first[0] && now[0].startsWith('tangloo-next'), `the caches are ${now.join(', ')} after ${first.join(', ')}`);
  } finally {
    server.kill();
  }
}, { timeout: 120000 });
