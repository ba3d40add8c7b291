// The page around the game in headless Chromium: touch controls on a phone, the picture's fit, F1's
// keys, the clean view's key and buttons, a gamepad, F9 and F12 as downloads that tessera-sim replays to the
// same picture, replays given by address or dropped on the page and one recorded on Windows, offline play from the service
// worker's cache and its update, the runner's tools (timer, pad display, slow motion, pause and
// frame advance, with a run played a pass at a time replaying as played), the first visit's transfer through scripts/serve-web.sh, and the
// page's pass time against a native pass (printed).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer, connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateRawSync } from 'node:zlib';
import { strToU8, zipSync } from 'fflate';
import { after, before, test } from 'node:test';
import { assertSamePicture, launch, openPage, pageDir, passesOf, playScriptCut, repo, runNativeReplay, scriptsDir, serve, sim, watchErrors } from './harness.mjs';

const Phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const Desktop = { viewport: { width: 1300, height: 1000 } };
// Pad bits (the README's key table).
const Bits = { down: 0x1, left: 0x2, right: 0x4, up: 0x8, z: 0x10, x: 0x20, c: 0x40, a: 0x80, s: 0x100, d: 0x200,
  q: 0x400, w: 0x800, esc: 0x1000, space: 0x2000 };
const TitleState = 1, PlayState = 2, MagicScreenState = 5;
// A first visit fetches everything once (the service worker's cache is the page's only copy), at
// most 3 MB on the wire: the cut font is about 0.95 MB as brotli, the data's music 0.6 MB and the
// game 0.9 MB. Uncompressed, fetched twice or with the whole font it would be 3.8 MB or more.
const FirstVisitLimitBytes = 3e6;
// TESSERA_PAGE_SHOTS=DIR: the phone test also saves its pictures (docs/screenshots/phone-*.png).
const shots = process.env.TESSERA_PAGE_SHOTS || null;

let browser, site;
before(async () => {
  site = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

const passes = (page) => page.evaluate(() => window.tessera.passes);
async function waitPasses(page, count) {
  const from = await passes(page);
  await page.waitForFunction((n) => window.tessera.passes >= n, from + count, { timeout: 20_000, polling: 20 });
}
const padWord = (page) => page.evaluate(() => window.tessera.state().pad.current);
async function waitPad(page, word, what) {
  await page.waitForFunction((w) => window.tessera.state()?.pad.current === w, word, { timeout: 5_000, polling: 20 })
    .catch(async () => assert.fail(`${what}: pad word ${await padWord(page)}, not ${word}`));
}
async function waitGameState(page, state, what) {
  await page.waitForFunction((s) => window.tessera.state()?.GameState === s, state, { timeout: 10_000, polling: 20 })
    .catch(async () => assert.fail(`${what}: game state ${(await page.evaluate(() => window.tessera.state()))?.GameState}, not ${state}`));
}

// Fingers on the screen through Chromium's own touch input: `points` are all the fingers down
// after this call (none: the last ones lift). Chromium's touch end names the fingers that lift,
// a touch move those that move and a touch start those that come down.
const fingersDown = new WeakMap();
async function touchScreen(page, cdp, points) {
  const next = new Map(points.map((p, i) => [p.id ?? i + 1, { x: p.x, y: p.y, id: p.id ?? i + 1 }]));
  const before = fingersDown.get(page) || new Map();
  fingersDown.set(page, next);
  const lifted = [...before.values()].filter((p) => !next.has(p.id));
  const moved = [...next.values()].filter((p) => before.has(p.id));
  const added = [...next.values()].filter((p) => !before.has(p.id));
  if (lifted.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: next.size ? lifted : [] });
  if (moved.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: moved });
  if (added.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: added });
}
const padCentre = (page, pad) => page.evaluate((name) => {
  const box = document.querySelector(`[data-pad="${name}"]`).getBoundingClientRect();
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
}, pad);
async function tap(page, cdp, pad) {
  await touchScreen(page, cdp, [await padCentre(page, pad)]);
  await waitPasses(page, 3);
  await touchScreen(page, cdp, []);
  await waitPasses(page, 3);
}

// The picture lies whole on the screen at 4:3, as wide or as high as the screen, its canvas
// holding a whole-step enlargement at least as large as it shows, and no control covers its
// middle half.
async function assertPictureFits(page, what) {
  const layout = await page.evaluate(() => {
    const rect = (el) => { const b = el.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; };
    const screen = document.getElementById('screen');
    return { canvas: rect(screen), backing: screen.width, width: innerWidth, height: innerHeight, ratio: devicePixelRatio,
      pads: [...document.querySelectorAll('[data-pad]')].filter((el) => el.offsetParent !== null).map((el) => ({ name: el.dataset.pad, ...rect(el) })) };
  });
  const c = layout.canvas;
  assert.ok(c.left >= 0 && c.top >= 0 && c.right <= layout.width + 0.01 && c.bottom <= layout.height + 0.01, `${what}: picture ${JSON.stringify(c)} outside the screen`);
  const w = c.right - c.left, h = c.bottom - c.top;
  assert.ok(Math.abs(w * 3 - h * 4) <= 4 / layout.ratio, `${what}: ${w} x ${h} is not 4:3`);
  assert.ok(Math.abs(w - layout.width) <= 1 || Math.abs(h - layout.height) <= 1, `${what}: ${w} x ${h} fills neither side of ${layout.width} x ${layout.height}`);
  assert.ok(layout.backing % 640 === 0 && layout.backing >= w * layout.ratio - 0.5 && layout.backing - 640 < w * layout.ratio,
    `${what}: a canvas ${layout.backing} wide for ${w * layout.ratio} device pixels is not the smallest whole step`);
  const middle = { left: c.left + (c.right - c.left) / 4, right: c.right - (c.right - c.left) / 4,
    top: c.top + (c.bottom - c.top) / 4, bottom: c.bottom - (c.bottom - c.top) / 4 };
  for (const p of layout.pads)
    assert.ok(p.right <= middle.left || p.left >= middle.right || p.bottom <= middle.top || p.top >= middle.bottom,
      `${what}: control ${p.name} covers the middle of the picture`);
  return layout;
}

