// lighthouse_cases.mjs: Lighthouse's scores of the served page in Debian's Chromium
// (its mobile emulation), the median of three runs, against the least each may be.
import lighthouse from 'lighthouse';
import * as chromeLauncher from 'chrome-launcher';
import { test } from './runner.mjs';
import { env } from './environment.mjs';

// Measured 98 to 100 (median 100) on an idle machine and 92 to 99 (median 99) held to
// two cores; CI's machine may be busier still, which moves the simulated load's
// performance score by a few points.
const least = { performance: 95, accessibility: 100, 'best-practices': 100 };
const runs = 3;

if (!process.env.TANGLOO_WEB_FAST) {
  test(`Lighthouse scores performance at least ${least.performance}, accessibility and best practices 100 (median of ${runs})`, async (t) => {
    const scores = Object.fromEntries(Object.keys(least).map((name) => [name, []]));
    for (let run = 0; run < runs; ++run) {
      const chrome = await chromeLauncher.launch({ chromePath: env.chromium, chromeFlags: ['--headless=new', '--no-sandbox'] });
      try {
        const result = await lighthouse(env.address, { port: chrome.port, onlyCategories: Object.keys(least), logLevel: 'error' });
        for (const name of Object.keys(least)) scores[name].push(Math.round(result.lhr.categories[name].score * 100));
      } finally {
        await chrome.kill();
      }
    }
    for (const [name, seen] of Object.entries(scores)) {
      const median = [...seen].sort((a, b) => a - b)[Math.floor(seen.length / 2)];
      t.figure(`Lighthouse ${name}: median ${median} of ${seen.join(', ')}`);
      t.check(median >= least[name], `Lighthouse ${name}: median ${median}, less than ${least[name]}`);
    }
  }, { browsers: [], alone: true, timeout: 300000 });
}
