// runner.mjs: runs the browser tests' cases, each in a browser context of its own with
// its own time-out, several at once, and reports each as passed, failed or skipped.
import { mkdtempSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

const cases = [];

// A case: `body(t)` drives fresh pages of its own context. Options: `timeout` (ms),
// `alone` (run with nothing else running: it measures), `skip` ({ browser: reason }),
// `downloads` (it expects downloads), `browsers: []` (it needs no browser).
export function test(name, body, options = {}) {
  cases.push({ name, body, timeout: 90000, alone: false, skip: {}, downloads: false, ...options });
}

async function runOne(entry, target, work) {
  const started = Date.now();
  const failures = [];
  const figures = [];
  const notes = [];
  const context = target ? await target.browser.createBrowserContext() : null;
  const downloads = target ? mkdtempSync(join(work, 'downloads-')) : null;
  if (target?.kind === 'chromium') await context.setDownloadBehavior({ policy: 'allow', downloadPath: downloads });
  const t = {
    kind: target?.kind, browser: target?.browser, context,
    // Firefox saves into one folder for the whole browser (its preferences).
    downloads: target?.kind === 'firefox' ? target.downloads : downloads,
    check(condition, what) { if (!condition) failures.push(what); },
    figure(text) { figures.push(text); },
    fail(text) { failures.push(text); },
    // A check this browser cannot make, and why.
    note(text) { notes.push(text); },
  };
  let timer;
  const timedOut = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`timed out after ${entry.timeout / 1000} s`)), entry.timeout);
  });
  try {
    await Promise.race([entry.body(t), timedOut]);
    if (target?.kind === 'chromium' && !entry.downloads && readdirSync(downloads).length)
      failures.push('it downloaded ' + readdirSync(downloads).join(', '));
  } catch (error) {
    failures.push(error.message.split('\n')[0]);
  } finally {
    clearTimeout(timer);
    if (context) await context.close().catch(() => {});
  }
  const label = target ? `[${target.kind}] ${entry.name}` : entry.name;
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`${failures.length ? 'FAIL' : 'ok  '} ${label} (${seconds} s)`);
  for (const failure of failures) console.log('       ' + failure);
  for (const note of notes) console.log('       not checked: ' + note);
  return { label, passed: failures.length === 0, figures };
}

// Runs every case on each of `targets` ({ kind, browser, downloads }), `parallel` at
// a time, then the ones that run alone; prints the figures and the closing count.
// Resolves to whether all passed.
export async function runCases(targets, { parallel, work, only }) {
  const jobs = { together: [], alone: [] };
  let skipped = 0;
  for (const entry of cases) {
    if (only && !only.test(entry.name)) continue;
    const on = entry.browsers && entry.browsers.length === 0 ? [null] : targets.filter((t) => !entry.browsers || entry.browsers.includes(t.kind));
    for (const target of on) {
      const reason = target && entry.skip[target.kind];
      if (reason) {
        console.log(`skip [${target.kind}] ${entry.name}: ${reason}`);
        ++skipped;
        continue;
      }
      jobs[entry.alone ? 'alone' : 'together'].push(() => runOne(entry, target, work));
    }
  }
  const results = [];
  const queue = [...jobs.together];
  await Promise.all(Array.from({ length: parallel }, async () => {
    while (queue.length) results.push(await queue.shift()());
  }));
  for (const job of jobs.alone) results.push(await job());
  for (const { label, figures } of results) for (const figure of figures) console.log(`figure: ${figure} [${label}]`);
  const failed = results.filter((r) => !r.passed);
  for (const { label } of failed) console.log('failed: ' + label);
  console.log(`${results.length - failed.length} passed, ${failed.length} failed` + (skipped ? `, ${skipped} skipped` : ''));
  return failed.length === 0;
}
