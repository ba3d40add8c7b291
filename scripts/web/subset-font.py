#!/usr/bin/python3
# The page's font: the system's Japanese face cut down to the characters the page can show. The
# page's data folder is packed into it at build time, so those are the common CP932 repertoire
# (ASCII, half-width kana, the symbol, kana, Greek and Cyrillic rows, NEC's symbol row and the
# JIS level 1 kanji), every character the packed data's text files and the game's own strings hold,
# and the replacement character the game draws for a bad byte. Glyph outlines, hinting and layout
# tables of the kept characters stay as they are, so the game's text draws the same pixels. The cut
# font is a derived font under its licence: it gets a name of its own, and a note on how it was made
# goes beside it.
#
#   subset-font.py SOURCE.ttf OUT.ttf OUT-README.txt [--data DIR] [--strings DIR]
import argparse
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FamilyName = "Tessera Gothic"
PostScriptName = "TesseraGothic"


# Shift-JIS lead bytes of the rows kept whole: 0x81-0x84 are JIS rows 1-8 (symbols, digits and
# Latin, kana, Greek, Cyrillic, box drawing), 0x87 is NEC's row 13 (circled numbers, units) and
# 0x88-0x98 rows 16-47, the level 1 kanji. Level 2 and the IBM extensions come in only where a
# file uses them.
CommonLeads = [0x81, 0x82, 0x83, 0x84, 0x87] + list(range(0x88, 0x99))
# The data folder's text files: character sheets, stage and event files, maps.
TextSuffixes = (".dat", ".txt", ".ini")
SourceSuffixes = (".cpp", ".h")


def decodings(data):
    """The characters a byte string reads as: CP932 on the desktop, Shift-JIS with CP932's own code
    points in the browser's C library. A byte that reads as nothing is the replacement character."""
    codes = set()
    for encoding in ("cp932", "shift_jis"):
        codes.update(ord(c) for c in data.decode(encoding, errors="replace"))
    return codes


def common_repertoire():
    sequences = [bytes([b]) for b in range(0x100)]
    trails = [t for t in range(0x40, 0xFD) if t != 0x7F]
    sequences += [bytes([lead, t]) for lead in CommonLeads for t in trails]
    codes = {0xFFFD}
    for s in sequences:
        codes.update(decodings(s))
    return codes


def files_under(folder, suffixes):
    for root, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            if name.lower().endswith(suffixes):
                yield os.path.join(root, name)


def repertoire(data_dir, strings_dir):
    """The common repertoire, plus each character of the data's text files (read as the game reads
    them) and of the game's own strings (UTF-8 in its sources)."""
    codes = common_repertoire()
    used = set()
    if data_dir:
        for path in files_under(data_dir, TextSuffixes):
            with open(path, "rb") as f:
                used |= decodings(f.read())
    if strings_dir:
        for path in files_under(strings_dir, SourceSuffixes):
            with open(path, encoding="utf-8") as f:
                used |= {ord(c) for c in f.read()}
    # Control characters draw nothing; everything else a file uses must be drawable.
    used = {c for c in used if c >= 0x20 and c != 0x7F}
    return sorted(codes | used), used


def rename(font, source_name):
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 18, 21):
            record.string = FamilyName
        elif record.nameID == 3:
            record.string = f"{FamilyName} (subset of {source_name}) {font['head'].fontRevision:.2f}"
        elif record.nameID in (6, 20):
            record.string = PostScriptName


def main():
    parser = argparse.ArgumentParser(description="Cuts the page's font to the characters it can show.")
    parser.add_argument("source")
    parser.add_argument("out")
    parser.add_argument("readme")
    parser.add_argument("--data", help="the data folder packed into the page")
    parser.add_argument("--strings", help="the game's source folder, for its own strings")
    args = parser.parse_args()
    source, out, readme = args.source, args.out, args.readme
    codes, used = repertoire(args.data, args.strings)
    # the source font's own date is kept, so that the same sources cut the same bytes
    font = TTFont(source, recalcTimestamp=False)
    source_name = font["name"].getDebugName(4) or "the source font"
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.notdef_outline = True
    options.hinting = True
    options.legacy_kern = True
    options.drop_tables = []
    options.prune_unicode_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    subsetter.subset(font)
    rename(font, source_name)
    font.save(out)
    # Each character the page's files use is in the cut font when the source font has it.
    kept = TTFont(out).getBestCmap()
    have = TTFont(source).getBestCmap()
    lost = sorted(c for c in used if c in have and c not in kept)
    if lost:
        sys.exit(f"subset-font: characters used by the data lost in the cut: {' '.join(f'{c:04X}' for c in lost)}")
    with open(readme, "w", encoding="utf-8") as f:
        f.write(f"""{FamilyName} ({out.rsplit('/', 1)[-1]}, packed into the page's tessera.data at /fonts/)

A derived font of {source_name} (Debian package fonts-ipafont-gothic), licensed under the same
agreement as the original; its text is in IPA-Font-License.txt beside this file.

It was made with fontTools' subsetter by scripts/web/subset-font.py in Tessera's source, which keeps
the {len(codes)} characters listed at the end of this file (ASCII, half-width kana, the JIS symbol,
kana, Greek and Cyrillic rows, NEC's symbol row, the JIS level 1 kanji, every character of the
packed data's text files and of the game's own strings, and U+FFFD) with their outlines, hinting
and layout tables unchanged, and renames the font to "{FamilyName}". Nothing else was changed and
no other file was made on the way. A page built from other data keeps that data's characters.

To use the original font instead: build the page with
  cmake -DTESSERA_WEB_FONT_SUBSET=OFF ...
(scripts/build-web.sh passes it through TESSERA_WEB_FONT_SUBSET=OFF), which packs the original
file unchanged, or take ipag.ttf from fonts-ipafont-gothic.

Characters kept (hexadecimal code points):
""")
        for i in range(0, len(codes), 16):
            f.write(" ".join(f"{c:04X}" for c in codes[i:i + 16]) + "\n")


if __name__ == "__main__":
    main()
