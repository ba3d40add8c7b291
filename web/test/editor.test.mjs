// The stage editor (editor.html) in headless Chromium, on the desktop and on an 844 x 390 touch
// phone: painting and placing by mouse and by touch, undo and redo, the checker's findings as the
// map changes, test play through a door and back, the autosave across a reload, an exported pack
// that the native checker finds clean and that plays the edit (tessera-sim --data PACK.zip), a
// hostile pack refused, and a shared link whose stage plays
// and whose proof replay the native runner verifies. TESSERA_EDITOR_SHOTS=DIR saves the pictures
// of the editor (docs/screenshots/editor-*.png).
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { unzipSync, zipSync } from 'fflate';
import { browserForTests, repo, sim, watchErrors } from './harness.mjs';

const Phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const Desktop = { viewport: { width: 1300, height: 850 } };
const shots = process.env.TESSERA_EDITOR_SHOTS || null;
// Stage 3 has its floor on row 13 from column 1 to 14, air above it, and its start at column 2,
// row 11 (StartX 82, StartY 382).
const Stage = 3, FloorRow = 13;

const shared = browserForTests();

async function openEditor(options = Desktop, hash = '') {
  const context = await shared.browser.newContext(options);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(`${shared.site.base}editor.html${hash}`);
  await page.waitForFunction(() => window.tesseraEditor && window.tesseraEditor.ready, null, { timeout: 30_000 });
  return { context, page, errors };
}
const ed = (page, fn, ...args) => page.evaluate(({ fn, args }) => window.tesseraEditor[fn](...args), { fn, args });
const screen = (page, col, row) => ed(page, 'cellOnScreen', col, row);
async function fresh(page, stage = Stage) {
  // every test starts from the shipped data, whatever an earlier one left in this context
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForFunction(() => window.tesseraEditor.ready, null, { timeout: 30_000 });
  assert.ok(await ed(page, 'open', stage));
}
// A drag with the left button; `held` runs before the button is let go.
async function mouseDrag(page, from, to, held = async () => {}) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await held();
  await page.mouse.up();
}
async function tool(page, name) {
  await page.click(`#tools [data-tool=${name}]`);
}
async function waitGame(page) {
  await page.waitForFunction(() => { const s = window.tessera.state(); return s && s.pass > 5; }, null, { timeout: 30_000 });
}
// The game's key presses go to the test play's frame (its canvas has the focus).
async function hold(page, key, ms) {
  await page.keyboard.down(key);
  await page.waitForTimeout(ms);
  await page.keyboard.up(key);
}

test('painting cells, a line and a box by mouse; undo and redo take each back and bring it again', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  await page.click('#palette [data-code="2"]');
  const a = await screen(page, 4, 10);
  await page.mouse.click(a.x, a.y);
  assert.equal(await ed(page, 'tile', 4, 10), '2');

  await tool(page, 'line');
  await page.click('#palette [data-code="3"]');
  await mouseDrag(page, await screen(page, 2, 6), await screen(page, 8, 6), async () =>
    assert.equal(await ed(page, 'tile', 5, 6), '0', 'a line is painted when the button is let go'));
  for (let c = 2; c <= 8; ++c) assert.equal(await ed(page, 'tile', c, 6), '3', `column ${c}`);

  await tool(page, 'rect');
  await page.click('#palette [data-code="1"]');
  await mouseDrag(page, await screen(page, 3, 2), await screen(page, 5, 4));
  for (const [c, r] of [[3, 2], [4, 3], [5, 4], [3, 4]]) assert.equal(await ed(page, 'tile', c, r), '1', `${c},${r}`);

  // undo: the box, then the line, then the cell; redo brings them back in order
  await page.click('#undo');
  assert.equal(await ed(page, 'tile', 4, 3), '0');
  assert.equal(await ed(page, 'tile', 5, 6), '3');
  await page.keyboard.press('Control+z');
  assert.equal(await ed(page, 'tile', 5, 6), '0');
  assert.equal(await ed(page, 'tile', 4, 10), '2');
  assert.ok(await ed(page, 'undo'));
  assert.equal(await ed(page, 'tile', 4, 10), '0');
  assert.equal(await ed(page, 'undo'), false, 'nothing more to undo');
  await page.click('#redo');
  assert.equal(await ed(page, 'tile', 4, 10), '2');
  await page.keyboard.press('Control+y');
  assert.equal(await ed(page, 'tile', 5, 6), '3');
  // a new change after an undo drops what could have been redone
  await page.keyboard.press('Control+z');
  assert.ok(await ed(page, 'paint', 0, 0, '0'));
  assert.equal(await ed(page, 'redo'), false);
  assert.equal(await ed(page, 'tile', 5, 6), '0');
  assert.deepEqual(errors, []);
  await context.close();
});

