// The web build's figures for the README: the page's download size, the time from page load to
// the first title frame in headless Chromium on localhost, and the CPU time per main-loop pass
// over the passes of a play script (default: the first 700 passes of bench/play_script.txt,
// title and magic screen included). Run: node measure.mjs [PASSES]
import { readFileSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, openPage, pageDir, playScriptCut, scriptsDir, serve } from './harness.mjs';

const passes = Number(process.argv[2] || 700);
const Loads = 5;

const files = ['index.html', 'tessera.js', 'tessera.wasm', 'tessera.data'];
let bytes = 0, gzipped = 0, brotli = 0;
for (const f of files) {
  bytes += statSync(join(pageDir, f)).size;
  gzipped += gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length;
  brotli += statSync(join(pageDir, `${f}.br`)).size;
}
console.log(`download: ${(bytes / 1e6).toFixed(2)} MB (${(gzipped / 1e6).toFixed(2)} MB gzipped, ${(brotli / 1e6).toFixed(2)} MB as the .br copies) in ${files.join(' ')}`);

const cut = playScriptCut(passes);
writeFileSync(join(scriptsDir, 'play.txt'), cut);
writeFileSync('/tmp/tessera-play-cut.txt', cut);

const site = await serve();
const browser = await launch();
const firstFrames = [];
for (let i = 0; i < Loads; ++i) {
  const { page } = await openPage(browser, `${site.base}index.html`);
  await page.waitForFunction(() => window.tesseraStats.firstFrameMs !== null, null, { timeout: 30_000 });
  firstFrames.push(await page.evaluate(() => window.tesseraStats.firstFrameMs));
  await page.close();
}
firstFrames.sort((a, b) => a - b);
console.log(`page load to first title frame: median ${firstFrames[Loads >> 1].toFixed(0)} ms (min ${firstFrames[0].toFixed(0)}, max ${firstFrames[Loads - 1].toFixed(0)})`);

const { page } = await openPage(browser, `${site.base}index.html?script=scripts/play.txt&seed=1&fast=1`);
await page.waitForFunction(() => window.tessera.done, null, { timeout: 120_000 });
const s = await page.evaluate(() => window.tesseraStats);
console.log(`CPU time per pass in the page: ${(1000 * s.passMs / s.passesTimed).toFixed(0)} µs over ${s.passesTimed} passes`);
console.log('native: farm-bench -- build/release/tessera-sim --input /tmp/tessera-play-cut.txt (the same script)');
await browser.close();
site.server.close();
