// A ghost race in the page, in headless Chromium: ?ghost=URL and #ghost= (a replay as a link
// carries one) race a saved replay beside a replay played in the page. The player's state is
// that of the replay alone pass for pass, the ghost's hero is its own replay's at the same pass,
// drawn on a layer over the canvas, and a ghost that cannot race is refused with its reason.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launch, openPage, passesOf, repo, runNativeReplay, scriptsDir, serve, sim } from './harness.mjs';

const Desktop = { viewport: { width: 1300, height: 1000 } };
const IntoPlay = ['3 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 z', '1 -', '1 up', '1 -', '1 z'];
let browser, site;
before(async () => {
  site = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.server.close();
});

// A replay of `moves` saved by tessera-sim with `seed`, as `name` under the served scripts.
function saved(name, moves, seed) {
  const movesFile = join(scriptsDir, `${name}.moves`), replay = join(scriptsDir, name);
  writeFileSync(movesFile, moves.join('\n') + '\n');
  execFileSync(sim, ['--data', join(repo, 'data'), '--input', movesFile, '--seed', String(seed), '--no-render', '--save-replay', replay]);
  return replay;
}

// The ghost's object as its own replay's dump line names its hero.
function heroOf(line) {
  const j = JSON.parse(line);
  return { StageNumber: j.stage.StageNumber, X: j.player.X, Y: j.player.Y, MotionID: j.player.MotionID, Life: j.player.Life };
}

test('a ghost by address or by link races beside a replay: the run as alone, the ghost as its own replay, drawn over the canvas', async () => {
  const runFile = saved('run.txt', [...IntoPlay, '90 right', '1 right+up', '60 right+z'], 31);
  const ghostFile = saved('ghost.txt', ['20 -', ...IntoPlay, '70 right', '40 left+z'], 5);
  const runTotal = passesOf(readFileSync(runFile, 'utf8')), ghostTotal = passesOf(readFileSync(ghostFile, 'utf8'));
  const runAlone = runNativeReplay(runFile, runTotal - 1).lines;
  const ghostAlone = runNativeReplay(ghostFile, ghostTotal - 1).lines;
  const link = execFileSync(sim, ['--data', join(repo, 'data'), '--link', ghostFile]).toString().trim();
  assert.match(link, /^#replay=/);
  for (const [how, url] of [['address', 'index.html?replay=scripts/run.txt&ghost=scripts/ghost.txt'],
                            ['link', 'index.html?replay=scripts/run.txt#ghost=' + link.slice(8)]]) {
    const { page, errors } = await openPage(browser, site.base + url, Desktop);
    let drawnOver = 0;
    for (const at of [30, 60, 100, 140, runTotal - 3]) {
      await page.waitForFunction((n) => window.tessera.passes >= n, at, { timeout: 30_000, polling: 10 });
      const seen = await page.evaluate(() => {
        const layer = document.getElementById('ghost-layer');
        const pixels = layer.getContext('2d').getImageData(0, 0, layer.width, layer.height).data;
        let drawn = 0;
        for (let i = 3; i < pixels.length; i += 4) drawn += pixels[i] > 0 ? 1 : 0;
        return { passes: window.tessera.passes, state: window.tessera.state(), ghost: window.tessera.ghost(), drawn };
      });
      const pass = seen.passes - 1;
      if (pass >= runTotal) break;
      assert.deepEqual(seen.state, JSON.parse(runAlone[pass]), `${how}: the run at pass ${pass}`);
      if (pass >= ghostAlone.length) {
        assert.equal(seen.ghost, null, `${how}: pass ${pass}, after the ghost's last`);
        continue;
      }
      assert.deepEqual(seen.ghost, heroOf(ghostAlone[pass]), `${how}: the ghost at pass ${pass}`);
      if (seen.ghost.StageNumber === seen.state.stage.StageNumber && seen.state.GameState === 2 && JSON.parse(ghostAlone[pass]).GameState === 2)
        drawnOver += seen.drawn > 0 ? 1 : 0;
    }
    assert.ok(drawnOver > 0, `${how}: the ghost's hero was drawn on the layer`);
    // The ghost's replay ends first: it shows no more, and the page says so.
    await page.waitForFunction((n) => window.tessera.passes > n, ghostTotal + 1, { timeout: 30_000, polling: 10 });
    assert.equal(await page.evaluate(() => window.tessera.ghost()), null);
    await page.close();
    assert.deepEqual(errors, [], how);
  }
});

test('a ghost that cannot be fetched or read is refused with its reason', async () => {
  writeFileSync(join(scriptsDir, 'bad-ghost.txt'), '# seed: 1\n5 -\n3 jump\n');
  for (const [url, said] of [['index.html?ghost=scripts/missing-ghost.txt', /^Cannot fetch the ghost scripts\/missing-ghost\.txt: 404/],
                             ['index.html?ghost=scripts/bad-ghost.txt', /^Tessera stopped: \/run\/ghost\.txt:3: unknown key 'jump'/],
                             ['index.html#ghost=notalink', /^Cannot fetch the ghost link: it is not a replay link/]]) {
    const { page } = await openPage(browser, site.base + url, Desktop);
    await page.waitForFunction((text) => new RegExp(text).test(document.getElementById('message').textContent), said.source,
      { timeout: 30_000, polling: 50 });
    await page.close();
  }
});