test('placing and dragging the start, a guard, the warden and a door by mouse', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  const before = await ed(page, 'markers');
  assert.equal(before.filter((m) => m.kind === 'guard').length, 5);
  await tool(page, 'place');
  await page.click('#place-kinds [data-place=guard]');
  const g = await screen(page, 10, FloorRow - 1);
  await page.mouse.click(g.x, g.y);
  // a guard's feet on the floor: centre 50 pixels above the floor's top
  assert.equal(await ed(page, 'field', 'EnemyCount'), '6');
  assert.equal(await ed(page, 'field', 'BossIndex'), '6', 'the warden moves to the slot after the guards');
  assert.equal(await ed(page, 'field', 'ActiveCount'), '7');
  const guard = (await ed(page, 'markers')).find((m) => m.kind === 'guard' && m.index === 5);
  assert.equal(guard.y + guard.h / 2, FloorRow * 32 - 50);

  // the start, dragged by its marker three cells to the right
  const start = (await ed(page, 'markers')).find((m) => m.kind === 'start');
  const sx = Number(await ed(page, 'field', 'StartX'));
  const from = await screen(page, Math.floor((start.x + start.w / 2) / 32), Math.floor((start.y + start.h / 2) / 32));
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(from.x + 48, from.y, { steps: 6 });
  await page.mouse.move(from.x + 96, from.y, { steps: 6 });
  await page.mouse.up();
  const moved = Number(await ed(page, 'field', 'StartX')) - sx;
  assert.ok(Math.abs(moved - 96) <= 2, `the start moved ${moved} pixels`);

  // a door, and its target set in the panel
  await page.click('#place-kinds [data-place=door]');
  const d = await screen(page, 12, FloorRow - 2);
  await page.mouse.click(d.x, d.y);
  assert.equal(await ed(page, 'field', 'EventCount'), '2');
  await page.selectOption('#door-stage', '2');
  await page.fill('#door-col', '2');
  await page.press('#door-col', 'Tab');
  await page.fill('#door-row', '11');
  await page.press('#door-row', 'Tab');
  const door = (await ed(page, 'markers')).find((m) => m.kind === 'door' && m.index === 1);
  assert.deepEqual([door.x / 32, door.y / 32], [12, FloorRow - 2]);
  assert.match(door.label, /→ 2$/);
  // removing the guard puts the counts back
  const gm = await screen(page, 10, FloorRow - 2);
  await tool(page, 'paint');
  await page.mouse.click(gm.x, gm.y);
  await page.click('#delete-selected');
  assert.deepEqual([await ed(page, 'field', 'EnemyCount'), await ed(page, 'field', 'BossIndex'), await ed(page, 'field', 'ActiveCount')],
    ['5', '5', '6']);
  assert.deepEqual(await ed(page, 'findings'), [], 'every place is one the checker takes');
  // the warden, placed in view and removed: no BossIndex and no Boss line, the guards alone
  // active, and that checks clean as "no warden"
  await tool(page, 'place');
  await page.click('#place-kinds [data-place=warden]');
  const w = await screen(page, 6, FloorRow - 1);
  await page.mouse.click(w.x, w.y);
  assert.equal((await ed(page, 'markers')).filter((m) => m.kind === 'warden').length, 1);
  await tool(page, 'paint');
  const wm = await screen(page, 6, FloorRow - 3);
  await page.mouse.click(wm.x, wm.y);
  assert.equal(await page.textContent('#selected-title'), 'The warden');
  await page.click('#delete-selected');
  assert.deepEqual([await ed(page, 'field', 'BossIndex'), await ed(page, 'field', 'Boss'), await ed(page, 'field', 'ActiveCount')],
    [null, null, '5']);
  assert.equal((await ed(page, 'markers')).filter((m) => m.kind === 'warden').length, 0);
  assert.deepEqual(await ed(page, 'findings'), [], 'a stage without a warden checks clean');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the checker names a start put in rock at its line, and the finding goes with an undo', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  assert.deepEqual(await ed(page, 'findings'), []);
  assert.ok(await ed(page, 'paint', 2, 11, '1'));
  const found = await ed(page, 'findings');
  assert.ok(found.length >= 1, JSON.stringify(found));
  const start = found.find((f) => f.file === 'stage/stages.dat');
  assert.ok(start, JSON.stringify(found));
  assert.equal(start.severity, 'error');
  assert.match(start.text, /rock/);
  // the list shows it as file:line, and clicking it selects the start
  await page.waitForFunction(() => document.querySelectorAll('#findings li.error').length > 0);
  assert.match(await page.textContent('#findings li.error:has-text("stage/stages.dat:") .where'), new RegExp(`^stage/stages\\.dat:${start.line} `));
  await page.click('#findings li.error:has-text("stage/stages.dat:")');
  assert.equal(await page.textContent('#selected-title'), 'The start');
  await ed(page, 'undo');
  assert.deepEqual(await ed(page, 'findings'), []);
  await page.waitForSelector('#findings li.clean');
  assert.deepEqual(errors, []);
  await context.close();
});