// Pixels of the game's picture in the debug text's first line ("Life:..." in pure green).
const lifeTextPixels = (page) => page.evaluate(() => {
  const data = document.getElementById('canvas').getContext('2d').getImageData(0, 0, 160, 20).data;
  let green = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] === 0 && data[i + 1] === 255 && data[i + 2] === 0) ++green;
  return green;
});
async function holdKey(page, key) {
  await page.keyboard.down(key);
  await waitPasses(page, 3);
  await page.keyboard.up(key);
  await waitPasses(page, 3);
}
const cleanPressed = (page, id) => page.evaluate((i) => document.getElementById(i).getAttribute('aria-pressed'), id);

test('on a phone, taps on the touch controls play from the title through the magic screen into play', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`, Phone);
  const cdp = await page.context().newCDPSession(page);
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  assert.equal(await page.locator('#notice').isVisible(), true, 'the sound notice shows on a touch screen');
  const layout = await assertPictureFits(page, 'phone, landscape');
  assert.equal(layout.pads.length, 9, 'nine controls show');
  assert.equal(await page.locator('#bar').isVisible(), false, 'no keyboard bar on a touch screen');
  await waitGameState(page, TitleState, 'at the start');

  // The route's way in: Start, the story, the magic screen's choices, and the stage begins.
  await tap(page, cdp, 'z');
  await waitGameState(page, MagicScreenState, 'after a tap on Z');
  await page.waitForFunction(() => Module.tesseraAudioContext?.state === 'running', null, { timeout: 5_000 });
  for (const pad of ['z', 'z', 'z', 'up', 'z']) await tap(page, cdp, pad);
  await waitGameState(page, PlayState, 'after choosing a magic');

  // Each control holds its key's bit while a finger is on it, several at once.
  for (const pad of ['left', 'right', 'up', 'down', 'x', 'c', 'space', 'z']) {
    await touchScreen(page, cdp, [await padCentre(page, pad)]);
    await waitPad(page, Bits[pad], `holding ${pad}`);
    await touchScreen(page, cdp, []);
    await waitPad(page, 0, `after ${pad}`);
  }
  const [right, z, space] = await Promise.all(['right', 'z', 'space'].map((p) => padCentre(page, p)));
  await touchScreen(page, cdp, [{ ...right, id: 1 }, { ...z, id: 2 }]);
  await waitPad(page, Bits.right | Bits.z, 'walking right while attacking');
  await touchScreen(page, cdp, [{ ...right, id: 1 }]);
  await waitPad(page, Bits.right, 'the attack thumb lifted');
  await touchScreen(page, cdp, [{ ...right, id: 1 }, { ...space, id: 3 }, { ...z, id: 4 }]);
  await waitPad(page, Bits.right | Bits.space | Bits.z, 'Space held with Z');
  // A thumb sliding across the direction pad to its corner holds two directions.
  const upArrow = await padCentre(page, 'up');
  await touchScreen(page, cdp, [{ x: right.x, y: upArrow.y, id: 1 }]);
  await waitPad(page, Bits.right | Bits.up, 'the thumb on the corner between right and up');
  await touchScreen(page, cdp, []);
  await waitPad(page, 0, 'all fingers lifted');
  await tap(page, cdp, 'esc');
  await page.waitForFunction(() => window.tessera.state().menus.pause.open, null, { timeout: 5_000 });
  await tap(page, cdp, 'esc');

  // The corner's button switches the clean view where there is no keyboard.
  assert.ok(await lifeTextPixels(page) > 20, 'the debug text shows by default');
  await page.tap('#clean-touch');
  await waitPasses(page, 3);
  assert.equal(await lifeTextPixels(page), 0, 'the corner button hides the debug text');
  assert.equal(await cleanPressed(page, 'clean-touch'), 'true');
  if (shots) {
    await touchScreen(page, cdp, [await padCentre(page, 'right')]);
    await waitPasses(page, 50);
    await touchScreen(page, cdp, []);
    await waitPasses(page, 10);
    await page.screenshot({ path: join(shots, 'phone-sideways.png') });
  }

  await page.setViewportSize({ width: 390, height: 844 });
  await waitPasses(page, 2);
  await assertPictureFits(page, 'phone, portrait');
  if (shots) {
    await waitPasses(page, 10);
    await page.screenshot({ path: join(shots, 'phone-upright.png') });
  }
  await page.close();
  assert.deepEqual(errors, []);
});

test('a window of 640 x 480 at 1x shows the whole picture at 1x', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`, { viewport: { width: 640, height: 480 }, deviceScaleFactor: 1 });
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  const layout = await assertPictureFits(page, '640 x 480');
  assert.deepEqual(layout.canvas, { left: 0, top: 0, right: 640, bottom: 480 });
  // F1 shows the keys over the picture, and Escape closes them.
  await page.keyboard.press('F1');
  assert.equal(await page.locator('#keys').isVisible(), true, 'F1 shows the keys');
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#keys').isVisible(), false, 'Escape closes the keys');
  // A screen smaller than the picture gets it smaller than 1x, whole, as wide or as high as it.
  await page.setViewportSize({ width: 600, height: 400 });
  await waitPasses(page, 2);
  const small = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().toJSON());
  assert.ok(small.top >= 0 && small.left >= 0 && small.bottom <= 400 && small.right <= 600 && small.height > 390, JSON.stringify(small));
  await page.close();
  assert.deepEqual(errors, []);
});

