// The web build in headless Chromium: the page starts on the title menu, real key presses reach
// the game, nothing logs an error, and in script mode every pass equals tessera-sim's: the same
// dump line for the same script and seed, and the same last picture pixel for pixel, in the
// game's own picture and on the canvas.
import assert from 'node:assert/strict';
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { assertSamePicture, launch, openPage, passesOf, pngOf, repo, runNative, scriptsDir, serve } from './harness.mjs';

const ScriptTimeoutMs = 240_000;
let browser, site;

before(async () => {
  site = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// The picture tessera-sim shows after a script, for comparing the page's live picture.
function nativePictureAfter(name, scriptText) {
  const file = join(scriptsDir, name);
  writeFileSync(file, scriptText);
  return runNative(file, 1, passesOf(scriptText) - 1).png;
}

// Plays `scriptName` (under /scripts/) in the page and in tessera-sim and compares every pass.
async function assertSameRun(scriptName, seed) {
  const scriptFile = join(scriptsDir, scriptName);
  const passes = passesOf(readFileSync(scriptFile, 'utf8'));
  const native = runNative(scriptFile, seed, passes - 1);
  const { page, errors } = await openPage(browser, `${site.base}index.html?script=scripts/${scriptName}&seed=${seed}&fast=1&dump=1`);
  await page.waitForFunction(() => window.tessera.done, null, { timeout: ScriptTimeoutMs, polling: 250 });
  const run = await page.evaluate(() => ({
    passes: window.tessera.passes, dump: window.tessera.dump, picture: window.tessera.picture(),
    canvas: document.getElementById('canvas').toDataURL('image/png'),
  }));
  await page.close();
  assert.deepEqual(errors, []);
  assert.equal(run.passes, native.lines.length, 'passes run');
  assert.equal(run.dump.length, native.lines.length, 'dump lines');
  for (let i = 0; i < native.lines.length; ++i)
    if (run.dump[i] !== native.lines[i]) assert.equal(run.dump[i], native.lines[i], `dump line of pass ${i}`);
  assertSamePicture(pngOf(run.picture), native.png, `picture of pass ${passes - 1}`);
  // What the canvas shows (its own 640 x 480 pixels, before the page scales it) is that picture.
  assertSamePicture(pngOf(run.canvas), native.png, `canvas after pass ${passes - 1}`);
}

// A seeded random playthrough: the route's way through the title and magic screens, then
// random keys (walking, jumping, crouching, attacks, throws and magic) for about 1500 passes.
function randomScript(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const keys = ['-', 'right', 'left', 'up', 'down', 'z', 'x', 'right+up', 'left+up', 'right+z', 'space+z', 'space+x', 'space+c', 'right+x', 'down+z'];
  const lines = ['# random playthrough', '3 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 up', '1 -', '1 z'];
  for (let total = 0; total < 1500;) {
    const count = 1 + Math.floor(next() * 40);
    lines.push(`${count} ${keys[Math.floor(next() * keys.length)]}`);
    total += count;
  }
  return lines.join('\n') + '\n';
}

// The page's pass count and picture, read together (no pass runs while the page answers).
const shown = (page) => page.evaluate(() => ({ passes: window.tessera.passes, picture: window.tessera.picture() }));

test('the page opens on the title menu and real key presses move its cursor', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`);
  assert.equal(await page.title(), 'Tessera');
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  const title = await shown(page);
  assertSamePicture(pngOf(title.picture), nativePictureAfter('title.txt', `${title.passes} -\n`), 'the title menu');
  assert.equal(await page.locator('#notice').isVisible(), true, 'the sound notice shows before any key');

  // A real key press, held for a few passes; the menu then stands still on its new choice.
  await page.keyboard.down('ArrowDown');
  await page.waitForTimeout(100);
  await page.keyboard.up('ArrowDown');
  await page.waitForTimeout(300);
  const moved = await shown(page);
  assertSamePicture(pngOf(moved.picture), nativePictureAfter('title_down.txt', `10 -\n6 down\n${moved.passes - 16} -\n`),
    'the title menu with the cursor on End');
  assert.equal(await page.locator('#notice').isVisible(), false, 'the sound notice goes with the first key');
  await page.waitForFunction(() => Module.tesseraAudioContext?.state === 'running', null, { timeout: 5_000 });
  await page.close();
  assert.deepEqual(errors, []);
});

test('the shipped route into stage 2 plays in the page exactly as in tessera-sim', async () => {
  copyFileSync(join(repo, 'docs/scripts/route_stage1.txt'), join(scriptsDir, 'route_stage1.txt'));
  await assertSameRun('route_stage1.txt', 1);
});

test('a seeded random playthrough plays in the page exactly as in tessera-sim', async () => {
  writeFileSync(join(scriptsDir, 'random.txt'), randomScript(20261231));
  await assertSameRun('random.txt', 77);
});

test('a browser without WebAssembly, its SIMD or a canvas gets a message instead of a blank page', async () => {
  const cases = [
    ['no WebAssembly', () => { delete window.WebAssembly; }, 'no WebAssembly'],
    ['no WebAssembly SIMD', () => { WebAssembly.validate = () => false; }, 'no vector \\(SIMD\\) instructions'],
    // Modules with the 0xFC prefix (bulk memory) refused, vector ones (0xFD) let through.
    ['no WebAssembly bulk memory', () => { WebAssembly.validate = (bytes) => !Array.from(bytes).includes(0xfc); }, 'no bulk memory instructions'],
    ['no canvas', () => { HTMLCanvasElement.prototype.getContext = () => null; }, 'cannot draw on a canvas'],
  ];
  for (const [what, breakBrowser, said] of cases) {
    const page = await browser.newPage();
    await page.addInitScript(breakBrowser);
    await page.goto(`${site.base}index.html`);
    const message = page.locator('#message');
    assert.equal(await message.isVisible(), true, what);
    assert.match(await message.textContent(), new RegExp(said), what);
    assert.equal(await page.evaluate(() => window.tessera.passes), 0, what);
    await page.close();
  }
});

test('a script the page cannot fetch is reported on the page', async () => {
  const { page } = await openPage(browser, `${site.base}index.html?script=scripts/missing.txt&seed=1`);
  await page.waitForFunction(() => document.getElementById('message').textContent.includes('Cannot fetch'), null, { timeout: 30_000 });
  assert.equal(await page.evaluate(() => window.tessera.done), false);
  await page.close();
});
