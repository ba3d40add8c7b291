#!/usr/bin/python3
# The page's font: the system's Japanese face cut down to the characters the game can show, which
# are those a CP932 (Shift-JIS) text in a data file can hold, plus the replacement character the
# game draws for a bad byte. Glyph outlines, hinting and layout tables of the kept characters stay
# as they are, so the game's text draws the same pixels. The cut font is a derived font under its
# licence: it gets a name of its own, and a note on how it was made goes beside it.
#
#   subset-font.py SOURCE.ttf OUT.ttf OUT-README.txt
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FamilyName = "Tessera Gothic"
PostScriptName = "TesseraGothic"


def repertoire():
    """Every character a CP932 or plain Shift-JIS byte sequence decodes to (the desktop reads
    data files as CP932; the browser's C library as Shift-JIS with CP932's own code points)."""
    codes = {0xFFFD}
    sequences = [bytes([b]) for b in range(0x100)]
    leads = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
    trails = [t for t in range(0x40, 0xFD) if t != 0x7F]
    sequences += [bytes([l, t]) for l in leads for t in trails]
    for encoding in ("cp932", "shift_jis"):
        for s in sequences:
            try:
                text = s.decode(encoding)
            except UnicodeDecodeError:
                continue
            codes.update(ord(c) for c in text)
    return sorted(codes)


def rename(font, source_name):
    for record in font["name"].names:
        if record.nameID in (1, 4, 16, 18, 21):
            record.string = FamilyName
        elif record.nameID == 3:
            record.string = f"{FamilyName} (subset of {source_name}) {font['head'].fontRevision:.2f}"
        elif record.nameID in (6, 20):
            record.string = PostScriptName


def main():
    source, out, readme = sys.argv[1:4]
    codes = repertoire()
    font = TTFont(source)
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
    with open(readme, "w", encoding="utf-8") as f:
        f.write(f"""{FamilyName} ({out.rsplit('/', 1)[-1]}, packed into the page's tessera.data at /fonts/)

A derived font of {source_name} (Debian package fonts-ipafont-gothic), licensed under the same
agreement as the original; its text is in IPA-Font-License.txt beside this file.

It was made with fontTools' subsetter by scripts/web/subset-font.py in Tessera's source, which keeps
the {len(codes)} characters listed at the end of this file (every character CP932 and Shift-JIS
text can hold, and U+FFFD) with their outlines, hinting and layout tables unchanged, and renames
the font to "{FamilyName}". Nothing else was changed and no other file was made on the way.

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