// F1's list is the window's (tessera_keys): each key the page answers beyond the game's pad, with
// the window's words, and none the page has not (F5 reads the window's data folder again; the
// life bar of the clean view is the window layer's).
const PageKeys = [['F1', 'show or hide these keys'], ['F2', 'frame advance'], ['F3', 'clean view'], ['F4, Pause', 'pause'],
  ['F6', 'timer in game ticks'], ['F7', 'input display'], ['F8', 'slow motion'], ['F9', 'save a replay'],
  ['F11, Alt+Enter', 'fullscreen'], ['F12', 'save a screenshot']];
test('F1 lists the window\'s keys the page answers, the runner\'s tools among them, under the keyboard\'s and the controller\'s headings', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`, Desktop);
  await page.waitForFunction(() => window.tessera.passes >= 5, null, { timeout: 30_000 });
  await page.keyboard.press('F1');
  assert.equal(await page.locator('#keys').isVisible(), true, 'F1 shows the keys');
  const rows = await page.$$eval('#keys-table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => [c.tagName, c.textContent])));
  const headings = rows.filter((r) => r.length === 1 && r[0][0] === 'TH').map((r) => r[0][1]);
  assert.deepEqual(headings, ['Keyboard', 'Controller']);
  const lines = new Map(rows.filter((r) => r.length === 2).map((r) => [r[0][1], r[1][1]]));
  for (const [key, words] of PageKeys) assert.ok(lines.get(key)?.includes(words), `${key}: ${lines.get(key)}`);
  assert.ok(lines.has('Z') && lines.has('RB'), 'the game\'s keys and the controller\'s buttons too');
  assert.equal(lines.has('F5'), false, 'F5 is the window\'s');
  assert.doesNotMatch(lines.get('F3'), /life/);
  await page.keyboard.press('F1');
  assert.equal(await page.locator('#keys').isVisible(), false, 'F1 again hides them');
  await page.close();
  assert.deepEqual(errors, []);
});

test('F3 and the bar button switch the clean view: the debug text goes and comes back, the button says which', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`, Desktop);
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  for (const key of ['KeyZ', 'KeyZ', 'KeyZ', 'KeyZ', 'ArrowUp', 'KeyZ']) await holdKey(page, key);
  await waitGameState(page, PlayState, 'after choosing a magic');
  await waitPasses(page, 3);
  assert.ok(await lifeTextPixels(page) > 20, 'the debug text shows by default');
  assert.equal(await cleanPressed(page, 'clean'), 'false');

  await holdKey(page, 'F3');
  assert.equal(await lifeTextPixels(page), 0, 'F3: no debug text');
  assert.equal(await cleanPressed(page, 'clean'), 'true');
  assert.equal(await cleanPressed(page, 'clean-touch'), 'true', 'the touch screen\'s button says the same');

  await page.click('#clean');
  await waitPasses(page, 3);
  assert.ok(await lifeTextPixels(page) > 20, 'the button brings the debug text back');
  assert.equal(await cleanPressed(page, 'clean'), 'false');
  await page.click('#clean');
  await waitPasses(page, 3);
  assert.equal(await lifeTextPixels(page), 0, 'the button hides it again');
  assert.equal(await page.evaluate(() => window.tessera.state().GameState), PlayState, 'the game plays on');
  await page.close();
  assert.deepEqual(errors, []);
});

test('a gamepad reads as the README maps it', async () => {
  const page = await browser.newPage(Desktop);
  const errors = watchErrors(page);
  await page.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.scriptedPad = { id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
    navigator.getGamepads = () => [window.scriptedPad, null, null, null];
    window.setPad = (button, axes) => {
      buttons.forEach((b, i) => { b.pressed = i === button; b.value = i === button ? 1 : 0; });
      window.scriptedPad.axes = axes || [0, 0, 0, 0];
      window.scriptedPad.timestamp += 1;
    };
  });
  await page.goto(`${site.base}index.html`);
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  await page.evaluate(() => {
    const connected = new Event('gamepadconnected');
    connected.gamepad = window.scriptedPad;
    window.dispatchEvent(connected);
  });
  // [standard-layout button, or the left stick's axes], the bit it sets.
  const cases = [
    [12, null, Bits.up], [13, null, Bits.down], [14, null, Bits.left], [15, null, Bits.right],
    [-1, [-0.9, 0, 0, 0], Bits.left], [-1, [0.9, 0, 0, 0], Bits.right], [-1, [0, -0.9, 0, 0], Bits.up], [-1, [0, 0.9, 0, 0], Bits.down],
    [-1, [0.2, -0.2, 0, 0], 0],
    [2, null, Bits.c], [3, null, Bits.a], [4, null, Bits.s], [8, null, Bits.d], [6, null, Bits.q], [7, null, Bits.w],
    [5, null, Bits.space], [1, null, Bits.x], [9, null, Bits.esc], [0, null, Bits.z],
  ];
  for (const [button, axes, bit] of cases) {
    await page.evaluate(([b, a]) => window.setPad(b, a), [button, axes]);
    await waitPad(page, bit, `button ${button}, axes ${JSON.stringify(axes)}`);
    await page.evaluate(() => window.setPad(-1));
    await waitPad(page, 0, `after button ${button}`);
  }
  await page.close();
  assert.deepEqual(errors, []);
});