test('test play starts on the chosen cell, walks through a door into its stage, and Escape comes back', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  await tool(page, 'place');
  await page.click('#place-kinds [data-place=door]');
  const d = await screen(page, 8, FloorRow - 2);
  await page.mouse.click(d.x, d.y);
  const viewBefore = await ed(page, 'view');
  await ed(page, 'testPlay', 3, 10);
  await waitGame(page);
  const first = await page.evaluate(() => window.tessera.state());
  assert.equal(first.stage.StageNumber, Stage);
  // --at puts the body's top-left corner on the cell's
  assert.equal(Math.floor((first.player.X - 18) / 32), 3);
  await hold(page, 'ArrowRight', 2500);
  await page.waitForFunction(() => window.tessera.state().stage.StageNumber === 1, null, { timeout: 10_000 });
  // the test play saved as a replay: a download that starts where the test play started
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-replay')]);
  assert.match(download.suggestedFilename(), /^stage3-test-play\.txt$/);
  const saved = readFileSync(await download.path(), 'utf8');
  assert.match(saved, /^# stage: 3 at 3,10$/m);
  assert.match(saved, /^\d+ right$/m);
  await verifiesOnExport(page, saved, 'the test play through the door');
  await page.focus('#game-frame');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#game', { state: 'hidden' });
  assert.equal(await ed(page, 'current'), Stage);
  assert.deepEqual(await ed(page, 'view'), viewBefore);
  assert.equal(await page.evaluate(() => window.tessera.state()), null);
  assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
  await context.close();
});

test('the autosave keeps the work across a reload and says where', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  assert.ok(await ed(page, 'paint', 20, 12, '3'));
  // the shipped stages, and the one added after the last of them
  const shipped = await ed(page, 'stages');
  const added = Math.max(...shipped) + 1;
  await page.click('#add-stage');
  const stages = await ed(page, 'stages');
  assert.deepEqual(stages, [...shipped, added]);
  assert.ok(await ed(page, 'paint', 5, 5, '2'));
  await page.reload();
  await page.waitForFunction(() => window.tesseraEditor.ready, null, { timeout: 30_000 });
  assert.deepEqual(await ed(page, 'stages'), [...shipped, added]);
  assert.equal(await ed(page, 'current'), added, 'the stage open at the reload');
  assert.equal(await ed(page, 'tile', 5, 5), '2');
  await ed(page, 'open', Stage);
  assert.equal(await ed(page, 'tile', 20, 12), '3');
  assert.match(await page.textContent('#kept'), /local storage for http:\/\/127\.0\.0\.1:\d+ \(4 files differ/);
  assert.deepEqual(await ed(page, 'findings'), [], 'the new stage from the template checks clean');
  assert.deepEqual(errors, []);
  await context.close();
});

