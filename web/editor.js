// The stage editor (editor.html): opens the shipped data, a pack or a folder; draws a stage's map
// with its own tiles, background and markers; paints tiles, places the start, guards, warden and
// doors, edits the [Stage] fields; undoes, autosaves, runs the game's checker after each change,
// test-plays in the real game, exports a pack and shares a stage by link.
'use strict';
(function () {
  const Tile = 32;
  const MapColumns = 400;
  const MaxRows = 100;
  const StageSlots = 10;
  const StagesFile = 'stage/stages.dat';
  const EventsFile = 'stage/event.dat';
  const WorkKey = 'tessera-editor-work';
  const LongPressMs = 550;
  const Magenta = [255, 0, 255];
  // A guard's body is 40 x 100 and the warden's 120 x 180; both are placed by their centre.
  const GuardSize = [40, 100], WardenSize = [120, 180];
  const TileNames = { 0: 'Air', 1: 'Ground', 2: 'Lava', 3: 'Ice' };
  const StageFields = [
    ['TileImageFile', 'text'], ['BackgroundImage', 'text'], ['MapFile', 'text'], ['MapRows', 'number'],
    ['PassFile', 'text'], ['BgmNumber', 'number'], ['StartX', 'number'], ['StartY', 'number'],
    ['EnemyCount', 'number'], ['BossIndex', 'number'], ['ActiveCount', 'number'], ['EventCount', 'number'],
    ['MarkerImage', 'text'],
  ];

  const $ = (id) => document.getElementById(id);
  // A button acts when a finger lifts from it, at once, as well as on a click (mouse, keys); a
  // quick second tap is never taken for a double tap and lost.
  function onPress(el, fn) {
    let tapped = -1e9;
    el.addEventListener('pointerup', (e) => {
      if (e.pointerType !== 'touch' || el.disabled) return;
      tapped = performance.now();
      fn(e);
    });
    el.addEventListener('click', (e) => { if (performance.now() - tapped > 800) fn(e); });
  }
  const canvas = $('map');
  const ctx = canvas.getContext('2d');

  // ---------------------------------------------------------------- bytes and text
  // The data's text files are kept as byte strings (one character a byte), so that a file read
  // and written again is the same file, whatever its encoding.
  function bytesToText(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return s;
  }
  function textToBytes(text) {
    const b = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) b[i] = text.charCodeAt(i) & 0xff;
    return b;
  }
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }
  function base64url(bytes) {
    return btoa(bytesToText(bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    return textToBytes(atob(text.replace(/-/g, '+').replace(/_/g, '/')));
  }
  async function squeeze(bytes, how) {
    const stream = new Blob([bytes]).stream().pipeThrough(how);
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }
  const dataPath = (name) => name.replace(/\\/g, '/');
  const gamePath = (path) => path.replace(/\//g, '\\');

  // ---------------------------------------------------------------- section files
  // stages.dat and event.dat: CR LF lines; `[Stage]`/`[Event]` blocks of key=value lines. A block
  // keeps its lines as they were; a change rewrites only the line of its key.
  function splitLines(text) {
    const lines = text.split('\r\n');
    const ended = lines.length > 1 && lines[lines.length - 1] === '';
    if (ended) lines.pop();
    return { lines, ended };
  }
  function joinLines(lines) { return lines.map((l) => l + '\r\n').join(''); }

  function parseBlocks(text, open, close) {
    const { lines } = splitLines(text);
    const items = [];  // { raw } or { block: [lines] }
    let block = null;
    for (const line of lines) {
      if (block) {
        block.push(line);
        if (line.includes(close)) { items.push({ block }); block = null; }
      } else if (line.includes(open)) {
        block = [line];
      } else {
        items.push({ raw: line });
      }
    }
    if (block) for (const line of block) items.push({ raw: line });
    return items;
  }
  function writeBlocks(items) {
    const lines = [];
    for (const it of items) if (it.block) lines.push(...it.block); else lines.push(it.raw);
    return joinLines(lines);
  }
  // The value of `key=` in a block: up to a further '=', as the game reads a text.
  function getKey(block, key) {
    for (const line of block) if (line.startsWith(key + '=')) return line.slice(key.length + 1).split('=')[0];
    return null;
  }
  function getAll(block, key) {
    return block.filter((l) => l.startsWith(key + '=')).map((l) => l.slice(key.length + 1));
  }
  function setKey(block, key, value) {
    const i = block.findIndex((l) => l.startsWith(key + '='));
    if (value === null) { if (i >= 0) block.splice(i, 1); return; }
    if (i >= 0) block[i] = key + '=' + value;
    else block.splice(block.length - 1, 0, key + '=' + value);
  }
  // Repeated keys (Enemy=) in their order: written where the first one stood, else before the end.
  function setAll(block, key, values, after) {
    let at = block.findIndex((l) => l.startsWith(key + '='));
    for (let i = block.length - 1; i >= 0; --i) if (block[i].startsWith(key + '=')) block.splice(i, 1);
    if (at < 0) {
      const a = after ? block.findIndex((l) => l.startsWith(after + '=')) : -1;
      at = a >= 0 ? a + 1 : block.length - 1;
    }
    at = Math.min(at, block.length - 1);
    block.splice(at, 0, ...values.map((v) => key + '=' + v));
  }
  const int = (text, fallback = 0) => {
    const m = /^\s*([+-]?\d+)/.exec(text || '');
    return m ? parseInt(m[1], 10) : fallback;
  };

  // ---------------------------------------------------------------- the work
  const work = {
    shipped: new Map(),   // path -> bytes, the page's own data
    files: new Map(),     // path -> bytes, what the edited game reads
    stages: [],           // items of stages.dat
    events: [],           // items of event.dat
    current: 1,
    source: 'the shipped data',
  };
  const images = new Map();  // path -> { bytes, bitmap } decoded pictures
  let undoStack = [], redoStack = [];

  function text(path) { const b = work.files.get(path); return b ? bytesToText(b) : null; }
  function stageBlock(n) {
    for (const it of work.stages) if (it.block && int(getKey(it.block, 'StageNumber'), -1) === n) return it.block;
    return null;
  }
  function stageNumbers() {
    const set = new Set();
    for (const it of work.stages) if (it.block) {
      const n = int(getKey(it.block, 'StageNumber'), -1);
      if (n >= 0 && n < StageSlots) set.add(n);
    }
    return [...set].sort((a, b) => a - b);
  }
  function mapPathOf(block) { const f = block && getKey(block, 'MapFile'); return f ? dataPath(f) : null; }
  function mapRows(block) {
    const path = mapPathOf(block);
    const t = path ? text(path) : null;
    if (t === null) return [];
    const rows = splitLines(t).lines.slice(0, Math.max(0, Math.min(MaxRows, int(getKey(block, 'MapRows')))));
    return rows;
  }
  function setMapRows(block, rows) {
    const path = mapPathOf(block);
    const old = text(path) || '';
    const { lines } = splitLines(old);
    for (let r = 0; r < rows.length; ++r) lines[r] = rows[r];
    work.files.set(path, textToBytes(joinLines(lines)));
  }

  // Events: each [Event] block with the stage and slot it fills (both carry over into later blocks).
  function eventBlocks() {
    const out = [];
    let stage = -1, id = -1;
    for (const it of work.events) {
      if (!it.block) continue;
      const s = getKey(it.block, 'StageID'), e = getKey(it.block, 'EventID');
      if (s !== null) stage = int(s, -1);
      if (e !== null) id = int(e, -1);
      out.push({ block: it.block, stage, id });
    }
    return out;
  }
  function doorsOf(n) {
    const count = int(getKey(stageBlock(n) || [], 'EventCount'));
    const byId = new Map();
    for (const ev of eventBlocks()) if (ev.stage === n && ev.id >= 0 && ev.id < count) byId.set(ev.id, ev);
    return [...byId.values()].sort((a, b) => a.id - b.id);
  }

  function readDocs() {
    work.stages = parseBlocks(text(StagesFile) || '', '[Stage]', '[/Stage]');
    work.events = parseBlocks(text(EventsFile) || '', '[Event]', '[/Event]');
  }
  function writeDocs() {
    work.files.set(StagesFile, textToBytes(writeBlocks(work.stages)));
    work.files.set(EventsFile, textToBytes(writeBlocks(work.events)));
  }

  // The hero's standing body box (motion 0 of the character sheet), for the start marker.
  function heroBox() {
    const t = text('chara/chara.dat') || '';
    const m = /MotionID=0\r\n([\s\S]*?)\[\/Motion\]/.exec(t);
    const get = (k, d) => { const r = m && new RegExp('(^|\\n)' + k + '=(-?\\d+)').exec(m[1]); return r ? parseInt(r[2], 10) : d; };
    return { x1: get('x1', -18), y1: get('y1', -30), x2: get('x2', 18), y2: get('y2', 30) };
  }

  // ---------------------------------------------------------------- undo, redo, autosave
  // Every change is a pair of snapshots of the files it touched.
  function snapshot(paths) {
    const s = {};
    for (const p of paths) s[p] = work.files.has(p) ? work.files.get(p) : null;
    return s;
  }
  function restore(s) {
    for (const [p, b] of Object.entries(s)) if (b === null) work.files.delete(p); else work.files.set(p, b);
    readDocs();
  }
  function touchedPaths(extra = []) {
    const paths = new Set([StagesFile, EventsFile, ...extra]);
    const m = mapPathOf(stageBlock(work.current));
    if (m) paths.add(m);
    return [...paths];
  }
  let pending = null;  // a stroke in progress: its snapshot before
  function begin(extra) { if (!pending) pending = { paths: touchedPaths(extra), before: snapshot(touchedPaths(extra)), stage: work.current }; }
  function commit() {
    if (!pending) return;
    const after = snapshot(pending.paths);
    const changed = pending.paths.some((p) => !sameBytes(after[p], pending.before[p]) && after[p] !== pending.before[p]);
    if (changed) {
      undoStack.push({ before: pending.before, after, stage: pending.stage, stageAfter: work.current });
      if (undoStack.length > 500) undoStack.shift();
      redoStack = [];
    }
    pending = null;
    if (changed) changed_();
  }
  function cancel() {
    if (!pending) return;
    restore(pending.before);
    pending = null;
    redraw();
  }
  function change(fn, extra) { begin(extra); fn(); writeDocs(); commit(); }
  // One change moved from one stack to the other, its files set as they were on that side.
  function step(from, to, side, stage) {
    const e = from.pop();
    if (!e) return false;
    restore(e[side]);
    to.push(e);
    work.current = e[stage];
    changed_();
    return true;
  }
  function undo() { commit(); return step(undoStack, redoStack, 'before', 'stage'); }
  function redo() { return step(redoStack, undoStack, 'after', 'stageAfter'); }

  // The files that differ from the shipped data: the pack, the autosave and the test play's data.
  function changedFiles() {
    const out = new Map();
    for (const [p, b] of work.files) if (!sameBytes(b, work.shipped.get(p))) out.set(p, b);
    return out;
  }
  function autosave() {
    const files = {};
    for (const [p, b] of changedFiles()) files[p] = bytesToText(b);
    const record = { version: 1, files, current: work.current, view: { x: view.x, y: view.y, zoom: view.zoom },
                     source: work.source, name: $('pack-name').value, author: $('pack-author').value };
    try {
      localStorage.setItem(WorkKey, JSON.stringify(record));
      keptNote(Object.keys(files).length);
    } catch (e) {
      say('Not saved in this browser: ' + e.message + '. Export a pack to keep the work.');
    }
  }
  function keptNote(count) {
    $('kept').textContent = 'Your work is saved after every change in this browser\'s local storage for ' + location.origin +
      ' (' + count + ' file' + (count === 1 ? '' : 's') + ' differ from the shipped data). Export a pack to keep it elsewhere.';
  }
  function loadAutosave() {
    let record = null;
    try { record = JSON.parse(localStorage.getItem(WorkKey) || 'null'); } catch (e) { record = null; }
    if (!record || record.version !== 1) return false;
    for (const [p, t] of Object.entries(record.files || {})) work.files.set(p, textToBytes(t));
    work.current = record.current;
    work.source = record.source || work.source;
    if (record.view) Object.assign(view, record.view);
    if (record.name !== undefined) $('pack-name').value = record.name;
    if (record.author !== undefined) $('pack-author').value = record.author;
    return true;
  }

  function changed_() {
    writeDocs();
    autosave();
    refreshAll();
    scheduleCheck();
  }

  // ---------------------------------------------------------------- opening data
  async function loadShipped() {
    const list = await (await fetch('data/files.txt')).text();
    const names = list.split('\n').filter((l) => l.startsWith('data/'));
    await Promise.all(names.map(async (name) => {
      const reply = await fetch(name);
      if (!reply.ok) throw new Error(name + ': ' + reply.status);
      work.shipped.set(name.slice(5), new Uint8Array(await reply.arrayBuffer()));
    }));
  }
  function startFrom(overlay, source) {
    commit();
    work.files = new Map(work.shipped);
    for (const [p, b] of overlay) work.files.set(p, b);
    work.source = source;
    readDocs();
    undoStack = []; redoStack = [];
    images.clear();
    const numbers = stageNumbers();
    if (!numbers.includes(work.current)) work.current = numbers.includes(1) ? 1 : (numbers[0] ?? 1);
  }
  // A pack or a folder: its files under a data/ folder, or at its top; `pack.txt` is not data.
  function overlayOf(entries) {
    const out = new Map();
    const names = [...entries.keys()];
    const known = ['chara/', 'stage/', 'media/', 'sound/'];
    let prefix = '';
    // the folders above the first chara/, stage/, media/ or sound/ (a whole folder's name) are the prefix
    for (const n of names) {
      const parts = n.split('/');
      const i = parts.findIndex((part, k) => k < parts.length - 1 && known.includes(part + '/'));
      if (i >= 0) { prefix = parts.slice(0, i).map((x) => x + '/').join(''); break; }
    }
    for (const [n, b] of entries) {
      if (!n.startsWith(prefix)) continue;
      const p = n.slice(prefix.length);
      if (!p || p.endsWith('/') || p.split('/').includes('..') || !known.some((k) => p.startsWith(k))) continue;
      out.set(p, b);
    }
    return out;
  }
  // The bounds the programs hold a pack to: entries, sizes and names, all checked before anything
  // of it is used; a pack that breaks one is refused whole, with the reason.
  const PackLimits = { entries: 256, inflated: 64 << 20, zip: 128 << 20 };
  function packRefusal(infos, size) {
    if (size > PackLimits.zip) return 'it is larger than 128 MiB';
    if (infos.length > PackLimits.entries) return 'it holds more than ' + PackLimits.entries + ' files';
    let total = 0;
    const seen = new Set();
    for (const f of infos) {
      const n = f.name;
      if (!/^[\x21-\x7e][\x20-\x7e]*$/.test(n) || n.includes('\\') || n.includes(':')) return 'the name \'' + n.replace(/[^\x20-\x7e]/g, '?') + '\' is not a plain relative name';
      if (n.startsWith('/') || n.split('/').some((part, i, all) => part === '..' || part === '.' || (part === '' && i < all.length - 1)))
        return 'the name \'' + n + '\' leaves the pack\'s folder';
      if (seen.has(n.toLowerCase())) return 'the name \'' + n + '\' is there twice';
      seen.add(n.toLowerCase());
      total += f.originalSize;
      if (total > PackLimits.inflated) return 'its files add up to more than 64 MiB';
    }
    return null;
  }
  function openPack(bytes, name) {
    let entries;
    try {
      const infos = [];
      fflate.unzipSync(bytes, { filter: (f) => { infos.push(f); return false; } });
      const why = packRefusal(infos, bytes.length);
      if (why) throw new Error(why);
      const all = fflate.unzipSync(bytes, { filter: (f) => !f.name.endsWith('/') });
      for (const f of infos) if (!f.name.endsWith('/') && all[f.name].length !== f.originalSize) throw new Error(f.name + ' is not the size it claims');
      entries = new Map(Object.entries(all));
    } catch (e) {
      say('Cannot open ' + name + ': ' + e.message);
      return false;
    }
    const info = entries.get('pack.txt');
    if (info) {
      const t = fromGameText(info);
      const n = /^Name=(.*)$/m.exec(t), a = /^Author=(.*)$/m.exec(t);
      if (n) $('pack-name').value = n[1].trim();
      if (a) $('pack-author').value = a[1].trim();
    }
    startFrom(overlayOf(entries), 'the pack ' + name);
    changed_();
    say('Opened ' + name);
    return true;
  }
  async function openFolder(files) {
    const entries = new Map();
    for (const f of files) entries.set(f.path, new Uint8Array(await f.file.arrayBuffer()));
    startFrom(overlayOf(entries), 'a folder');
    changed_();
    say('Opened a folder of ' + entries.size + ' files');
  }

  // ---------------------------------------------------------------- pictures
  async function picture(path, keyMagenta) {
    const bytes = path && work.files.get(path);
    if (!bytes) return null;
    const key = path + (keyMagenta ? '#key' : '');
    const kept = images.get(key);
    if (kept && kept.bytes === bytes) return kept.bitmap;
    let bitmap = null;
    try {
      bitmap = await createImageBitmap(new Blob([bytes]));
      if (keyMagenta) {
        const c = document.createElement('canvas');
        c.width = bitmap.width; c.height = bitmap.height;
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        const d = g.getImageData(0, 0, c.width, c.height);
        for (let i = 0; i < d.data.length; i += 4)
          if (d.data[i] === Magenta[0] && d.data[i + 1] === Magenta[1] && d.data[i + 2] === Magenta[2]) d.data[i + 3] = 0;
        g.putImageData(d, 0, 0);
        bitmap = c;
      }
    } catch (e) {
      bitmap = null;
    }
    images.set(key, { bytes, bitmap });
    return bitmap;
  }
  const pics = { tiles: null, background: null, marker: null, hero: null };
  async function loadStagePictures() {
    const b = stageBlock(work.current) || [];
    const asked = work.current;
    const [tiles, background, marker, hero] = await Promise.all([
      picture(dataPath(getKey(b, 'TileImageFile') || ''), false),
      picture(dataPath(getKey(b, 'BackgroundImage') || ''), false),
      picture(dataPath(getKey(b, 'MarkerImage') || ''), true),
      picture('media/hero_stand.png', true)]);
    if (asked !== work.current) return;
    Object.assign(pics, { tiles, background, marker, hero });
    redraw();
    drawPalette();
  }

  // ---------------------------------------------------------------- the view
  const view = { x: 0, y: 0, zoom: 1 };
  let cursorCell = null;     // the cell under the pointer, or the last one touched
  let preview = null;        // { cells: [[c, r]], code } of a line or box being drawn
  let selected = null;       // { kind: 'start' | 'guard' | 'warden' | 'door', index }
  let highlight = null;      // { col, row } or { row } shown from a finding
  let tool = 'paint', placeKind = 'start', code = '1';

  function mapSize() {
    const rows = mapRows(stageBlock(work.current));
    return { cols: MapColumns, rows: rows.length, data: rows };
  }
  function clampView() {
    const { rows } = mapSize();
    const w = canvas.clientWidth / view.zoom, h = canvas.clientHeight / view.zoom;
    view.x = Math.max(-Tile * 2, Math.min(view.x, MapColumns * Tile - w + Tile * 2));
    view.y = Math.max(-Tile * 2, Math.min(view.y, Math.max(rows * Tile - h + Tile * 2, -Tile * 2)));
  }
  function toMap(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return { x: (clientX - box.left) / view.zoom + view.x, y: (clientY - box.top) / view.zoom + view.y };
  }
  function cellAt(p) { return { col: Math.floor(p.x / Tile), row: Math.floor(p.y / Tile) }; }

  // Markers of the open stage, in map pixels: their boxes for drawing and picking.
  function markers() {
    const b = stageBlock(work.current);
    if (!b) return [];
    const out = [];
    const hb = heroBox();
    const sx = int(getKey(b, 'StartX')), sy = int(getKey(b, 'StartY'));
    out.push({ kind: 'start', index: 0, x: sx + hb.x1, y: sy + hb.y1, w: hb.x2 - hb.x1, h: hb.y2 - hb.y1, label: 'Start' });
    const guards = enemyPlaces(b);
    for (const g of guards) out.push({ kind: 'guard', index: g.slot, x: g.x - GuardSize[0] / 2, y: g.y - GuardSize[1] / 2,
                                       w: GuardSize[0], h: GuardSize[1], label: 'Guard ' + (g.slot + 1) });
    const w = wardenPlace(b);
    if (w) out.push({ kind: 'warden', index: 0, x: w[0] - WardenSize[0] / 2, y: w[1] - WardenSize[1] / 2, w: WardenSize[0], h: WardenSize[1], label: 'Warden' });
    for (const d of doorsOf(work.current)) {
      const px = int(getKey(d.block, 'PosX')) * Tile, py = int(getKey(d.block, 'PosY')) * Tile;
      const target = (getKey(d.block, 'ChangeStage') || '').split(',').map((v) => int(v));
      out.push({ kind: 'door', index: d.id, x: px, y: py, w: Tile * 2, h: Tile * 2, label: 'Door ' + d.id + ' → ' + (target[2] ?? '?') });
    }
    return out;
  }
  function activeCount(b) { return Math.max(0, Math.min(31, int(getKey(b, 'ActiveCount')))); }
  // The guards the stage shows: slots 0 .. EnemyCount-1 but the warden's, among the active ones.
  function enemyPlaces(b) {
    const lines = allEnemyLines(b).map((v) => v.split(',').filter((x) => x !== '').map((x) => int(x)));
    const boss = int(getKey(b, 'BossIndex'), -1);
    const out = [];
    lines.forEach((p, slot) => { if (slot !== boss && slot < activeCount(b)) out.push({ slot, x: p[0], y: p[1] }); });
    return out;
  }
  function wardenPlace(b) {
    const boss = int(getKey(b, 'BossIndex'), -1);
    if (boss < 0 || boss > 30 || boss >= activeCount(b)) return null;
    const p = (getKey(b, 'Boss') || '').split(',').filter((x) => x !== '').map((x) => int(x));
    return p.length >= 2 ? p : [300, 880];
  }

  let drawQueued = false;
  function redraw() {
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(() => { drawQueued = false; draw(); });
  }
  function draw() {
    const ratio = window.devicePixelRatio || 1;
    const cw = Math.max(1, Math.round(canvas.clientWidth * ratio)), ch = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== cw || canvas.height !== ch) { canvas.width = cw; canvas.height = ch; }
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#0d0e11';
    ctx.fillRect(0, 0, cw, ch);
    const z = view.zoom * ratio;
    ctx.setTransform(z, 0, 0, z, -view.x * z, -view.y * z);
    ctx.imageSmoothingEnabled = false;
    const { rows, data } = mapSize();
    const mapW = MapColumns * Tile, mapH = rows * Tile;
    // The background stands still behind the tiles in play: here it is repeated screen by screen.
    ctx.save();
    ctx.beginPath(); ctx.rect(0, 0, mapW, mapH); ctx.clip();
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, mapW, mapH);
    if (pics.background) {
      const bw = pics.background.width || 640, bh = pics.background.height || 480;
      for (let y = Math.floor(Math.max(0, view.y) / bh) * bh; y < Math.min(mapH, view.y + ch / z); y += bh)
        for (let x = Math.floor(Math.max(0, view.x) / bw) * bw; x < Math.min(mapW, view.x + cw / z); x += bw)
          ctx.drawImage(pics.background, x, y);
    }
    ctx.restore();
    const c0 = Math.max(0, Math.floor(view.x / Tile)), c1 = Math.min(MapColumns - 1, Math.floor((view.x + cw / z) / Tile));
    const r0 = Math.max(0, Math.floor(view.y / Tile)), r1 = Math.min(rows - 1, Math.floor((view.y + ch / z) / Tile));
    const previewSet = preview ? new Set(preview.cells.map(([c, r]) => c + ',' + r)) : null;
    for (let r = r0; r <= r1; ++r) {
      const row = data[r] || '';
      for (let c = c0; c <= c1; ++c) {
        let t = row[c] || '';
        if (previewSet && previewSet.has(c + ',' + r)) t = preview.code;
        drawTile(t, c * Tile, r * Tile);
      }
    }
    // the grid, faint, once the tiles are large enough to tell apart
    if (view.zoom >= 0.75) {
      ctx.strokeStyle = 'rgba(255,255,255,0.07)';
      ctx.lineWidth = 1 / z;
      ctx.beginPath();
      for (let c = c0; c <= c1 + 1; ++c) { ctx.moveTo(c * Tile, r0 * Tile); ctx.lineTo(c * Tile, (r1 + 1) * Tile); }
      for (let r = r0; r <= r1 + 1; ++r) { ctx.moveTo(c0 * Tile, r * Tile); ctx.lineTo((c1 + 1) * Tile, r * Tile); }
      ctx.stroke();
    }
    ctx.strokeStyle = 'rgba(224,163,46,0.6)';
    ctx.lineWidth = 2 / z;
    ctx.strokeRect(0, 0, mapW, mapH);
    for (const m of markers()) drawMarker(m);
    if (highlight) {
      ctx.strokeStyle = '#ff7a70';
      ctx.lineWidth = 3 / z;
      if (highlight.col !== undefined) ctx.strokeRect(highlight.col * Tile, highlight.row * Tile, Tile, Tile);
      else ctx.strokeRect(0, highlight.row * Tile, mapW, Tile);
    }
    if (cursorCell && cursorCell.row >= 0 && cursorCell.col >= 0) {
      ctx.strokeStyle = 'rgba(255,255,255,0.8)';
      ctx.lineWidth = 1.5 / z;
      ctx.strokeRect(cursorCell.col * Tile, cursorCell.row * Tile, Tile, Tile);
    }
  }
  function drawTile(t, x, y) {
    const n = t >= '1' && t <= '3' ? t.charCodeAt(0) - 48 : 0;
    if (n === 0) return;
    if (pics.tiles) ctx.drawImage(pics.tiles, (n % 5) * Tile, Math.floor(n / 5) * Tile, Tile, Tile, x, y, Tile, Tile);
    else { ctx.fillStyle = ['#000', '#7a6a55', '#d2502a', '#9fd8ef'][n]; ctx.fillRect(x, y, Tile, Tile); }
  }
  const MarkerColours = { start: '#6fcf6f', guard: '#f2c14e', warden: '#ff7a70', door: '#7ab8ff' };
  function drawMarker(m) {
    const z = view.zoom * (window.devicePixelRatio || 1);
    const colour = MarkerColours[m.kind];
    if (m.kind === 'door' && pics.marker) ctx.drawImage(pics.marker, m.x, m.y);
    if (m.kind === 'start' && pics.hero) {
      const hb = heroBox();
      ctx.drawImage(pics.hero, 0, 0, 48, 64, m.x - hb.x1 - 24, m.y - hb.y1 - 34, 48, 64);
    }
    ctx.fillStyle = colour + '33';
    if (m.kind !== 'door' && m.kind !== 'start') ctx.fillRect(m.x, m.y, m.w, m.h);
    const isSel = selected && selected.kind === m.kind && selected.index === m.index;
    ctx.strokeStyle = colour;
    ctx.lineWidth = (isSel ? 3 : 1.5) / z;
    ctx.setLineDash(isSel ? [] : [4 / z, 3 / z]);
    ctx.strokeRect(m.x, m.y, m.w, m.h);
    ctx.setLineDash([]);
    const size = Math.max(10, 12 / view.zoom);
    ctx.font = '600 ' + (12 / view.zoom) + 'px system-ui, sans-serif';
    const w = ctx.measureText(m.label).width + 8 / view.zoom;
    ctx.fillStyle = colour;
    ctx.fillRect(m.x, m.y - size * 1.3, w, size * 1.3);
    ctx.fillStyle = '#1b1d22';
    ctx.fillText(m.label, m.x + 4 / view.zoom, m.y - size * 0.35);
  }
  function drawPalette() {
    const box = $('palette');
    box.textContent = '';
    for (const t of ['0', '1', '2', '3']) {
      const b = document.createElement('button');
      b.type = 'button';
      b.dataset.code = t;
      b.title = TileNames[t] + ' (' + t + ')';
      b.className = t === code ? 'on' : '';
      const c = document.createElement('canvas');
      c.width = c.height = Tile;
      const g = c.getContext('2d');
      const n = +t;
      if (n && pics.tiles) g.drawImage(pics.tiles, (n % 5) * Tile, Math.floor(n / 5) * Tile, Tile, Tile, 0, 0, Tile, Tile);
      const label = document.createElement('span');
      label.textContent = t + ' ' + TileNames[t];
      b.append(c, label);
      onPress(b, () => { code = t; setTool(tool === 'place' || tool === 'hand' ? 'paint' : tool); drawPalette(); });
      box.append(b);
    }
  }

  // ---------------------------------------------------------------- editing
  function paintCells(cells, t) {
    const b = stageBlock(work.current);
    const rows = mapRows(b);
    let any = false;
    for (const [c, r] of cells) {
      if (r < 0 || r >= rows.length || c < 0 || c >= MapColumns) continue;
      let row = rows[r];
      if (row.length <= c) row = row + '1'.repeat(c + 1 - row.length);
      if (row[c] === t) continue;
      rows[r] = row.slice(0, c) + t + row.slice(c + 1);
      any = true;
    }
    if (any) setMapRows(b, rows);
    return any;
  }
  function lineCells(a, b) {
    const out = [];
    let x = a.col, y = a.row;
    const dx = Math.abs(b.col - x), dy = -Math.abs(b.row - y), sx = x < b.col ? 1 : -1, sy = y < b.row ? 1 : -1;
    let err = dx + dy;
    for (;;) {
      out.push([x, y]);
      if (x === b.col && y === b.row) break;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x += sx; }
      if (e2 <= dx) { err += dx; y += sy; }
    }
    return out;
  }
  function boxCells(a, b) {
    const out = [];
    for (let r = Math.min(a.row, b.row); r <= Math.max(a.row, b.row); ++r)
      for (let c = Math.min(a.col, b.col); c <= Math.max(a.col, b.col); ++c) out.push([c, r]);
    return out;
  }

  // Where a marker stands when its feet are on the bottom of cell (col, row), or at point p.
  function placeAt(kind, index, p) {
    const b = stageBlock(work.current);
    const x = Math.round(p.x), foot = Math.round(p.y);
    if (kind === 'start') {
      const hb = heroBox();
      setKey(b, 'StartX', String(x)); setKey(b, 'StartY', String(foot - hb.y2));
    } else if (kind === 'guard') {
      const places = allEnemyLines(b);
      places[index] = x + ',' + (foot - GuardSize[1] / 2);
      setAll(b, 'Enemy', places, 'EnemyCount');
    } else if (kind === 'warden') {
      setKey(b, 'Boss', x + ',' + (foot - WardenSize[1] / 2));
    } else if (kind === 'door') {
      const d = doorsOf(work.current).find((e) => e.id === index);
      if (d) { setKey(d.block, 'PosX', String(Math.floor(p.x / Tile))); setKey(d.block, 'PosY', String(Math.floor(p.y / Tile))); }
    }
  }
  // Every guard slot's Enemy= value (slots without a line get the game's default place).
  function allEnemyLines(b) {
    const count = Math.max(0, Math.min(31, int(getKey(b, 'EnemyCount'))));
    const lines = getAll(b, 'Enemy');
    const out = [];
    for (let i = 0; i < count; ++i) out.push(lines[i] && lines[i].split(',').filter((v) => v).length >= 2 ? lines[i] : (380 + 330 * i) + ',120');
    return out;
  }
  // Guards are slots 0 .. n-1, the warden the slot after them; every one of them is active.
  function addGuard(p) {
    const b = stageBlock(work.current);
    const n = Math.max(0, int(getKey(b, 'EnemyCount')));
    if (n >= 30) { say('A stage has at most 30 guards'); return; }
    const hadWarden = wardenPlace(b) !== null;
    const lines = allEnemyLines(b);
    setKey(b, 'EnemyCount', String(n + 1));
    lines.push('0,0');
    setAll(b, 'Enemy', lines, 'EnemyCount');
    if (hadWarden) setKey(b, 'BossIndex', String(n + 1));
    setKey(b, 'ActiveCount', String(n + 1 + (hadWarden ? 1 : 0)));
    placeAt('guard', n, p);
    selected = { kind: 'guard', index: n };
  }
  function removeGuard(i) {
    const b = stageBlock(work.current);
    const n = Math.max(0, int(getKey(b, 'EnemyCount')));
    const hadWarden = wardenPlace(b) !== null;
    const lines = allEnemyLines(b);
    lines.splice(i, 1);
    setKey(b, 'EnemyCount', String(n - 1));
    setAll(b, 'Enemy', lines, 'EnemyCount');
    if (hadWarden) setKey(b, 'BossIndex', String(n - 1));
    setKey(b, 'ActiveCount', String(n - 1 + (hadWarden ? 1 : 0)));
  }
  function setWarden(p) {
    const b = stageBlock(work.current);
    const n = Math.max(0, int(getKey(b, 'EnemyCount')));
    if (wardenPlace(b) === null) { setKey(b, 'BossIndex', String(n)); setKey(b, 'ActiveCount', String(n + 1)); }
    placeAt('warden', 0, p);
    selected = { kind: 'warden', index: 0 };
  }
  function removeWarden() {
    const b = stageBlock(work.current);
    const n = Math.max(0, int(getKey(b, 'EnemyCount')));
    // no BossIndex and no Boss line, and the guards alone active: the stage has no warden
    setKey(b, 'BossIndex', null);
    setKey(b, 'ActiveCount', String(n));
    setKey(b, 'Boss', null);
  }
  // A new door: the next event slot of the stage, leading to where stage 1 starts.
  function addDoor(cell) {
    const b = stageBlock(work.current);
    const n = Math.max(0, int(getKey(b, 'EventCount')));
    if (n >= 10) { say('A stage has at most 10 doors'); return; }
    const block = ['[Event]', 'StageID=' + work.current, 'EventID=' + n, 'PosX=' + cell.col, 'PosY=' + cell.row,
                   'EventType_Move=1', 'ChangeStage=' + homeSpot(), '[/Event]'];
    for (const ev of eventBlocks()) if (ev.stage === work.current && ev.id === n) {
      const i = work.events.findIndex((it) => it.block === ev.block);
      work.events.splice(i, 1);
    }
    work.events.push({ block });
    setKey(b, 'EventCount', String(n + 1));
    if (!getKey(b, 'MarkerImage')) setKey(b, 'MarkerImage', 'media\\tes.bmp');
    selected = { kind: 'door', index: n };
  }
  // The last door's slot is freed; a door before it takes the last one's place.
  function removeDoor(id) {
    const b = stageBlock(work.current);
    const doors = doorsOf(work.current);
    const last = doors[doors.length - 1];
    const gone = doors.find((d) => d.id === id);
    if (!gone || !last) return;
    if (gone !== last) for (const k of ['PosX', 'PosY', 'EventType_Move', 'ChangeStage']) setKey(gone.block, k, getKey(last.block, k));
    const i = work.events.findIndex((it) => it.block === last.block);
    work.events.splice(i, 1);
    setKey(b, 'EventCount', String(doors.length - 1));
  }

  // Where a new door leads: the tile of stage 1's start (its body's top-left corner).
  function homeSpot() {
    const b = stageBlock(1);
    if (!b) return '1,5,1';
    const hb = heroBox();
    const col = Math.floor((int(getKey(b, 'StartX')) + hb.x1) / Tile), row = Math.floor((int(getKey(b, 'StartY')) + hb.y1) / Tile);
    return Math.max(0, col) + ',' + Math.max(0, row) + ',1';
  }
  function addStage() {
    const used = new Set(stageNumbers());
    let n = -1;
    for (let i = 1; i < StageSlots; ++i) if (!used.has(i)) { n = i; break; }
    if (n < 0 && !used.has(0)) n = 0;
    if (n < 0) { say('Ten stages is the most there can be'); return; }
    const nn = String(n).padStart(2, '0');
    const mapFile = 'stage\\stage' + nn + '.dat';
    const rows = 15;
    const map = [];
    for (let r = 0; r < rows; ++r) {
      if (r === 0 || r >= rows - 2) map.push('1'.repeat(MapColumns));
      else map.push('1' + '0'.repeat(MapColumns - 2) + '1');
    }
    change(() => {
      work.files.set(dataPath(mapFile), textToBytes(joinLines(map)));
      work.stages.push({ block: ['[Stage]', 'StageNumber=' + n, 'TileImageFile=media\\stage03.png', 'PassFile=stage\\stage01pass.dat',
        'MapFile=' + mapFile, 'MapRows=' + rows, 'BackgroundImage=media\\bg_image03.jpg', 'BgmNumber=1',
        'StartX=80', 'StartY=' + ((rows - 2) * Tile - 31), 'EnemyCount=0', 'ActiveCount=0', 'EventCount=1',
        'MarkerImage=media\\tes.bmp', '[/Stage]'] });
      work.events.push({ block: ['[Event]', 'StageID=' + n, 'EventID=0', 'PosX=60', 'PosY=' + (rows - 4), 'EventType_Move=1',
        'ChangeStage=' + homeSpot(), '[/Event]'] });
      work.current = n;
    }, [dataPath(mapFile)]);
    view.x = -Tile; view.y = -Tile;
    say('Stage ' + n + ' added: its map is ' + mapFile);
  }

  // ---------------------------------------------------------------- pointer and touch
  const pointers = new Map();  // id -> { x, y }
  let gesture = null;          // what the pointers are doing
  let longPress = 0;

  function setTool(t) {
    tool = t;
    document.querySelectorAll('#tools button').forEach((b) => b.classList.toggle('on', b.dataset.tool === t));
    document.body.classList.toggle('placing', t === 'place');
    canvas.classList.toggle('hand', t === 'hand');
  }
  function markerAt(p) {
    const list = markers();
    for (let i = list.length - 1; i >= 0; --i) {
      const m = list[i];
      const pad = 6 / view.zoom;
      if (p.x >= m.x - pad && p.x <= m.x + m.w + pad && p.y >= m.y - pad && p.y <= m.y + m.h + pad) return m;
    }
    return null;
  }
  function pinchState() {
    const [a, b] = [...pointers.values()];
    return { cx: (a.x + b.x) / 2, cy: (a.y + b.y) / 2, d: Math.hypot(a.x - b.x, a.y - b.y) || 1 };
  }
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus({ preventScroll: true });
    $('menu').hidden = true;
    canvas.setPointerCapture(e.pointerId);
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    clearTimeout(longPress);
    if (pointers.size === 2) {
      // a second finger: whatever the first began is taken back, and the two scroll and zoom
      if (gesture && gesture.kind !== 'pan') { cancel(); preview = null; }
      gesture = { kind: 'pinch', start: pinchState(), view: { ...view } };
      return;
    }
    if (pointers.size > 2) return;
    const p = toMap(e.clientX, e.clientY);
    const cell = cellAt(p);
    cursorCell = cell;
    highlight = null;
    const panButton = e.button === 1 || e.button === 2 || spaceHeld || tool === 'hand';
    if (panButton) {
      gesture = { kind: 'pan', x: e.clientX, y: e.clientY, view: { ...view } };
      return;
    }
    if (e.pointerType === 'touch') {
      longPress = setTimeout(() => {
        if (!gesture || gesture.moved) return;
        cancel(); preview = null; gesture = null;
        testPlay(cell.col, cell.row);
      }, LongPressMs);
    }
    const hit = markerAt(p);
    if (hit) {
      selected = { kind: hit.kind, index: hit.index };
      begin();
      gesture = { kind: 'drag', marker: hit, from: p, x: e.clientX, y: e.clientY, grab: { x: p.x - (hit.x + hit.w / 2), y: p.y - (hit.y + hit.h) } };
      refreshSelected();
      redraw();
      return;
    }
    if (tool === 'place') {
      gesture = { kind: 'tap', x: e.clientX, y: e.clientY };
      begin();
      const foot = { x: p.x, y: (cell.row + 1) * Tile };
      if (placeKind === 'start') { placeAt('start', 0, foot); selected = { kind: 'start', index: 0 }; }
      else if (placeKind === 'guard') addGuard(foot);
      else if (placeKind === 'warden') setWarden(foot);
      else addDoor(cell);
      writeDocs();
      refreshSelected();
      redraw();
      return;
    }
    selected = null;
    refreshSelected();
    begin();
    gesture = { kind: tool, start: cell, last: cell, x: e.clientX, y: e.clientY };
    if (tool === 'paint') paintCells([[cell.col, cell.row]], code);
    else preview = { cells: [[cell.col, cell.row]], code };
    redraw();
  });
  canvas.addEventListener('pointermove', (e) => {
    const p = toMap(e.clientX, e.clientY);
    const cell = cellAt(p);
    showCursor(cell);
    if (!pointers.has(e.pointerId)) { if (!cursorCell || cursorCell.col !== cell.col || cursorCell.row !== cell.row) { cursorCell = cell; redraw(); } return; }
    pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (!gesture) return;
    if (Math.hypot(e.clientX - (gesture.x ?? e.clientX), e.clientY - (gesture.y ?? e.clientY)) > 8) gesture.moved = true;
    if (gesture.kind === 'pinch' && pointers.size >= 2) {
      const now = pinchState();
      const box = canvas.getBoundingClientRect();
      const zoom = Math.max(0.125, Math.min(4, gesture.view.zoom * now.d / gesture.start.d));
      const mx = (gesture.start.cx - box.left) / gesture.view.zoom + gesture.view.x;
      const my = (gesture.start.cy - box.top) / gesture.view.zoom + gesture.view.y;
      view.zoom = zoom;
      view.x = mx - (now.cx - box.left) / zoom;
      view.y = my - (now.cy - box.top) / zoom;
      clampView(); redraw();
      return;
    }
    if (gesture.kind === 'pan') {
      view.x = gesture.view.x - (e.clientX - gesture.x) / view.zoom;
      view.y = gesture.view.y - (e.clientY - gesture.y) / view.zoom;
      clampView(); redraw();
      return;
    }
    cursorCell = cell;
    if (gesture.kind === 'drag') {
      const m = gesture.marker;
      if (m.kind === 'door') placeAt('door', m.index, p);
      else placeAt(m.kind, m.index, { x: p.x - gesture.grab.x, y: p.y - gesture.grab.y });
      writeDocs();
    } else if (gesture.kind === 'paint') {
      paintCells(lineCells(gesture.last, cell), code);
      gesture.last = cell;
    } else if (gesture.kind === 'line') {
      preview = { cells: lineCells(gesture.start, cell), code };
    } else if (gesture.kind === 'rect') {
      preview = { cells: boxCells(gesture.start, cell), code };
    }
    redraw();
  });
  function endPointer(e) {
    clearTimeout(longPress);
    pointers.delete(e.pointerId);
    if (!gesture) return;
    if (gesture.kind === 'pinch') {
      if (pointers.size === 0) { gesture = null; autosave(); }
      return;
    }
    if (preview && e.type !== 'pointercancel') paintCells(preview.cells, preview.code);
    preview = null;
    const wasPan = gesture.kind === 'pan';
    gesture = null;
    if (e.type === 'pointercancel') cancel(); else commit();
    if (wasPan) autosave();
    refreshSelected();
    redraw();
  }
  canvas.addEventListener('pointerup', endPointer);
  canvas.addEventListener('pointercancel', endPointer);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('pointerleave', () => { if (!gesture) { cursorCell = cursorCell && { ...cursorCell }; } });
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.ctrlKey || e.metaKey) zoomBy(e.deltaY < 0 ? 1.25 : 0.8, e.clientX, e.clientY);
    else { view.x += (e.shiftKey ? e.deltaY : e.deltaX) / view.zoom; view.y += (e.shiftKey ? 0 : e.deltaY) / view.zoom; clampView(); redraw(); }
  }, { passive: false });
  function zoomBy(f, cx, cy) {
    const box = canvas.getBoundingClientRect();
    if (cx === undefined) { cx = box.left + box.width / 2; cy = box.top + box.height / 2; }
    const mx = (cx - box.left) / view.zoom + view.x, my = (cy - box.top) / view.zoom + view.y;
    view.zoom = Math.max(0.125, Math.min(4, view.zoom * f));
    view.x = mx - (cx - box.left) / view.zoom;
    view.y = my - (cy - box.top) / view.zoom;
    clampView(); redraw(); autosave();
  }
  function showCursor(cell) {
    const rows = mapSize().data;
    const t = rows[cell.row] ? rows[cell.row][cell.col] : undefined;
    $('cursor-info').textContent = 'stage ' + work.current + ' · column ' + cell.col + ', row ' + cell.row +
      (t !== undefined ? ' · ' + (TileNames[t] || 'tile ' + t) : '') + ' · ' + Math.round(view.zoom * 100) + ' %';
  }

  let spaceHeld = false;
  window.addEventListener('keydown', (e) => {
    if (!$('game').hidden) return;
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
    const k = e.key.toLowerCase();
    if ((e.ctrlKey || e.metaKey) && k === 'z') { e.preventDefault(); if (e.shiftKey) redo(); else undo(); return; }
    if ((e.ctrlKey || e.metaKey) && k === 'y') { e.preventDefault(); redo(); return; }
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (k === ' ') { spaceHeld = true; e.preventDefault(); return; }
    const tools = { b: 'paint', l: 'line', r: 'rect', m: 'place', h: 'hand' };
    if (tools[k]) setTool(tools[k]);
    else if (k >= '0' && k <= '3') { code = k; drawPalette(); }
    else if (k === 'p' || k === 't') { const c = cursorCell || { col: 0, row: 0 }; testPlay(c.col, c.row); }
    else if (k === '+' || k === '=') zoomBy(1.25);
    else if (k === '-') zoomBy(0.8);
    else if ((k === 'delete' || k === 'backspace') && selected) removeSelected();
    else if (k === 'escape') { selected = null; refreshSelected(); redraw(); }
  });
  window.addEventListener('keyup', (e) => { if (e.key === ' ') spaceHeld = false; });

  function removeSelected() {
    if (!selected) return;
    const s = selected;
    change(() => {
      if (s.kind === 'guard') removeGuard(s.index);
      else if (s.kind === 'warden') removeWarden();
      else if (s.kind === 'door') removeDoor(s.index);
    });
    selected = null;
    refreshSelected();
  }

  // ---------------------------------------------------------------- panels
  function refreshStagePick() {
    const pick = $('stage-pick');
    pick.textContent = '';
    for (const n of stageNumbers()) {
      const o = document.createElement('option');
      o.value = n;
      o.textContent = 'Stage ' + n;
      pick.append(o);
    }
    pick.value = work.current;
    $('add-stage').disabled = stageNumbers().length >= StageSlots;
  }
  function refreshFields() {
    const form = $('fields');
    const b = stageBlock(work.current) || [];
    if (form.dataset.stage === String(work.current) && form.contains(document.activeElement)) return;
    form.dataset.stage = work.current;
    form.textContent = '';
    for (const [key, type] of StageFields) {
      const label = document.createElement('label');
      label.dataset.key = key;
      const input = document.createElement('input');
      input.name = key;
      input.type = type;
      input.value = getKey(b, key) ?? '';
      input.addEventListener('change', () => {
        const v = input.value.trim();
        if (!/^[\x20-\x7e]*$/.test(v)) { say('Use plain ASCII in file names and numbers'); input.value = getKey(b, key) ?? ''; return; }
        change(() => setKey(stageBlock(work.current), key, v === '' ? null : v));
      });
      label.append(key, input);
      form.append(label);
    }
  }
  function refreshSelected() {
    const box = $('selected-box');
    if (!selected || !markers().some((m) => m.kind === selected.kind && m.index === selected.index)) {
      box.hidden = true;
      selected = null;
      return;
    }
    box.hidden = false;
    const names = { start: 'The start', guard: 'Guard ' + (selected.index + 1), warden: 'The warden', door: 'Door ' + selected.index };
    $('selected-title').textContent = names[selected.kind];
    $('delete-selected').hidden = selected.kind === 'start';
    const doorBox = $('door-fields');
    doorBox.hidden = selected.kind !== 'door';
    if (selected.kind === 'door') {
      const d = doorsOf(work.current).find((x) => x.id === selected.index);
      const t = (getKey(d.block, 'ChangeStage') || '').split(',').map((v) => int(v));
      const pick = $('door-stage');
      pick.textContent = '';
      for (const n of stageNumbers()) { const o = document.createElement('option'); o.value = n; o.textContent = 'Stage ' + n; pick.append(o); }
      pick.value = t[2] ?? 1;
      $('door-col').value = t[0] ?? 0;
      $('door-row').value = t[1] ?? 0;
    }
  }
  function setDoorTarget() {
    if (!selected || selected.kind !== 'door') return;
    const id = selected.index;
    change(() => {
      const d = doorsOf(work.current).find((x) => x.id === id);
      if (d) setKey(d.block, 'ChangeStage', [int($('door-col').value), int($('door-row').value), int($('door-stage').value)].join(','));
    });
  }
  for (const id of ['door-stage', 'door-col', 'door-row']) $(id).addEventListener('change', setDoorTarget);

  let shownStage = null;
  function refreshAll() {
    const numbers = stageNumbers();
    if (!numbers.includes(work.current) && numbers.length) work.current = numbers[0];
    refreshStagePick();
    refreshFields();
    refreshSelected();
    $('undo').disabled = undoStack.length === 0;
    $('redo').disabled = redoStack.length === 0;
    if (shownStage !== work.current) { shownStage = work.current; clampView(); }
    loadStagePictures();
    redraw();
  }
  function openStage(n) {
    if (!stageNumbers().includes(n)) return false;
    commit();
    work.current = n;
    selected = null; highlight = null;
    view.x = -Tile; view.y = -Tile;
    refreshAll();
    scheduleCheck();
    autosave();
    return true;
  }

  // ---------------------------------------------------------------- the checker
  let checker = null, checkTimer = 0, checking = null, lastFindings = [], checkMs = 0;
  const written = new Map();  // path in the checker's folder -> bytes written there
  async function startChecker() {
    checker = await TesseraCheck({ locateFile: (f) => f, print: () => {}, printErr: () => {} });
  }
  function scheduleCheck() {
    clearTimeout(checkTimer);
    checkTimer = setTimeout(runCheck, 150);
  }
  function runCheck() {
    if (!checker) { checking = checking || startChecker().then(runCheck); return checking; }
    const FS = checker.FS;
    for (const [p, b] of work.files) {
      if (written.get(p) === b) continue;
      FS.mkdirTree('/edit/' + p.slice(0, p.lastIndexOf('/')));
      FS.writeFile('/edit/' + p, b);
      written.set(p, b);
    }
    for (const p of [...written.keys()]) if (!work.files.has(p)) { FS.unlink('/edit/' + p); written.delete(p); }
    const root = '/edit';
    const size = checker.lengthBytesUTF8(root) + 1, at = checker._malloc(size);
    checker.stringToUTF8(root, at, size);
    const started = performance.now();
    const answer = JSON.parse(checker.UTF8ToString(checker._tessera_check(at)));
    checkMs = performance.now() - started;
    checker._free(at);
    lastFindings = answer.findings.map((f) => ({ file: f.file, line: f.line, severity: f.severity, text: f.text }));
    showFindings(answer);
    checking = null;
    return lastFindings;
  }
  function showFindings(answer) {
    const list = $('findings');
    list.textContent = '';
    $('findings-count').textContent = answer.errors + ' errors, ' + answer.warnings + ' warnings';
    $('findings-count').title = answer.files + ' files checked in ' + Math.round(checkMs) + ' ms';
    if (!answer.findings.length) {
      const li = document.createElement('li');
      li.className = 'clean';
      li.textContent = 'Clean: the game reads every file as it is meant.';
      list.append(li);
    }
    for (const f of answer.findings) {
      const li = document.createElement('li');
      li.className = f.severity;
      const where = document.createElement('span');
      where.className = 'where';
      where.textContent = f.file + (f.line ? ':' + f.line : '') + ' · ' + f.severity;
      li.append(where, f.text);
      li.addEventListener('click', () => showFinding(f));
      list.append(li);
    }
  }
  // A finding's place: a map row (and the column it names), a stage's field, or a door.
  function showFinding(f) {
    for (const n of stageNumbers()) {
      const b = stageBlock(n);
      if (mapPathOf(b) === f.file && f.line > 0) {
        if (n !== work.current) openStage(n);
        const col = /column (\d+)/.exec(f.text);
        highlight = col ? { col: +col[1], row: f.line - 1 } : { row: f.line - 1 };
        centreOn((col ? +col[1] : Math.floor((view.x + canvas.clientWidth / view.zoom / 2) / Tile)) * Tile, (f.line - 1) * Tile);
        return;
      }
    }
    if (f.file === StagesFile && f.line > 0) {
      let line = 0;
      for (const it of work.stages) {
        const lines = it.block || [it.raw];
        if (f.line > line && f.line <= line + lines.length) {
          if (it.block) {
            const n = int(getKey(it.block, 'StageNumber'), -1);
            if (n !== work.current) openStage(n);
            const key = (lines[f.line - line - 1] || '').split('=')[0];
            const m = markers().find((mk) => (key === 'StartX' || key === 'StartY') ? mk.kind === 'start' : key === 'Boss' ? mk.kind === 'warden' : false);
            if (key === 'Enemy') {
              const k = lines.slice(0, f.line - line - 1).filter((l) => l.startsWith('Enemy=')).length;
              const g = markers().find((mk) => mk.kind === 'guard' && mk.index === k);
              if (g) { selected = { kind: 'guard', index: k }; centreOn(g.x, g.y); refreshSelected(); }
            } else if (m) { selected = { kind: m.kind, index: m.index }; centreOn(m.x, m.y); refreshSelected(); }
            $('fields-box').open = true;
            const label = document.querySelector('#fields label[data-key="' + key + '"]');
            document.querySelectorAll('#fields label').forEach((l) => l.classList.toggle('bad', l === label));
            if (label) { label.scrollIntoView({ block: 'nearest' }); label.querySelector('input').focus(); }
          }
          return;
        }
        line += lines.length;
      }
    }
    if (f.file === EventsFile && f.line > 0) {
      let line = 0;
      for (const it of work.events) {
        const lines = it.block || [it.raw];
        if (f.line > line && f.line <= line + lines.length && it.block) {
          const ev = eventBlocks().find((e) => e.block === it.block);
          if (ev && stageNumbers().includes(ev.stage)) {
            if (ev.stage !== work.current) openStage(ev.stage);
            const m = markers().find((mk) => mk.kind === 'door' && mk.index === ev.id);
            if (m) { selected = { kind: 'door', index: ev.id }; centreOn(m.x, m.y); refreshSelected(); }
          }
          return;
        }
        line += lines.length;
      }
    }
    say(f.file + (f.line ? ':' + f.line : '') + ': ' + f.text);
  }
  function centreOn(x, y) {
    view.x = x - canvas.clientWidth / view.zoom / 2;
    view.y = y - canvas.clientHeight / view.zoom / 2;
    clampView(); redraw();
  }

  // ---------------------------------------------------------------- test play
  // The game runs in a frame of the page (index.html?editor) on the edited files; Escape, or the
  // Editor button, comes back to the same stage, view and selection.
  let run = null;  // { args, files } the frame asks for
  window.tesseraEditorRun = () => run;
  function playFiles() {
    const files = {};
    for (const [p, b] of changedFiles()) files['/data/' + p] = b;
    return files;
  }
  function startGame(args, extraFiles = {}) {
    commit();
    run = { id: String(Date.now()), args, files: { ...playFiles(), ...extraFiles } };
    const frame = $('game-frame');
    $('game').hidden = false;
    $('attach-replay').hidden = !!shareOnly;
    frame.onload = () => {
      const w = frame.contentWindow;
      w.addEventListener('keydown', (e) => {
        if (e.key === 'Escape' && !shareOnly) { e.preventDefault(); e.stopImmediatePropagation(); backToEditor(); }
      }, true);
      const c = w.document.getElementById('canvas');
      if (c) c.focus();
    };
    frame.src = 'index.html?editor=' + run.id;
    frame.focus();
  }
  function testPlay(col, row) {
    const b = stageBlock(work.current);
    if (!b) return false;
    const rows = mapRows(b).length;
    col = Math.max(0, Math.min(MapColumns - 1, col | 0));
    row = Math.max(0, Math.min(Math.max(0, rows - 1), row | 0));
    startGame(['--stage', String(work.current), '--at', col + ',' + row]);
    say('Test play of stage ' + work.current + ' from column ' + col + ', row ' + row + ' (Esc returns)');
    return true;
  }
  function backToEditor() {
    const frame = $('game-frame');
    frame.onload = null;
    frame.src = 'about:blank';
    $('game').hidden = true;
    run = null;
    canvas.focus();
    redraw();
  }
  // The game of the run started last (not the one its frame showed before it).
  function frameGame() {
    const w = $('game-frame').contentWindow;
    try {
      return run && w && w.location.search === '?editor=' + run.id && w.tessera && w.tessera.running ? w : null;
    } catch (e) {
      return null;
    }
  }
  // The test play so far as a replay: its text (the game's F9 file).
  function replayText() {
    const w = frameGame();
    if (!w) return null;
    const answer = w.Module.UTF8ToString(w.Module._tessera_save_replay());
    const tab = answer.indexOf('\t');
    if (answer.slice(0, tab) !== 'saved') { say('Replay not saved: ' + answer.slice(tab + 1)); return null; }
    const path = answer.slice(tab + 1);
    const text = new TextDecoder().decode(w.Module.FS.readFile(path));
    w.Module.FS.unlink(path);
    return text;
  }
  onPress($('back'), () => { if (shareOnly) location.href = 'editor.html'; else backToEditor(); });
  $('save-replay').addEventListener('click', () => {
    const t = replayText();
    if (t !== null) download(new TextEncoder().encode(t), 'stage' + work.current + '-test-play.txt', 'text/plain');
  });
  let proofReplay = null;
  $('attach-replay').addEventListener('click', () => {
    const t = replayText();
    if (t === null) return;
    proofReplay = t;
    say('This test play goes with the stage\'s link as its proof');
  });

  // ---------------------------------------------------------------- export and share
  // The Shift-JIS table is the game's own reader run over every code, turned round.
  let unicodeToSjis = null;
  function sjisTable() {
    if (unicodeToSjis) return unicodeToSjis;
    const codes = [];
    for (let b = 0xa1; b <= 0xdf; ++b) codes.push([b]);
    for (let lead = 0x81; lead <= 0xfc; ++lead) {
      if (lead > 0x9f && lead < 0xe0) continue;
      for (let trail = 0x40; trail <= 0xfc; ++trail) if (trail !== 0x7f) codes.push([lead, trail]);
    }
    // one code at a time: a code that does not read must not take its neighbours with it
    const at = checker._malloc(4);
    unicodeToSjis = new Map();
    for (const c of codes) {
      checker.HEAPU8.set([...c, 0], at);
      const u = checker.UTF8ToString(checker._tessera_legacy_to_utf8(at));
      if (u && !u.includes('\uFFFD') && [...u].length === 1 && !unicodeToSjis.has(u)) unicodeToSjis.set(u, c);
    }
    checker._free(at);
    return unicodeToSjis;
  }
  // UTF-8 text as the game reads it: Shift-JIS (CP932) with CR LF; null when a character has no code.
  function toGameText(s) {
    const out = [];
    const table = /^[\x00-\x7f]*$/.test(s) ? null : sjisTable();
    for (const ch of s.replace(/\r?\n/g, '\r\n')) {
      const c = ch.codePointAt(0);
      if (c < 0x80) { out.push(c); continue; }
      const code = table.get(ch);
      if (!code) return null;
      out.push(...code);
    }
    return new Uint8Array(out);
  }
  function packInfo() {
    const shipped = new Set();
    for (const it of parseBlocks(bytesToText(work.shipped.get(StagesFile) || new Uint8Array()), '[Stage]', '[/Stage]'))
      if (it.block) shipped.add(int(getKey(it.block, 'StageNumber'), -1));
    const changed = changedFiles();
    const touched = stageNumbers().filter((n) => {
      const b = stageBlock(n);
      const was = parseBlocks(bytesToText(work.shipped.get(StagesFile) || new Uint8Array()), '[Stage]', '[/Stage]')
        .find((it) => it.block && int(getKey(it.block, 'StageNumber'), -1) === n);
      const map = mapPathOf(b);
      const doorsChanged = changed.has(EventsFile) && JSON.stringify(doorsOf(n).map((d) => d.block)) !==
        JSON.stringify(doorsOfShipped(n));
      return !was || was.block.join('\n') !== b.join('\n') || (map && changed.has(map)) || doorsChanged;
    });
    return { added: touched.filter((n) => !shipped.has(n)), replaced: touched.filter((n) => shipped.has(n)) };
  }
  function doorsOfShipped(n) {
    const keep = work.events;
    work.events = parseBlocks(bytesToText(work.shipped.get(EventsFile) || new Uint8Array()), '[Event]', '[/Event]');
    const keepFiles = work.files;
    work.files = work.shipped;
    const out = doorsOf(n).map((d) => d.block);
    work.files = keepFiles;
    work.events = keep;
    return out;
  }
  // The pack: the changed files where they lie in a data folder, and pack.txt (KEY=VALUE lines:
  // Name, Author, Stages, the ones it adds or replaces, and which of them it adds and replaces).
  function exportPack() {
    commit();
    const entries = {};
    for (const [p, b] of changedFiles()) entries[p] = b;
    const { added, replaced } = packInfo();
    const name = $('pack-name').value.trim() || 'My stages';
    const author = $('pack-author').value.trim();
    const stages = [...added, ...replaced].sort((a, b) => a - b);
    const info = toGameText('Name=' + name + '\nAuthor=' + author + '\nStages=' + stages.join(',') +
      '\nAdded=' + added.join(',') + '\nReplaced=' + replaced.join(',') + '\n');
    if (!info) { say('The pack\'s name or author has a character the game cannot write'); return null; }
    entries['pack.txt'] = info;
    return fflate.zipSync(entries, { level: 9, mtime: new Date('2020-01-01T00:00:00Z') });
  }
  // A text the game wrote (CP932) as the page shows it, through the game's own reader.
  function fromGameText(bytes) {
    if (!checker || bytes.every((b) => b < 0x80)) return bytesToText(bytes);
    const at = checker._malloc(bytes.length + 1);
    checker.HEAPU8.set(bytes, at);
    checker.HEAPU8[at + bytes.length] = 0;
    const t = checker.UTF8ToString(checker._tessera_legacy_to_utf8(at));
    checker._free(at);
    return t;
  }
  function download(bytes, name, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  // A link holds the stage's [Stage] block, its map and its doors (and a replay), compressed; it
  // plays on the shipped pictures, so a stage whose pictures are the pack's own cannot go in one.
  async function shareLink() {
    commit();
    const b = stageBlock(work.current);
    const map = mapPathOf(b);
    for (const key of ['TileImageFile', 'BackgroundImage', 'MarkerImage', 'PassFile']) {
      const f = getKey(b, key);
      if (f && !sameBytes(work.files.get(dataPath(f)), work.shipped.get(dataPath(f)))) {
        say('A link carries the stage only: ' + f + ' is not the shipped one. Export a pack instead.');
        return null;
      }
    }
    const record = { stage: b, map: map ? text(map) : null, doors: doorsOf(work.current).map((d) => d.block) };
    if (proofReplay) record.replay = proofReplay;
    const packed = await squeeze(new TextEncoder().encode(JSON.stringify(record)), new CompressionStream('deflate-raw'));
    return new URL('editor.html#play=' + base64url(packed), location.href).href;
  }
  // The files of a shared stage over the shipped data: its block replaces the stage's, its
  // doors the stage's events.
  function sharedFiles(record) {
    const files = new Map(work.shipped);
    const stages = parseBlocks(bytesToText(files.get(StagesFile)), '[Stage]', '[/Stage]');
    const n = int(getKey(record.stage, 'StageNumber'), -1);
    const i = stages.findIndex((it) => it.block && int(getKey(it.block, 'StageNumber'), -1) === n);
    if (i >= 0) stages[i] = { block: record.stage }; else stages.push({ block: record.stage });
    files.set(StagesFile, textToBytes(writeBlocks(stages)));
    const events = parseBlocks(bytesToText(files.get(EventsFile)), '[Event]', '[/Event]');
    let stage = -1;
    const kept = events.filter((it) => {
      if (!it.block) return true;
      const s = getKey(it.block, 'StageID');
      if (s !== null) stage = int(s, -1);
      return stage !== n;
    });
    for (const d of record.doors) kept.push({ block: d });
    files.set(EventsFile, textToBytes(writeBlocks(kept)));
    const map = mapPathOf(record.stage);
    if (map && record.map !== null) files.set(map, textToBytes(record.map));
    return { files, stage: n };
  }
  let shareOnly = null, showing = null;
  async function openShared(encoded) {
    const bytes = await squeeze(fromBase64url(encoded), new DecompressionStream('deflate-raw'));
    const record = JSON.parse(new TextDecoder().decode(bytes));
    const { files, stage } = sharedFiles(record);
    shareOnly = { stage, replay: record.replay || null };
    work.files = files;
    readDocs();
    work.current = stage;
    const play = () => { showing = 'stage'; startGame(['--stage', String(stage)]); };
    const passes = record.replay ? int((/^# passes: *(\d+)/m.exec(record.replay) || [])[1], 0) : 0;
    if (record.replay && passes > 0) {
      showing = 'proof';
      startGame(['--replay', '/run/replay.txt'], { '/run/replay.txt': new TextEncoder().encode(record.replay) });
      say('First the stage\'s proof: a replay of it played to the end');
      // the replay's last pass, then the stage from its start for the visitor
      const watch = setInterval(() => {
        const w = frameGame();
        if (w && (w.tessera.passes >= passes || w.tessera.done)) { clearInterval(watch); play(); }
      }, 100);
    } else {
      play();
    }
  }

  // ---------------------------------------------------------------- wiring
  document.querySelectorAll('#tools button').forEach((b) => onPress(b, () => setTool(b.dataset.tool)));
  document.querySelectorAll('#place-kinds button').forEach((b) => onPress(b, () => {
    placeKind = b.dataset.place;
    document.querySelectorAll('#place-kinds button').forEach((x) => x.classList.toggle('on', x === b));
  }));
  onPress($('undo'), undo);
  onPress($('redo'), redo);
  onPress($('zoom-in'), () => zoomBy(1.25));
  onPress($('zoom-out'), () => zoomBy(0.8));
  onPress($('add-stage'), addStage);
  $('stage-pick').addEventListener('change', (e) => openStage(+e.target.value));
  onPress($('delete-selected'), removeSelected);
  onPress($('play'), () => { const c = cursorCell || { col: 2, row: 2 }; testPlay(c.col, c.row); });
  onPress($('menu-button'), () => {
    const menu = $('menu');
    menu.hidden = !menu.hidden;
    $('menu-button').setAttribute('aria-expanded', String(!menu.hidden));
  });
  $('open-shipped').addEventListener('click', () => {
    if (changedFiles().size && !confirm('Start again from the shipped data? The edits now kept in this browser are replaced.')) return;
    startFrom(new Map(), 'the shipped data');
    changed_();
  });
  $('open-pack').addEventListener('change', async (e) => {
    const f = e.target.files[0];
    if (f) openPack(new Uint8Array(await f.arrayBuffer()), f.name);
    e.target.value = '';
  });
  $('open-folder').addEventListener('change', (e) => {
    const files = [...e.target.files].map((f) => ({ path: f.webkitRelativePath || f.name, file: f }));
    if (files.length) openFolder(files);
    e.target.value = '';
  });
  $('export').addEventListener('click', () => {
    const zip = exportPack();
    if (zip) download(zip, ($('pack-name').value.trim() || 'stages').replace(/[^A-Za-z0-9_-]+/g, '-') + '.zip', 'application/zip');
  });
  $('share').addEventListener('click', async () => {
    const link = await shareLink();
    if (!link) return;
    try { await navigator.clipboard.writeText(link); say('Link copied (' + link.length + ' characters)'); }
    catch (e) { prompt('The stage\'s link:', link); }
  });
  for (const id of ['pack-name', 'pack-author']) $(id).addEventListener('change', autosave);

  // A dropped pack or folder opens.
  let dragDepth = 0;
  document.addEventListener('dragenter', (e) => { e.preventDefault(); if (++dragDepth === 1) $('drop-hint').hidden = false; });
  document.addEventListener('dragleave', () => { if (--dragDepth <= 0) { dragDepth = 0; $('drop-hint').hidden = true; } });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    dragDepth = 0;
    $('drop-hint').hidden = true;
    const items = [...(e.dataTransfer.items || [])].map((i) => i.webkitGetAsEntry && i.webkitGetAsEntry()).filter(Boolean);
    if (items.length === 1 && items[0].isFile && /\.zip$/i.test(items[0].name)) {
      const f = e.dataTransfer.files[0];
      openPack(new Uint8Array(await f.arrayBuffer()), f.name);
      return;
    }
    const files = [];
    async function walk(entry, path) {
      if (files.length > 1000) return;
      if (entry.isFile) files.push({ path: path + entry.name, file: await new Promise((ok, no) => entry.file(ok, no)) });
      else if (entry.isDirectory) {
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((ok, no) => reader.readEntries(ok, no));
          if (!batch.length) break;
          for (const child of batch) await walk(child, path + entry.name + '/');
        }
      }
    }
    for (const it of items) await walk(it, '');
    if (files.length) openFolder(files);
  });

  let toastTimer = 0;
  function say(t) {
    const toast = $('toast');
    toast.textContent = t;
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { toast.hidden = true; }, 3500);
  }
  window.addEventListener('resize', () => { clampView(); redraw(); });

  // ---------------------------------------------------------------- for tests and tools
  const api = window.tesseraEditor = {
    ready: false,
    stages: () => stageNumbers(),
    open: (n) => openStage(n),
    tile: (col, row) => { const r = mapRows(stageBlock(work.current))[row]; return r === undefined || col < 0 || col >= r.length ? null : r[col]; },
    paint: (col, row, c) => { let done = false; change(() => { done = paintCells([[col, row]], String(c)); }); return done; },
    undo: () => undo(),
    redo: () => redo(),
    findings: () => runCheck(),
    exportPack: () => exportPack(),
    shareLink: () => shareLink(),
    testPlay: (col, row) => testPlay(col, row),
    // more for the tests: the cell's place on the screen, a marker's box, the view
    cellOnScreen: (col, row) => {
      const box = canvas.getBoundingClientRect();
      return { x: box.left + ((col + 0.5) * Tile - view.x) * view.zoom, y: box.top + ((row + 0.5) * Tile - view.y) * view.zoom };
    },
    markers: () => markers(),
    view: () => ({ ...view }),
    current: () => work.current,
    source: () => work.source,  // what was opened last: the shipped data, a pack or a folder
    openPack: (bytes, name) => openPack(new Uint8Array(bytes), name),
    toast: () => $('toast').textContent,
    checkMs: () => checkMs,  // how long the last check took
    field: (key) => getKey(stageBlock(work.current) || [], key),
    back: () => backToEditor(),
    proof: () => (shareOnly ? shareOnly.replay : proofReplay),
    showing: () => showing,  // a shared link's frame: 'proof' (its replay), then 'stage'
  };
  // window.tessera is the game in the test play's frame.
  window.tessera = {
    state: () => { const w = frameGame(); return w ? w.tessera.state() : null; },
    picture: () => { const w = frameGame(); return w ? w.tessera.picture() : null; },
    get running() { return !!frameGame(); },
    get done() { const w = frameGame(); return !!(w && w.tessera.done); },
  };

  async function start() {
    try {
      await loadShipped();
    } catch (e) {
      $('cursor-info').textContent = 'Cannot read the shipped data: ' + e.message;
      return;
    }
    const shared = /^#play=(.+)$/.exec(location.hash);
    if (shared) {
      await openShared(shared[1]);
      api.ready = true;
      return;
    }
    work.files = new Map(work.shipped);
    const resumed = loadAutosave();
    readDocs();
    if (!stageNumbers().includes(work.current)) work.current = stageNumbers().includes(1) ? 1 : stageNumbers()[0];
    if (!resumed) { view.x = -Tile; view.y = -Tile; }
    drawPalette();
    refreshAll();
    keptNote(changedFiles().size);
    await startChecker();
    runCheck();
    if (resumed) say('Your work is back where you left it (kept in this browser)');
    api.ready = true;
  }
  if ('serviceWorker' in navigator && window.isSecureContext) navigator.serviceWorker.register('sw.js').catch(() => {});
  start();
})();