// The text of a download, and its name.
async function downloadOf(page, key) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press(key)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

test('F12 and F9 download the picture and the replay, and tessera-sim replays that pass to the same picture', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html`,
    { ...Desktop, acceptDownloads: true, permissions: ['clipboard-read', 'clipboard-write'] });
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  for (const key of ['z', 'z', 'z', 'z', 'ArrowUp', 'z']) {
    await page.keyboard.down(key === 'z' ? 'KeyZ' : key);
    await waitPasses(page, 3);
    await page.keyboard.up(key === 'z' ? 'KeyZ' : key);
    await waitPasses(page, 3);
  }
  await page.keyboard.down('ArrowRight');
  await waitPasses(page, 40);
  await page.keyboard.up('ArrowRight');
  const seen = await page.evaluate(() => ({ passes: window.tessera.passes, state: window.tessera.state() }));
  assert.equal(seen.state.pass, seen.passes - 1, 'state() is the last pass run');
  assert.equal(seen.state.GameState, PlayState);

  const shot = await downloadOf(page, 'F12');
  const replay = await downloadOf(page, 'F9');
  const pass = Number(shot.name.match(/^tessera-\d{8}-\d{6}-p(\d+)\.png$/)?.[1]);
  assert.ok(pass > seen.passes - 2, `screenshot name ${shot.name}`);
  assert.match(replay.name, /^tessera-\d{8}-\d{6}\.txt$/);
  const text = replay.bytes.toString('utf8');
  assert.match(text, /^# seed: \d+$/m);
  // the real version, as the desktop's replays say it, and the data's fingerprint
  const version = execFileSync(sim, ['--version']).toString().trim().split(' ')[1];
  assert.match(text, new RegExp(`^# version: ${version.replace(/\./g, '\\.')}$`, 'm'));
  assert.match(text, /^# data: [0-9a-f]{16}$/m);
  // "Copy link" beside the saved message: the link holds the replay, byte for byte
  await page.click('#copy-link');
  await page.waitForFunction(() => window.tessera.link !== null, null, { timeout: 10_000 });
  const link = await page.evaluate(() => window.tessera.link);
  assert.ok(link.startsWith(`${site.base}index.html#replay=`), link);
  const packed = Buffer.from(link.slice(link.indexOf('#replay=') + 8).replace(/-/g, '+').replace(/_/g, '/'), 'base64');
  assert.deepEqual(inflateRawSync(packed), replay.bytes);
  assert.ok(passesOf(text) > pass, 'the replay holds the pass of the screenshot');

  const file = join(scriptsDir, 'saved-replay.txt');
  writeFileSync(file, text);
  const native = runNativeReplay(file, pass);
  assertSamePicture(shot.bytes, native.png, `the F12 picture of pass ${pass}`);
  assert.deepEqual(seen.state, JSON.parse(native.lines[seen.passes - 1]), 'the dump of the pass state() read');
  await page.close();
  assert.deepEqual(errors, []);
});