// The pack's files over a copy of the shipped data, as the game reads a pack.
function unpack(zip) {
  const dir = mkdtempSync(join(tmpdir(), 'tessera-pack-'));
  cpSync(join(repo, 'data'), join(dir, 'data'), { recursive: true });
  const files = unzipSync(zip);
  for (const [name, bytes] of Object.entries(files)) {
    const to = join(dir, 'data', name);
    mkdirSync(dirname(to), { recursive: true });
    writeFileSync(to, bytes);
  }
  return { dir, data: join(dir, 'data'), files };
}
function simRun(args) {
  const r = spawnSync(sim, args, { encoding: 'utf8' });
  return { code: r.status, out: r.stdout + r.stderr };
}
function lastState(data, args, script) {
  const dir = mkdtempSync(join(tmpdir(), 'tessera-run-'));
  writeFileSync(join(dir, 'walk.txt'), script);
  execFileSync(sim, ['--data', data, ...args, '--input', join(dir, 'walk.txt'), '--no-render', '--dump', join(dir, 'dump.jsonl')]);
  const lines = readFileSync(join(dir, 'dump.jsonl'), 'utf8').trim().split('\n');
  return JSON.parse(lines[lines.length - 1]);
}

// A replay of a test play in the editor carries checks, and the native runner plays it as
// recorded on the editor's exported pack (--verify: the same data, every check equal).
async function verifiesOnExport(page, replay, what) {
  assert.match(replay, /^# check: 59 [0-9a-f]{16}$/m, what);
  const zip = new Uint8Array(await page.evaluate(() => Array.from(window.tesseraEditor.exportPack())));
  const dir = mkdtempSync(join(tmpdir(), 'tessera-verify-'));
  writeFileSync(join(dir, 'pack.zip'), zip);
  writeFileSync(join(dir, 'replay.txt'), replay);
  const verify = simRun(['--data', join(dir, 'pack.zip'), '--verify', join(dir, 'replay.txt')]);
  assert.equal(verify.code, 0, `${what}: ${verify.out}`);
  assert.match(verify.out, /^verified: /, what);
}

test('an exported pack holds only the changed files, as the game reads them, checks clean natively and plays the edit', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  await page.click('#menu-button');
  await page.fill('#pack-name', 'Caverns door');
  await page.fill('#pack-author', 'テスト');
  await page.click('#menu-button');
  await tool(page, 'place');
  await page.click('#place-kinds [data-place=door]');
  const d = await screen(page, 8, FloorRow - 2);
  await page.mouse.click(d.x, d.y);
  const zip = new Uint8Array(await page.evaluate(() => Array.from(window.tesseraEditor.exportPack())));
  const { dir, data, files } = unpack(zip);
  const pack = join(dir, 'caverns-door.zip');
  writeFileSync(pack, zip);
  assert.deepEqual(Object.keys(files).sort(), ['pack.txt', 'stage/event.dat', 'stage/stages.dat']);
  const info = Buffer.from(files['pack.txt']);
  // CP932 for the author's katakana (テ is 83 65), CR LF line ends
  assert.ok(info.includes(Buffer.from([0x83, 0x65, 0x83, 0x58, 0x83, 0x67])), info.toString('hex'));
  assert.match(info.toString('latin1'), /^Name=Caverns door\r\nAuthor=.+\r\nStages=3\r\nAdded=\r\nReplaced=3\r\n$/);
  const events = Buffer.from(files['stage/event.dat']).toString('latin1');
  assert.ok(events.endsWith('[/Event]\r\n') && !/[^\r]\n/.test(events), 'CR LF throughout');
  const check = simRun(['--check', '--data', pack]);
  assert.equal(check.code, 0, check.out);
  assert.match(check.out, /0 errors, 0 warnings/);
  // the pack's door takes the walk into stage 1; on the shipped data the same walk stays in stage 3
  const walk = '150 right\n';
  assert.equal(lastState(pack, ['--stage', '3', '--at', '3,10'], walk).stage.StageNumber, 1);
  assert.equal(lastState(join(repo, 'data'), ['--stage', '3', '--at', '3,10'], walk).stage.StageNumber, 3);
  assert.deepEqual(errors, []);
  await context.close();

  // the pack opened in another browser, picked as a zip and as a folder, shows the door again
  for (const how of ['zip', 'folder']) {
    const other = await openEditor();
    if (how === 'zip') await other.page.setInputFiles('#open-pack', { name: 'caverns.zip', mimeType: 'application/zip', buffer: Buffer.from(zip) });
    else await other.page.setInputFiles('#open-folder', data);
    await other.page.waitForFunction(() => window.tesseraEditor.source() !== 'the shipped data');
    assert.ok(await ed(other.page, 'open', Stage));
    const doors = (await ed(other.page, 'markers')).filter((m) => m.kind === 'door');
    assert.deepEqual(doors.map((m) => [m.x / 32, m.y / 32]), [[114, 9], [8, FloorRow - 2]], how);
    if (how === 'zip') {
      assert.equal(await other.page.inputValue('#pack-name'), 'Caverns door');
      assert.equal(await other.page.inputValue('#pack-author'), 'テスト');
    }
    assert.deepEqual(other.errors, []);
    await other.context.close();
  }
});

