#!/usr/bin/env python3
"""Writes the subset of AR PL UMing CN that the Windows program carries: every character of
GB 2312 (what Chinese text is almost always written in), the CJK and full-width punctuation,
and every character of the program's own texts, read from the source files given. The glyphs,
their embedded bitmaps for small sizes and the font's names stay as they are; a notice in the
font's description says how and when the file was changed, as the Arphic Public License asks.

usage: subset-fonts.py UMING.ttc OUTPUT.ttf DATE SOURCE...
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def gb2312_characters():
    characters = set()
    for row in range(0xA1, 0xF8):
        for cell in range(0xA1, 0xFF):
            try:
                characters.add(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return characters


def source_characters(paths):
    characters = set()
    for path in paths:
        with open(path, encoding="utf-8") as file:
            characters.update(c for c in file.read() if ord(c) > 0x7E)
    return characters


def main(font_path, output, date, sources):
    wanted = gb2312_characters() | source_characters(sources)
    wanted |= {chr(c) for c in range(0x20, 0x7F)}
    wanted |= {chr(c) for c in range(0x3000, 0x3040)} | {chr(c) for c in range(0xFF01, 0xFF5F)}

    # The face's own dates stay, so that the same face gives the same subset.
    font = TTFont(font_path, fontNumber=0, recalcTimestamp=False)  # AR PL UMing CN
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC", "EBSC")]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)

    notice = (f"Changed on {date} for Tessovar: a subset of AR PL UMing CN holding the characters "
              "of GB 2312, CJK and full-width punctuation and the program's own texts, made with "
              "fontTools. Distributed under the Arphic Public License.")
    font["name"].setName(notice, 10, 3, 1, 0x409)  # description, Windows, Unicode, English
    font["name"].setName(notice, 10, 1, 0, 0)  # description, Macintosh, Roman, English
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) < 5:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