test('the timer and the pad show beside the canvas; a run played slowed, paused and a pass at a time replays as played', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html?speed=50`, { ...Desktop, acceptDownloads: true });
  await page.waitForFunction(() => window.tessera.passes >= 10, null, { timeout: 30_000 });
  const tools = () => page.evaluate(() => window.tessera.tools);
  for (const key of ['KeyZ', 'KeyZ', 'KeyZ', 'KeyZ', 'ArrowUp', 'KeyZ']) {
    await page.keyboard.down(key);
    await waitPasses(page, 3);
    await page.keyboard.up(key);
    await waitPasses(page, 3);
  }
  await waitGameState(page, PlayState, 'into play');
  await page.keyboard.press('F6');
  await page.keyboard.press('F7');
  assert.ok(await page.locator('#run-timer').isVisible() && await page.locator('#run-pad').isVisible(), 'F6 and F7 show them');
  assert.equal((await tools()).speed, 50, '?speed=50');
  assert.equal(await page.locator('#run-status').textContent(), 'Slow motion 50 %');

  // Paused, no pass runs; each F2 runs exactly one, reading the keys held.
  await page.keyboard.press('F4');
  const paused = await passes(page);
  await page.waitForTimeout(400);
  assert.equal(await passes(page), paused, 'paused, the game stands still');
  assert.match(await page.locator('#run-status').textContent(), /^Paused/);
  await page.keyboard.down('ArrowRight');
  for (let i = 1; i <= 8; ++i) {
    await page.keyboard.press('F2');
    await page.waitForFunction((n) => window.tessera.passes >= n, paused + i, { timeout: 5_000, polling: 10 });
  }
  await page.waitForTimeout(300);
  assert.equal(await passes(page), paused + 8, 'one pass a step');
  const stepped = await page.evaluate(() => ({ state: window.tessera.state(), tools: window.tessera.tools }));
  assert.equal(stepped.state.pad.current, Bits.right);
  assert.equal(stepped.tools.pad, Bits.right, 'the pad display shows the pass\'s word');
  assert.equal(await page.locator('#run-pad-word').textContent(), 'Pad 0x0004  right');
  assert.deepEqual(await page.$$eval('#run-pad span.lit', (boxes) => boxes.map((b) => Number(b.dataset.bit))), [Bits.right]);
  await page.keyboard.up('ArrowRight');

  await page.keyboard.press('F4');
  await page.keyboard.press('F8');  // 50 % to 25 %
  await page.keyboard.down('ArrowLeft');
  await waitPasses(page, 10);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.press('F4');
  await page.waitForTimeout(200);
  const seen = await page.evaluate(() => ({ passes: window.tessera.passes, state: window.tessera.state(), tools: window.tessera.tools }));
  assert.equal(seen.tools.speed, 25);
  assert.equal(await page.locator('#run-timer').textContent(), seen.tools.timer.join('\n'));
  const replay = await downloadOf(page, 'F9');
  const file = join(scriptsDir, 'slowed-stepped-replay.txt');
  writeFileSync(file, replay.bytes);
  assert.equal(passesOf(replay.bytes.toString('utf8')), seen.passes, 'one pad word a pass');
  const native = runNativeReplay(file, seen.passes - 1);
  assert.deepEqual(seen.state, JSON.parse(native.lines[seen.passes - 1]), 'the replay plays to the page\'s last state');
  // The timer counts the passes played since the title's Start.
  const start = native.lines.findIndex((l) => JSON.parse(l).GameState !== TitleState);
  assert.equal(seen.tools.ticks, seen.passes - 1 - start);
  assert.match(seen.tools.timer[0], new RegExp(`^Time \\d+:\\d\\d\\.\\d\\d  ${seen.tools.ticks} ticks$`));
  await page.close();
  assert.deepEqual(errors, []);
});

// Reads the page's state a few times on the way (once it has run at least each of `passes`), each
// against the same pass of tessera-sim's dump.
async function assertPlaysAsNative(page, native, passes, what) {
  for (const at of passes) {
    await page.waitForFunction((n) => window.tessera.passes >= n, at, { timeout: 20_000, polling: 10 });
    const seen = await page.evaluate(() => ({ passes: window.tessera.passes, state: window.tessera.state() }));
    if (seen.passes > native.lines.length) break;
    assert.deepEqual(seen.state, JSON.parse(native.lines[seen.passes - 1]), `${what}: pass ${seen.passes - 1}`);
  }
}

test('a replay given by address or dropped on the page plays as tessera --replay does', async () => {
  const replay = ['# Tessera replay', '# seed: 4242', '10 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 up', '1 -', '1 z', '60 right', '20 right+up', '30 z'].join('\n') + '\n';
  writeFileSync(join(scriptsDir, 'given.txt'), replay);
  const native = runNativeReplay(join(scriptsDir, 'given.txt'), passesOf(replay) - 1);
  for (const how of ['address', 'drop']) {
    const { page, errors } = await openPage(browser, how === 'address' ? `${site.base}index.html?replay=scripts/given.txt` : `${site.base}index.html`, Desktop);
    if (how === 'drop') {
      await page.waitForFunction(() => window.tessera.passes >= 5, null, { timeout: 30_000 });
      await Promise.all([page.waitForURL(/replay=dropped/), page.evaluate((text) => {
        const data = new DataTransfer();
        data.items.add(new File([text], 'tessera-20261231-101500.txt', { type: 'text/plain' }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      }, replay)]);
    }
    await assertPlaysAsNative(page, native, [20, 80, passesOf(replay) - 5], how);
    await page.close();
    assert.deepEqual(errors, [], how);
  }
});

// A pack over the packed data: stage 1's start 80 pixels further on, named by its pack.txt.
function furtherStartPack() {
  const stages = readFileSync(join(repo, 'data/stage/stages.dat'), 'latin1');
  assert.match(stages, /\r\nStartX=55\r\n/);
  return zipSync({ 'pack.txt': strToU8('Name=Further start\r\n'),
    'stage/stages.dat': strToU8(stages.replace('\r\nStartX=55\r\n', '\r\nStartX=135\r\n'), true) });
}

test('a pack given by ?pack= or dropped on the page plays its edit as tessera-sim --data PACK.zip does; a hostile one is refused', async () => {
  const pack = join(scriptsDir, 'further.zip');
  writeFileSync(pack, furtherStartPack());
  const replay = ['# Tessera replay', '# seed: 77', '10 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 up', '1 -', '1 z', '60 right', '20 right+up', '30 z'].join('\n') + '\n';
  const replayFile = join(scriptsDir, 'on-pack.txt');
  writeFileSync(replayFile, replay);
  const dump = join(scriptsDir, 'on-pack.jsonl');
  execFileSync(sim, ['--data', pack, '--replay', replayFile, '--no-render', '--dump', dump]);
  const native = readFileSync(dump, 'utf8').trim().split('\n').map((l) => JSON.parse(l));
  const shipped = runNativeReplay(replayFile, passesOf(replay) - 1).lines.map((l) => JSON.parse(l));
  const last = passesOf(replay) - 5;
  assert.equal(native[20].player.X - shipped[20].player.X, 80, 'the pack moves the hero');
  for (const how of ['address', 'drop']) {
    const { page, errors } = await openPage(browser, `${site.base}index.html?replay=scripts/on-pack.txt${how === 'address' ? '&pack=scripts/further.zip' : ''}`, Desktop);
    if (how === 'drop') {
      await page.waitForFunction(() => window.tessera.passes >= 5, null, { timeout: 30_000 });
      await Promise.all([page.waitForURL(/pack=dropped/), page.evaluate((bytes) => {
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(bytes)], 'further.zip', { type: 'application/zip' }));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      }, Array.from(readFileSync(pack)))]);
      assert.match(page.url(), /replay=scripts%2Fon-pack\.txt/, 'the replay plays again, on the pack');
    }
    for (const at of [20, 80, last]) {
      await page.waitForFunction((n) => window.tessera.passes >= n, at, { timeout: 20_000, polling: 10 });
      const seen = await page.evaluate(() => ({ passes: window.tessera.passes, state: window.tessera.state() }));
      if (seen.passes > native.length) break;
      assert.deepEqual(seen.state, native[seen.passes - 1], `${how}: pass ${seen.passes - 1}`);
    }
    // a run recorded here names the pack it was played on
    const saved = await page.evaluate(() => {
      const answer = Module.UTF8ToString(Module._tessera_save_replay());
      return new TextDecoder().decode(Module.FS.readFile(answer.slice(answer.indexOf('\t') + 1)));
    });
    assert.match(saved, /^# pack: Further start$/m, how);
    await page.close();
    assert.deepEqual(errors, [], how);
  }

  // hostile packs: each refused before the game reads any of it, with the programs' reason
  const many = {};
  for (let i = 0; i < 300; ++i) many[`media/m${i}.png`] = new Uint8Array(1);
  const cases = [
    ['many.zip', zipSync(many), /holds 300 entries, more than the 256 a pack may hold/],
    ['climb.zip', zipSync({ '../stage/stages.dat': new Uint8Array(4) }), /'\.\.\/stage\/stages\.dat' leads out of the pack/],
    ['bomb.zip', zipSync({ 'stage/stage03.dat': new Uint8Array(70 << 20) }, { level: 9 }), /'stage\/stage03\.dat' claims 73400320 bytes, more than the 1048576/],
    ['not-a-zip.zip', strToU8('PK\x03\x04 and nothing after it'), /pack/],
  ];
  for (const [name, bytes, reason] of cases) {
    writeFileSync(join(scriptsDir, name), bytes);
    const { page, errors } = await openPage(browser, `${site.base}index.html?pack=scripts/${name}`, Desktop);
    await page.waitForFunction(() => /Tessera stopped/.test(document.getElementById('message').textContent), null, { timeout: 30_000 });
    const said = await page.evaluate(() => document.getElementById('message').textContent);
    assert.match(said, /^Tessera stopped: the pack /, name);
    assert.match(said, reason, `${name}: ${said}`);
    assert.equal(await page.evaluate(() => window.tessera.state()), null, name);
    await page.close();
    assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), [], name);
  }
  // and one that never ends is given up at the replays' bound, read as a stream
  const { page: endless } = await openPage(browser, `${site.base}index.html?pack=scripts/endless.txt`, Desktop);
  await endless.waitForFunction(() => /larger than 128 MiB/.test(document.getElementById('message').textContent), null, { timeout: 60_000 });
  assert.match(await endless.evaluate(() => document.getElementById('message').textContent),
    /^Cannot fetch the pack scripts\/endless\.txt: it is larger than 128 MiB, the most a script, replay or pack may hold/);
  await endless.close();
});

test('a replay of a test play starts in its stage and plays as tessera-sim --replay does', async () => {
  const replay = ['# Tessera replay', '# seed: 7', '# stage: 3 at 5,11', '200 right', '1 right+up', '100 right', '40 left+z'].join('\n') + '\n';
  writeFileSync(join(scriptsDir, 'test-play.txt'), replay);
  const native = runNativeReplay(join(scriptsDir, 'test-play.txt'), passesOf(replay) - 1);
  assert.equal(JSON.parse(native.lines[0]).stage.StageNumber, 3);
  const { page, errors } = await openPage(browser, `${site.base}index.html?replay=scripts/test-play.txt`, Desktop);
  await assertPlaysAsNative(page, native, [1, 120, passesOf(replay) - 5], 'test play');
  await page.close();
  assert.deepEqual(errors, []);
});

// A run recorded by the Windows build: tessera-sim.exe under Wine, --save-replay, on the repository's
// data (fixtures/record-windows-run.sh; recorded again when the data changes, as the shipped stage
// replays are). It verifies on Linux and plays in the page to the states tessera-sim --replay
// reaches, to its last pass and on.
test('a replay recorded on Windows verifies on Linux and plays in the page to tessera-sim --replay\'s last state', async () => {
  const recorded = join(repo, 'web/test/fixtures/windows-run.txt');
  const replay = readFileSync(recorded, 'utf8');
  assert.match(replay, /^# version: \d+\.\d+\.\d+$/m);
  const recordedOn = replay.match(/^# data: ([0-9a-f]{16})$/m)?.[1];
  assert.ok(recordedOn, 'the replay names its data');
  const total = passesOf(replay);
  // on edited data --verify refuses it (exit 4) and --replay finds it drifted: it is recorded again
  let verdict;
  try {
    verdict = execFileSync(sim, ['--data', join(repo, 'data'), '--verify', recorded], { stdio: 'pipe' }).toString();
  } catch (e) {
    assert.fail(`${e.stdout}${e.stderr}(if the data was edited: web/test/fixtures/record-windows-run.sh)`);
  }
  assert.match(verdict, new RegExp(`^verified: ${total} passes \\(0:07\\.00 at 60 passes a second\\), ended in stage 1, data ${recordedOn}$`, 'm'));
  // the page plays on with no key pressed after the replay: so does this copy of it
  writeFileSync(join(scriptsDir, 'windows-run.txt'), replay);
  const onward = join(scriptsDir, 'windows-run-onward.txt');
  writeFileSync(onward, replay + '600 -\n');
  const native = runNativeReplay(onward, total - 1);
  const { page, errors } = await openPage(browser, `${site.base}index.html?replay=scripts/windows-run.txt`, Desktop);
  await assertPlaysAsNative(page, native, [60, 240, total], 'recorded on Windows');
  assert.equal(await page.textContent('#replay-count'), `Replay ended: ${total} / ${total}`);
  // the page compared each of its checks as it played, and found none that differs
  assert.deepEqual(await page.evaluate(() => window.tessera.faults), []);
  assert.equal(await page.isHidden('#replay-fault'), true);
  await page.close();
  assert.deepEqual(errors, []);
});

test('a tampered replay is said to differ in the page, at the pass and in the words tessera-sim --replay says it', async () => {
  // the hero walks left where the recording walked right: the first check, at pass 59, differs
  const replay = readFileSync(join(repo, 'web/test/fixtures/windows-run.txt'), 'utf8');
  const tampered = replay.replace(/^36 right$/m, '36 left');
  assert.notEqual(tampered, replay);
  writeFileSync(join(scriptsDir, 'tampered-run.txt'), tampered);
  let said = '';
  try {
    execFileSync(sim, ['--data', join(repo, 'data'), '--replay', join(scriptsDir, 'tampered-run.txt'), '--no-render'], { stdio: 'pipe' });
    assert.fail('tessera-sim replayed the tampered run clean');
  } catch (e) {
    assert.equal(e.status, 3);
    said = e.stderr.toString().trim().replace(/^tessera-sim: /, '');
  }
  assert.match(said, /^replay differs from its recording at pass 59\b/);
  const { page, errors } = await openPage(browser, `${site.base}index.html?replay=scripts/tampered-run.txt`, Desktop);
  await page.waitForFunction(() => window.tessera.faults.length > 0, null, { timeout: 30_000, polling: 10 });
  assert.deepEqual(await page.evaluate(() => window.tessera.faults), [said]);
  assert.equal(await page.textContent('#replay-fault'), ` \u2014 ${said}`);
  // it plays on to its end, as the window does, and says it once
  await page.waitForFunction((n) => window.tessera.passes > n, passesOf(tampered), { timeout: 30_000, polling: 10 });
  assert.equal((await page.evaluate(() => window.tessera.faults)).length, 1);
  await page.close();
  assert.deepEqual(errors, []);
});

test('a link made by tessera-sim --link plays in the page to tessera-sim --replay\'s state, with its counter, then offers to play', async () => {
  const moves = join(scriptsDir, 'link-moves.txt'), replayFile = join(scriptsDir, 'linked.txt');
  writeFileSync(moves, ['3 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 up', '1 -', '1 z', '90 right', '1 right+up', '60 right+z'].join('\n') + '\n');
  execFileSync(sim, ['--data', join(repo, 'data'), '--input', moves, '--seed', '31', '--no-render', '--save-replay', replayFile]);
  const replay = readFileSync(replayFile, 'utf8');
  const total = passesOf(replay);
  const link = execFileSync(sim, ['--data', join(repo, 'data'), '--link', replayFile]).toString().trim();
  assert.match(link, /^#replay=[A-Za-z0-9_-]+$/);
  // the page plays on with no key pressed after the replay: so does this copy of it
  const onward = join(scriptsDir, 'linked-onward.txt');
  writeFileSync(onward, replay + '600 -\n');
  const native = runNativeReplay(onward, total - 1);
  const { page, errors } = await openPage(browser, `${site.base}index.html${link}`, Desktop);
  await page.waitForFunction((n) => window.tessera.passes >= n, 40, { timeout: 30_000, polling: 10 });
  assert.match(await page.textContent('#replay-count'), new RegExp(`^Replay \\d+ / ${total}$`));
  await page.waitForFunction((n) => window.tessera.passes > n, total, { timeout: 30_000, polling: 10 });
  const seen = await page.evaluate(() => ({ passes: window.tessera.passes, state: window.tessera.state() }));
  assert.ok(seen.passes <= native.lines.length, `pass ${seen.passes}`);
  assert.deepEqual(seen.state, JSON.parse(native.lines[seen.passes - 1]), `pass ${seen.passes - 1}, after the replay's last`);
  assert.equal(await page.textContent('#replay-count'), `Replay ended: ${total} / ${total}`);
  // the offer to play: a fresh game from the title, without the link
  await Promise.all([page.waitForNavigation(), page.click('#play-now')]);
  assert.equal(new URL(page.url()).hash, '');
  await waitGameState(page, TitleState, 'after Play');
  assert.equal(await page.isHidden('#replay-box'), true);
  await page.close();
  assert.deepEqual(errors, []);
});

