// native.mjs: the native headless host run on a script in a game directory of its own,
// the reference every canvas picture of the browser tests is compared with.
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { decodePng } from './pictures.mjs';

export function nativeRunner(native, work) {
  const runs = new Map();
  // Runs `script` once per name in a fresh game directory holding `files` and
  // resolves to a reader of what it left there: shot(name) decoded, file(name) bytes.
  return function runNative(name, script, files = {}, programArguments = []) {
    if (runs.has(name)) return runs.get(name);
    const root = join(work, 'native-' + name), game = join(root, 'c');
    mkdirSync(game, { recursive: true });
    for (const [file, source] of Object.entries(files)) {
      mkdirSync(dirname(join(game, file)), { recursive: true });
      copyFileSync(source, join(game, file));
    }
    writeFileSync(join(root, 'script.txt'), script);
    const run = new Promise((done, fail) => {
      const child = spawn(native, ['--dir', 'c', '--headless', '--script', 'script.txt', ...programArguments],
                          { cwd: root, stdio: ['ignore', 'ignore', 'pipe'] });
      let errors = '';
      child.stderr.on('data', (text) => { errors += text; });
      child.on('error', fail);
      child.on('exit', (status) => status === 0 ? done({
        shot: (file) => decodePng(readFileSync(join(root, file))),
        file: (file) => readFileSync(join(game, file)),
      }) : fail(new Error(`native run ${name} failed (${status}): ${errors}`)));
    });
    runs.set(name, run);
    return run;
  };
}