test('a shared link plays its stage after its proof replay, and the native runner verifies the replay', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  // the edit: ice on the floor where the walk goes, and a door past it
  for (const c of [6, 7, 8, 9]) assert.ok(await ed(page, 'paint', c, FloorRow, '3'));
  await tool(page, 'place');
  await page.click('#place-kinds [data-place=door]');
  const d = await screen(page, 12, FloorRow - 2);
  await page.mouse.click(d.x, d.y);
  await ed(page, 'testPlay', 3, 10);
  await waitGame(page);
  await page.keyboard.down('ArrowRight');
  await page.waitForFunction(() => window.tessera.state().stage.StageNumber === 1, null, { timeout: 10_000 });
  await page.keyboard.up('ArrowRight');
  await page.waitForTimeout(200);
  await page.click('#attach-replay');
  await page.click('#back');
  const link = await ed(page, 'shareLink');
  assert.match(link, /editor\.html#play=[A-Za-z0-9_-]+$/);
  assert.ok(link.length < 8000, `${link.length} characters`);
  const zip = new Uint8Array(await page.evaluate(() => Array.from(window.tesseraEditor.exportPack())));
  await context.close();

  // a new visitor: the link shows the replay, then plays the stage
  const visitor = await shared.browser.newContext(Desktop);
  const p = await visitor.newPage();
  const visitorErrors = watchErrors(p);
  await p.goto(link);
  await p.waitForFunction(() => window.tesseraEditor?.showing() === 'proof', null, { timeout: 30_000 });
  await p.waitForFunction(() => window.tesseraEditor.showing() === 'stage' && window.tessera.state()?.pass > 5, null, { timeout: 60_000 });
  const s = await p.evaluate(() => window.tessera.state());
  assert.equal(s.stage.StageNumber, Stage);
  assert.equal(s.GameState, 2);
  const replay = await p.evaluate(() => window.tesseraEditor.proof());
  await visitor.close();

  const { dir } = unpack(zip);
  const data = join(dir, 'stage.zip');
  writeFileSync(data, zip);
  writeFileSync(join(dir, 'proof.txt'), replay);
  // the proof carries its checks, and the native runner plays it as recorded on the link's
  // stage (the exported pack), by --replay and by --verify
  assert.match(replay, /^# stage: 3 at 3,10$/m);
  assert.match(replay, /^# check: 59 [0-9a-f]{16}$/m);
  const verified = simRun(['--data', data, '--replay', join(dir, 'proof.txt'), '--no-render']);
  assert.equal(verified.code, 0, verified.out);
  const verify = simRun(['--data', data, '--verify', join(dir, 'proof.txt')]);
  assert.equal(verify.code, 0, verify.out);
  assert.match(verify.out, /^verified: \d+ passes .*ended in stage 1/m);
  // on the shipped data, with no door there, its checks tell the difference
  const shipped = simRun(['--data', join(repo, 'data'), '--replay', join(dir, 'proof.txt'), '--no-render']);
  assert.equal(shipped.code, 3, shipped.out);
  assert.match(shipped.out, /differs from its recording at pass \d+/);
  assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
  assert.deepEqual(visitorErrors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
});

// Touch on a phone held sideways.
// A tapped button acts on the click that follows the touch.
async function tileBecomes(page, col, row, value) {
  await page.waitForFunction(([c, r, v]) => window.tesseraEditor.tile(c, r) === v, [col, row, value], { timeout: 5_000 });
}
async function touchDrag(page, points, holdMs = 0) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  if (holdMs) await page.waitForTimeout(holdMs);
  for (const p of points.slice(1)) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page, cdp);
}
// The touch session ends before the next tap (playwright's own touches).
async function settle(page, cdp) {
  await cdp.detach();
  await page.waitForTimeout(100);
}
async function twoFingers(page, from, by) {
  const cdp = await page.context().newCDPSession(page);
  const pts = (dx) => [{ x: from.x + dx, y: from.y, id: 1 }, { x: from.x + 60 + dx, y: from.y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: pts(0) });
  for (let i = 1; i <= 5; ++i) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: pts(by * i / 5) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page, cdp);
}