test('an empty ?replay= plays as none, and an endless one is given up at 128 MiB', async () => {
  const { page, errors } = await openPage(browser, `${site.base}index.html?replay=`, Desktop);
  await waitGameState(page, TitleState, 'an empty ?replay=');
  await waitPasses(page, 30);
  assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true);
  await page.close();
  assert.deepEqual(errors, []);

  const endless = await openPage(browser, `${site.base}index.html?replay=scripts/endless.txt`, Desktop);
  await endless.page.waitForFunction(() => /larger than 128 MiB/.test(document.getElementById('message').textContent),
    null, { timeout: 60_000, polling: 100 });
  const said = await endless.page.evaluate(() => document.getElementById('message').textContent);
  assert.match(said, /^Cannot fetch the replay scripts\/endless\.txt: it is larger than 128 MiB/);
  assert.equal(await endless.page.evaluate(() => window.tessera.passes), 0, 'the game never started');
  await endless.page.close();
});

test('after one visit the page starts offline, and a new build replaces the cache', async () => {
  // A copy of the page, so that a "new build" can be made of it.
  const dir = mkdtempSync(join(tmpdir(), 'tessera-offline-'));
  cpSync(pageDir, dir, { recursive: true });
  const copy = await serve(dir);
  const context = await browser.newContext(Desktop);
  const visit = async (untilNewWorkerWaits = false) => {
    const page = await context.newPage();
    const errors = watchErrors(page);
    await page.goto(`${copy.base}index.html`);
    await page.waitForFunction(() => window.tessera.passes >= 10 && navigator.serviceWorker.controller, null, { timeout: 30_000 });
    if (untilNewWorkerWaits) {
      await page.evaluate(async () => {
        for (let tries = 0; tries < 600 && !(await navigator.serviceWorker.getRegistration()).waiting; ++tries)
          await new Promise((done) => setTimeout(done, 50));
      });
    }
    const seen = await page.evaluate(async () => ({ caches: await caches.keys(), build: document.documentElement.dataset.build ?? null }));
    await page.close();
    return { seen, errors };
  };
  const first = await visit();
  assert.deepEqual(first.errors, []);
  assert.equal(first.seen.caches.length, 1);

  await context.setOffline(true);
  const offline = await visit();
  assert.deepEqual(offline.errors, []);
  assert.deepEqual(offline.seen.caches, first.seen.caches);
  await context.setOffline(false);

  // The new build: another page and so another cache name; it takes over once the old page is gone.
  const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
  const oldName = sw.match(/const CacheName = '([^']+)'/)[1];
  writeFileSync(join(dir, 'sw.js'), sw.replace(oldName, 'tessera-newbuild'));
  writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8').replace('<html lang="en">', '<html lang="en" data-build="new">'));
  await visit(true);  // the new worker installs beside the old one
  const updated = await visit();
  assert.deepEqual(updated.errors, []);
  assert.deepEqual(updated.seen, { caches: ['tessera-newbuild'], build: 'new' });
  await context.close();
  copy.server.close();
});

