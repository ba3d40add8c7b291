// What the browser tests share: a static server for build/web (plus a folder of input scripts
// under /scripts/), Debian's Chromium driven by playwright-core, and runs of the native tessera-sim.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';
import { comparePictures, readPng } from './png.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const pageDir = process.env.TESSERA_WEB_DIR || join(repo, 'build/web');
// The native runner the pages are held to: built from the same sources as the page (scripts/check-web.sh
// builds both), else the page's replays read as drifting from their first check.
export const sim = process.env.TESSERA_SIM || join(repo, 'build/release/tessera-sim');
export const scriptsDir = mkdtempSync(join(tmpdir(), 'tessera-web-'));

const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves the page (or a copy of it in `dir`) on a free localhost port; resolves to its base address.
export function serve(dir = pageDir) {
  const server = createServer((request, reply) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (path === '/scripts/endless.txt') {
      endless(request, reply);
      return;
    }
    const [root, rest] = path.startsWith('/scripts/') ? [scriptsDir, path.slice(9)] : [dir, path.slice(1) || 'index.html'];
    const file = normalize(join(root, rest));
    if (!file.startsWith(root) || !existsSync(file) || !statSync(file).isFile()) {
      reply.writeHead(404).end('not found');
      return;
    }
    reply.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    reply.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done({ server, base: `http://127.0.0.1:${server.address().port}/` })));
}

// An answer that never ends and says no length: script lines, a mebibyte at a time, until the
// page gives up reading.
function endless(request, reply) {
  const chunk = Buffer.from('1 -\n'.repeat(256 * 1024));
  let open = true;
  reply.on('close', () => { open = false; });
  reply.writeHead(200, { 'Content-Type': 'text/plain' });
  const more = () => {
    while (open && reply.write(chunk));
    if (open) reply.once('drain', more);
  };
  more();
}

// A test file's browser and server of the page: started before its tests, closed after them.
export function browserForTests() {
  const shared = { browser: null, site: null };
  before(async () => {
    shared.site = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.server.close();
  });
  return shared;
}

function onPath(name) {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, name);
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

export async function launch() {
  const executablePath = process.env.TESSERA_CHROMIUM || onPath('chromium') || onPath('chromium-browser');
  if (!executablePath) throw new Error('no chromium on PATH (apt-get install chromium)');
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath, headless: true, args });
}

// A page that records every page error and console error it logs; `options` are those of its
// browser context (its own, closed with the page).
export async function openPage(browser, url, options = { viewport: { width: 1300, height: 1000 } }) {
  const page = await browser.newPage(options);
  const errors = watchErrors(page);
  await page.goto(url);
  return { page, errors };
}

export function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`console error: ${m.text()}`); });
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} for ${r.url()}`); });
  return errors;
}

// tessera-sim on a script: its dump lines and the PNG of pass `shotPass`.
export function runNative(scriptFile, seed, shotPass) {
  return runSim(['--input', scriptFile, '--seed', String(seed)], shotPass, `native-${seed}`);
}

// tessera-sim on a replay saved by F9 (its seed from the header).
export function runNativeReplay(replayFile, shotPass) {
  return runSim(['--replay', replayFile], shotPass, 'native-replay');
}

function runSim(input, shotPass, name) {
  const dump = join(scriptsDir, `${name}.jsonl`), shot = join(scriptsDir, `${name}.png`);
  execFileSync(sim, ['--data', join(repo, 'data'), ...input, '--dump', dump, '--screenshot', `${shotPass}:${shot}`]);
  return { lines: readFileSync(dump, 'utf8').split('\n').filter((l) => l !== ''), png: readFileSync(shot) };
}

export function passesOf(scriptText) {
  let total = 0;
  for (const line of scriptText.split('\n')) {
    const t = line.trim();
    if (t === '' || t.startsWith('#')) continue;
    total += Number(t.split(/\s+/)[0]);
  }
  return total;
}

export function pngOf(dataUrl) {
  return Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64');
}

export function assertSamePicture(pagePng, nativePng, what) {
  const result = comparePictures(readPng(pagePng), readPng(nativePng));
  assert.equal(result.differing, 0, `${what}: ${result.differing} pixels differ, first ${JSON.stringify(result.first)}`);
}

// bench/play_script.txt cut to its first `passes` passes, as script text.
export function playScriptCut(passes) {
  const cut = [];
  let left = passes;
  for (const line of readFileSync(join(repo, 'bench/play_script.txt'), 'utf8').split('\n')) {
    const t = line.trim();
    if (t === '' || t.startsWith('#') || left <= 0) continue;
    const [count, keys] = t.split(/\s+/);
    const n = Math.min(Number(count), left);
    cut.push(`${n} ${keys}`);
    left -= n;
  }
  return cut.join('\n') + '\n';
}