async function pinch(page, centre, from, to) {
  const cdp = await page.context().newCDPSession(page);
  const pts = (d) => [{ x: centre.x - d / 2, y: centre.y, id: 1 }, { x: centre.x + d / 2, y: centre.y, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: pts(from) });
  for (let i = 1; i <= 6; ++i) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: pts(from + (to - from) * i / 6) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await settle(page, cdp);
}

test('on an 844 x 390 phone: the layout fits, a tap paints, a drag paints a path, two fingers scroll, a guard is placed and dragged, a long press test-plays', async () => {
  const { context, page, errors } = await openEditor(Phone);
  await fresh(page);
  // zoomed out so that the stage's floor shows
  await page.tap('#zoom-out');
  await page.tap('#zoom-out');
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    return { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight,
             map: box('map'), side: box('side'), play: box('play'), top: box('top') };
  });
  assert.ok(layout.width <= 844 && layout.height <= 390, JSON.stringify(layout));
  assert.ok(layout.map.width >= 560 && layout.map.height >= 300, JSON.stringify(layout.map));
  assert.ok(layout.play.right <= 844 && layout.top.height <= 48, JSON.stringify(layout));
  if (shots) {
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, 'editor-phone.png') });
  }

  const a = await screen(page, 4, 10);
  await page.touchscreen.tap(a.x, a.y);
  assert.equal(await ed(page, 'tile', 4, 10), '1');
  await page.click('#palette [data-code="3"]');
  const path = [];
  for (let c = 4; c <= 9; ++c) path.push(await screen(page, c, 11));
  await touchDrag(page, path);
  for (let c = 4; c <= 9; ++c) assert.equal(await ed(page, 'tile', c, 11), '3', `column ${c}`);
  await page.tap('#undo');
  await tileBecomes(page, 6, 11, '0');
  assert.equal(await ed(page, 'tile', 4, 10), '1', 'only the drag is taken back');
  await page.tap('#redo');
  await tileBecomes(page, 6, 11, '3');

  // two fingers scroll the map and paint nothing
  const before = await ed(page, 'view');
  const mid = await screen(page, 6, 5);
  await twoFingers(page, mid, -200);
  const after = await ed(page, 'view');
  assert.ok(after.x - before.x > 100, JSON.stringify([before, after]));
  assert.equal(await ed(page, 'tile', 6, 5), '0');
  // and spread apart they zoom in
  const centre = await page.evaluate(() => { const b = document.getElementById('map').getBoundingClientRect(); return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; });
  await pinch(page, centre, 60, 120);
  const zoomed = await ed(page, 'view');
  assert.ok(Math.abs(zoomed.zoom / after.zoom - 2) < 0.05, JSON.stringify([after, zoomed]));
  for (let i = 0; i < 3; ++i) await page.tap('#zoom-out');  // back to about two thirds

  // place a guard by a tap, then drag it by its marker
  await page.tap('#tools [data-tool=place]');
  await page.tap('#place-kinds [data-place=guard]');
  await ed(page, 'open', Stage);  // back to the stage's start, where the guard goes
  const g = await screen(page, 10, FloorRow - 1);
  await page.touchscreen.tap(g.x, g.y);
  assert.equal(await ed(page, 'field', 'EnemyCount'), '6');
  const placed = (await ed(page, 'markers')).find((m) => m.kind === 'guard' && m.index === 5);
  const grab = await screen(page, 10, FloorRow - 2);
  await touchDrag(page, [grab, { x: grab.x + 20, y: grab.y }, { x: grab.x + 40, y: grab.y }, { x: grab.x + 60, y: grab.y }]);
  const dragged = (await ed(page, 'markers')).find((m) => m.kind === 'guard' && m.index === 5);
  const zoom = (await ed(page, 'view')).zoom;
  assert.ok(Math.abs(dragged.x - placed.x - 60 / zoom) <= 2, JSON.stringify([placed, dragged, zoom]));

  // a long press on a cell test-plays from it
  await page.tap('#tools [data-tool=paint]');
  const cell = await screen(page, 3, 10);
  await touchDrag(page, [cell], 900);
  await waitGame(page);
  const s = await page.evaluate(() => window.tessera.state());
  assert.equal(s.stage.StageNumber, Stage);
  assert.equal(Math.floor((s.player.X - 18) / 32), 3);
  assert.equal(await ed(page, 'tile', 3, 10), '0', 'the long press painted nothing');
  // past the first check, the test play saved as a replay plays natively as recorded on the edit
  await page.waitForFunction(() => window.tessera.state().pass > 70, null, { timeout: 10_000 });
  const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#save-replay')]);
  await verifiesOnExport(page, readFileSync(await download.path(), 'utf8'), 'the test play on the phone');
  await page.tap('#back');
  await page.waitForSelector('#game', { state: 'hidden' });
  assert.deepEqual(errors.filter((e) => !/ScriptProcessorNode/.test(e)), []);
  await context.close();
});