// The bytes a server sends, counted on the wire by a relay in front of it.
function countingRelay(port) {
  const counted = { bytes: 0 };
  const relay = createServer((client) => {
    const upstream = connect(port, '127.0.0.1');
    upstream.on('data', (chunk) => { counted.bytes += chunk.length; });
    client.pipe(upstream).pipe(client);
    const close = () => { client.destroy(); upstream.destroy(); };
    client.on('error', close);
    upstream.on('error', close);
  });
  return new Promise((done) => relay.listen(0, '127.0.0.1', () => done({ relay, counted, port: relay.address().port })));
}

test('a first visit through scripts/serve-web.sh transfers everything once, compressed', async () => {
  const server = spawn(join(repo, 'scripts/serve-web.sh'), ['0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const port = await new Promise((done, fail) => {
      server.stdout.on('data', (d) => { const m = String(d).match(/127\.0\.0\.1:(\d+)/); if (m) done(Number(m[1])); });
      server.on('exit', (code) => fail(new Error(`serve-web.sh exited with ${code}`)));
    });
    const { relay, counted, port: relayPort } = await countingRelay(port);
    const { page, errors } = await openPage(browser, `http://127.0.0.1:${relayPort}/index.html`, Desktop);
    await page.waitForFunction(() => window.tessera.passes >= 10 && navigator.serviceWorker.controller, null, { timeout: 60_000 });
    const firstVisit = counted.bytes;
    const types = await page.evaluate(async () => {
      const reply = await fetch('tessera.wasm', { cache: 'no-store' });
      return reply.headers.get('content-type');
    });
    await page.close();
    relay.close();
    console.log(`first visit through serve-web.sh: ${(firstVisit / 1e6).toFixed(2)} MB on the wire`);
    assert.deepEqual(errors, []);
    assert.equal(types, 'application/wasm');
    assert.ok(firstVisit <= FirstVisitLimitBytes, `${firstVisit} bytes`);
  } finally {
    server.kill();
  }
});

