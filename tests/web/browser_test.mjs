// browser_test.mjs: the web build in Debian's Chromium and Firefox, headless, on the
// page served from 127.0.0.1, checked against the native headless host running the
// same keys and clicks. Each case runs in a browser context of its own with its own
// time-out; several run at once.
// node browser_test.mjs --site DIR --native TANGLOO [--port FIRST] [--browsers chromium,firefox]
//   [--parallel N] [--only REGEX]
// TANGLOO_WEB_FAST=1 leaves out the idle CPU figures (40 s) and Lighthouse (30 s); TANGLOO_WEB_SHOTS=DIR
// keeps screenshots there.
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { env } from './environment.mjs';
import { nativeRunner } from './native.mjs';
import { runCases, test } from './runner.mjs';
// The longest cases first, so that the others fill in beside them.
import './phone_cases.mjs';
import './play_cases.mjs';
import './import_cases.mjs';
import './offline_cases.mjs';
import './gamepad_cases.mjs';
import './idle_cases.mjs';
import './lighthouse_cases.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = resolve(option('site', join(here, '../../build/web/site')));
const native = resolve(option('native', join(here, '../../build/default/tangloo')));
const firstPort = Number(option('port', '8730'));
const kinds = option('browsers', 'chromium,firefox').split(',');
const executables = { chromium: option('chromium', '/usr/bin/chromium'), firefox: option('firefox', '/usr/bin/firefox-esr') };
const only = option('only') ? new RegExp(option('only')) : null;

const work = mkdtempSync(join(tmpdir(), 'tangloo-web-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

// Serves `folder` on the first free port from `from`: { server, address, port }.
export async function serve(folder, from = firstPort) {
  for (let port = from; port < from + 20; ++port) {
    const server = spawn(process.execPath, [join(here, '../../hosts/web/serve.mjs'), folder, String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    const address = await new Promise((done) => {
      server.stdout.on('data', (text) => { const m = /http:\/\/\S+/.exec(String(text)); if (m) done(m[0]); });
      server.on('exit', () => done(null));
    });
    if (address) return { server, address, port };
  }
  throw new Error('no free port to serve the page on');
}

function listTree(directory) {
  const out = [];
  for (const name of readdirSync(directory).sort()) {
    const path = join(directory, name), info = statSync(path);
    out.push(`${name} ${info.size} ${info.mtimeMs}`);
    if (info.isDirectory()) out.push(...listTree(path).map((line) => name + '/' + line));
  }
  return out;
}

const siteBefore = listTree(site);
const { server, address } = await serve(site);
Object.assign(env, {
  site, native, work, address, chromium: executables.chromium, serve: (folder) => serve(folder, firstPort + 20), runNative: nativeRunner(native, work),
  samplePicture: join(dirname(native), 'game', 'PICTURES', 'FRACT16.GIF'),
  manual: join(dirname(native), 'game', 'GAMEDOCS.DOC'),
  ownPicture: join(work, 'my photo.gif'),
  shots: process.env.TANGLOO_WEB_SHOTS,
});
copyFileSync(env.samplePicture, env.ownPicture);

test('nothing was written into the served folder', async (t) => {
  t.check(JSON.stringify(listTree(site)) === JSON.stringify(siteBefore), 'the served folder changed');
}, { browsers: [], alone: true });

async function launch(kind) {
  const downloads = join(work, 'downloads-' + kind);
  mkdirSync(downloads);
  const common = { executablePath: executables[kind], headless: true, userDataDir: join(work, 'profile-' + kind) };
  const browser = kind === 'chromium'
    ? await puppeteer.launch({ ...common, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--mute-audio'] })
    : await puppeteer.launch({
      ...common, browser: 'firefox',
      extraPrefsFirefox: {
        'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0, 'media.volume_scale': '0.0',
        'browser.download.folderList': 2, 'browser.download.dir': downloads, 'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        // Pages side by side are all in the background but one: their timers as a
        // foreground tab's (Chromium's puppeteer turns its throttling off likewise).
        'dom.min_background_timeout_value': 4, 'dom.min_background_timeout_value_without_budget_throttling': 4,
        'dom.timeout.enable_budget_timer_throttling': false,
      },
    });
  return { kind, browser, downloads };
}

const targets = [];
let passed = false;
try {
  for (const kind of kinds) targets.push(await launch(kind));
  passed = await runCases(targets, { parallel: Number(option('parallel', process.env.TANGLOO_WEB_PAGES || '3')), work, only });
} finally {
  for (const { browser } of targets) await browser.close().catch(() => {});
  server.kill();
}

// What a visit fetches, what the first photo adds, and what is only there to be read
// (the licences and the sources).
const sizeOf = (name) => statSync(join(site, name)).size;
const besideThePage = (name) => /\.(txt|tar\.gz)$/.test(name);
const onFirstPhoto = ['photo_import_worker.js', 'tangloo-import.js', 'tangloo-import.wasm'];
const visited = readdirSync(site).filter((name) => !besideThePage(name) && !onFirstPhoto.includes(name) && statSync(join(site, name)).isFile());
const kib = (names) => `${(names.reduce((sum, name) => sum + sizeOf(name), 0) / 1024).toFixed(0)} KiB`;
const each = (names) => names.map((name) => `${name} ${(sizeOf(name) / 1024).toFixed(0)}`).join(', ');
console.log(`figure: page weight: ${kib(visited)} (${each(visited)}); with the first photo ${kib(onFirstPhoto)} more (${each(onFirstPhoto)}); ` +
            `beside them the licences and sources, ${kib(readdirSync(site).filter(besideThePage))}`);
process.exit(passed ? 0 : 1);