test('the desktop picture of the editor', { skip: !shots }, async () => {
  const { context, page } = await openEditor(Desktop);
  await fresh(page);
  await page.click('#fields-box summary');
  await ed(page, 'paint', 2, 11, '1');
  await ed(page, 'findings');
  await page.mouse.move(...Object.values(await screen(page, 9, 10)));
  await page.waitForTimeout(300);
  await page.screenshot({ path: join(shots, 'editor-desktop.png') });
  await ed(page, 'undo');
  await context.close();
});

test('a hostile pack is refused whole with the reason, and the work stays as it was', async () => {
  const { context, page, errors } = await openEditor();
  await fresh(page);
  assert.ok(await ed(page, 'paint', 20, 12, '3'));
  const map = 'stage/stage03.dat';
  const many = {};
  for (let i = 0; i < 300; ++i) many[`media/m${i}.png`] = new Uint8Array(1);
  const cases = [
    ['a name that climbs out', { '../stage/stages.dat': new Uint8Array(4) }, /leaves the pack's folder/],
    ['an absolute name', { '/stage/stages.dat': new Uint8Array(4) }, /leaves the pack's folder/],
    ['a backslash name', { 'stage\\stages.dat': new Uint8Array(4) }, /not a plain relative name/],
    ['a name twice in other case', { [map]: new Uint8Array(4), [map.toUpperCase()]: new Uint8Array(4) }, /twice/],
    ['three hundred files', many, /more than 256 files/],
    ['a bomb: 70 MiB of zeros', { [map]: new Uint8Array(70 << 20) }, /more than 64 MiB/],
  ];
  for (const [what, files, reason] of cases) {
    const zip = zipSync(files, { level: 9 });
    const opened = await page.evaluate(([bytes]) => window.tesseraEditor.openPack(bytes, 'hostile.zip'), [Array.from(zip)]);
    assert.equal(opened, false, what);
    assert.match(await ed(page, 'toast'), reason, what);
    assert.equal(await ed(page, 'source'), 'the shipped data', what);
    assert.equal(await ed(page, 'tile', 20, 12), '3', what);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
