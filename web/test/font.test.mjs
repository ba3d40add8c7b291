// The page's cut font: it keeps the common repertoire and every character the packed data and the
// game's strings use, including ones outside it (a level 2 kanji, an IBM extension). The build
// itself stops when a character the data uses would be lost.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { repo } from './harness.mjs';

const python = '/usr/bin/python3';
const sourceFont = '/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf';
const cmapOf = (font) => new Set(JSON.parse(execFileSync(python, ['-c',
  'import json, sys; from fontTools.ttLib import TTFont; print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))', font])));

test('the cut keeps the common characters and each one the data and the strings use', () => {
  const dir = mkdtempSync(join(tmpdir(), 'tessera-font-'));
  mkdirSync(join(dir, 'data/chara'), { recursive: true });
  mkdirSync(join(dir, 'src'));
  // 0xE040 is a level 2 kanji (U+6F3E), 0xFA40 an IBM extension (U+2170), both in CP932.
  writeFileSync(join(dir, 'data/chara/chara.dat'), Buffer.from([...Buffer.from('Name='), 0xE0, 0x40, 0xFA, 0x40, 0x0D, 0x0A]));
  writeFileSync(join(dir, 'src/menu.cpp'), 'const char* Label = "\u9F95";\n');  // a level 2 kanji
  const out = join(dir, 'cut.ttf');
  execFileSync(python, [join(repo, 'scripts/web/subset-font.py'), sourceFont, out, join(dir, 'note.txt'),
    '--data', join(dir, 'data'), '--strings', join(dir, 'src')]);
  const kept = cmapOf(out);
  for (const c of [0x41, 0xFF71, 0x3042, 0x30A2, 0x4E9C, 0x2460, 0x6F3E, 0x2170, 0x9F95])
    assert.ok(kept.has(c), `U+${c.toString(16)} kept`);
  // Level 2 kanji nothing uses stay out: that is what makes the page small.
  assert.ok(!kept.has(0x9871), 'U+9871, an unused level 2 kanji, cut');
});