test('the page pass against a native pass over a long scripted session (printed)', async () => {
  // The play script's first 20000 passes: menus, stage 1 and beyond.
  writeFileSync(join(scriptsDir, 'long.txt'), playScriptCut(20_000));
  writeFileSync(join(scriptsDir, 'one.txt'), '1 -\n');
  const { page } = await openPage(browser, `${site.base}index.html?script=scripts/long.txt&seed=1&fast=1`, Desktop);
  await page.waitForFunction(() => window.tessera.done, null, { timeout: 280_000, polling: 500 });
  const s = await page.evaluate(() => window.tesseraStats);
  await page.close();
  // Native: the same passes in tessera-sim, less its start-up (a run of one pass).
  const time = (script) => {
    const start = process.hrtime.bigint();
    execFileSync(sim, ['--data', join(repo, 'data'), '--input', join(scriptsDir, script)]);
    return Number(process.hrtime.bigint() - start) / 1e6;
  };
  const nativeMs = Math.min(time('long.txt'), time('long.txt')) - Math.min(time('one.txt'), time('one.txt'));
  const pageUs = 1000 * s.passMs / s.passesTimed, nativeUs = 1000 * nativeMs / s.passesTimed;
  console.log(`page pass ${pageUs.toFixed(0)} µs, native pass ${nativeUs.toFixed(0)} µs over ${s.passesTimed} passes: ratio ${(pageUs / nativeUs).toFixed(2)}`);
  assert.equal(s.passesTimed, 20_000);
});
