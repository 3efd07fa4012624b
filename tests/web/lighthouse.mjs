// lighthouse.mjs: Lighthouse's scores of the served page in Debian's Chromium, the
// median of three runs, against the least each may be.
// node lighthouse.mjs --site DIR [--port N]
import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';

const here = dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf('--' + name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = resolve(option('site', join(here, '../../build/web/site')));
// Measured 98 to 100 (median 100) on an idle machine; CI runs this beside the fuzzing
// on two cores, where the simulated load's CPU share moves the performance score by
// a few points.
const least = { performance: 95, accessibility: 100, 'best-practices': 100 };
const runs = 3;

const server = spawn(process.execPath, [join(here, '../../hosts/web/serve.mjs'), site, option('port', '8760')], { stdio: ['ignore', 'pipe', 'inherit'] });
const address = await new Promise((done) => server.stdout.on('data', (text) => { const m = /http:\/\/\S+/.exec(String(text)); if (m) done(m[0]); }));
const scores = Object.fromEntries(Object.keys(least).map((name) => [name, []]));
try {
  for (let run = 0; run < runs; ++run) {
    const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium', chromeFlags: ['--headless=new', '--no-sandbox'] });
    try {
      const result = await lighthouse(address, { port: chrome.port, onlyCategories: Object.keys(least), logLevel: 'error' });
      for (const name of Object.keys(least)) scores[name].push(Math.round(result.lhr.categories[name].score * 100));
    } finally {
      await chrome.kill();
    }
  }
} finally {
  server.kill();
}
let failed = 0;
for (const [name, seen] of Object.entries(scores)) {
  const median = [...seen].sort((a, b) => a - b)[Math.floor(seen.length / 2)];
  const ok = median >= least[name];
  if (!ok) ++failed;
  console.log(`${ok ? 'ok  ' : 'FAIL'} Lighthouse ${name}: median ${median} of ${seen.join(', ')} (at least ${least[name]})`);
}
console.log(`${Object.keys(least).length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
