// The browser edition in headless Chromium, printing figures (no assertions):
//   load_ms       navigation start to the interactive channel grid, with an empty cache
//   size          the page's files as served, and compressed (gzip -9 and brotli) as a web server
//                 or page host would send them
//   read / write  a read and a plain write against the demo radio: wall time, the protocol's
//                 floor and their ratio
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { click, openBrowser, site } from '../../tests/web/harness.mjs';

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return statSync(full).isDirectory() ? files(full) : [full];
  });
}

let raw = 0;
let gzip = 0;
let brotli = 0;
console.log('== size (bytes)            served   gzip -9    brotli');
for (const file of files(site)) {
  const bytes = readFileSync(file);
  const g = gzipSync(bytes, { level: 9 }).length;
  const b = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += bytes.length;
  gzip += g;
  brotli += b;
  console.log(`${path.relative(site, file).padEnd(24)} ${String(bytes.length).padStart(9)} ${String(g).padStart(9)} ${String(b).padStart(9)}`);
}
console.log(`${'total'.padEnd(24)} ${String(raw).padStart(9)} ${String(gzip).padStart(9)} ${String(brotli).padStart(9)}`);

const web = await openBrowser();
try {
  console.log('== load (ms), cold: navigation start to the interactive grid');
  const loads = [];
  for (let run = 0; run < 5; ++run) {
    const page = await web.page('?demo&lang=en');
    loads.push(await page.evaluate(() => performance.getEntriesByName('r526-ready')[0].startTime));
    await page.closeContext();
  }
  console.log(`load_ms ${loads.map((ms) => ms.toFixed(0)).join(' ')} (median ${[...loads].sort((a, b) => a - b)[2].toFixed(0)})`);

  console.log('== transfers against the demo radio (ms)');
  const page = await web.page('?demo&lang=en');
  // A plain write: no backup read, no verify read.
  await click(page, 'MnuSetupBackupBeforeWrite');
  await click(page, 'MnuSetupVerifyAfterWrite');
  for (const [name, menu, write] of [['read', 'MnuProgramRead', false], ['write', 'MnuProgramWrite', true]]) {
    const floor = await page.evaluate(async (w) => (await window.R526()).transferFloorMs(w), write);
    for (let run = 0; run < 3; ++run) {
      await click(page, menu);
      // A read asks first whether to save the image the last read left modified: No.
      await page.waitForSelector('#frmClone[open], #MsgBox[open]');
      if (await page.$('#MsgBox[open]')) await page.click('#MsgBoxButton_1');
      await page.waitForSelector('#frmClone[open]');
      const wall = await page.evaluate(
        () =>
          new Promise((resolve) => {
            const box = document.getElementById('MsgBox');
            const start = performance.now();
            new MutationObserver((_, observer) => {
              if (!box.open) return;
              observer.disconnect();
              resolve(performance.now() - start);
            }).observe(box, { attributes: true, attributeFilter: ['open'] });
            document.getElementById('CmdBegin').click();
          })
      );
      await page.click('#MsgBoxButton_0');
      console.log(`${name.padEnd(6)} wall_ms ${wall.toFixed(0)}  floor_ms ${floor.toFixed(0)}  ratio ${(wall / floor).toFixed(3)}`);
    }
  }
  await page.closeContext();
} finally {
  await web.close();
}
