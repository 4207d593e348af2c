#!/usr/bin/python3
"""Makes the game's typewriter faces from Debian's Courier Prime files.

The upstream files describe every face as "Light, Regular", so a font
matcher cannot tell them apart, and a machine that has them installed would
offer those faces under the same family name. Our copies get their own family
name, "Quorrin Typewriter", and the true weight and style of each face.

Needs the Debian packages fonts-courier-prime and python3-fonttools.
Usage: tools/make-story-font.py   (writes resources/fonts/)
"""
import pathlib
import sys

from fontTools.ttLib import TTFont

SOURCE = pathlib.Path("/usr/share/fonts/opentype/courier-prime")
TARGET = pathlib.Path(__file__).resolve().parent.parent / "resources" / "fonts"
FAMILY = "Quorrin Typewriter"
FACES = [("Courier Prime.otf", "Regular", 400), ("Courier Prime Bold.otf", "Bold", 700)]


def make_face(source, style, weight):
    font = TTFont(source)
    postscript = f"{FAMILY.replace(' ', '')}-{style}"
    names = {1: FAMILY, 2: style, 4: f"{FAMILY} {style}", 6: postscript, 16: FAMILY, 17: style}
    name_table = font["name"]
    for record in list(name_table.names):
        if record.nameID in names:
            name_table.setName(names[record.nameID], record.nameID, record.platformID,
                               record.platEncID, record.langID)
    os2 = font["OS/2"]
    os2.usWeightClass = weight
    bold = style == "Bold"
    # fsSelection: bit 0 italic, bit 5 bold, bit 6 regular.
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (0b100000 if bold else 0b1000000)
    font["head"].macStyle = 1 if bold else 0
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = f"{FAMILY} {style}"
        top.FamilyName = FAMILY
        top.Weight = style
    target = TARGET / f"QuorrinTypewriter-{style}.otf"
    font.save(target)
    print(f"wrote {target}")


def main():
    for file_name, style, weight in FACES:
        source = SOURCE / file_name
        if not source.exists():
            sys.exit(f"{source} is missing: apt-get install fonts-courier-prime")
        make_face(source, style, weight)


if __name__ == "__main__":
    main()
