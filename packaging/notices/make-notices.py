#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for a release file: the code and fonts of others that it carries,
each with the notice the installed Debian package of it states.
Usage: make-notices.py OUT PRODUCT-FILES LIBRARY...   (LIBRARY: one of LIBRARIES' keys)"""
import sys
import textwrap
from pathlib import Path

# name, the Debian package whose copyright file holds the notice (the cross-built copies come from
# its sources), and a sentence of credit: the licences of the first two ask for one in the documentation.
LIBRARIES = {
    "libjpeg-turbo": ("libjpeg-turbo", "libjpeg62-turbo",
                      "This software is based in part on the work of the Independent JPEG Group."),
    "freetype": ("FreeType", "libfreetype6",
                 "Portions of this software are copyright © The FreeType Project (www.freetype.org). "
                 "All rights reserved."),
    "dejavu": ("the DejaVu fonts", "fonts-dejavu-core",
               "DejaVuSans.ttf is the DejaVu Sans face as Debian ships it, unchanged."),
}
DOC = Path("/usr/share/doc")
RULE = "=" * 72


def notices(product_files, keys):
    names = [LIBRARIES[key][0] for key in keys]
    intro = (f"{product_files} carry code or fonts of others: {', '.join(names)}. "
             f"Their notices follow, each as Debian's package of it states them.")
    parts = ["Corvane Oriel Calyx: third-party notices\n\n" + textwrap.fill(intro, 72) + "\n"]
    for key in keys:
        name, package, credit = LIBRARIES[key]
        text = (DOC / package / "copyright").read_text(encoding="utf-8")
        head = f"{name} (Debian package {package})"
        parts.append(f"{RULE}\n{head}\n{RULE}\n\n{credit}\n\n{text.rstrip()}\n")
    return "\n".join(parts)


def main(argv):
    if len(argv) < 4 or any(key not in LIBRARIES for key in argv[3:]):
        raise SystemExit(f"{__doc__}\nLIBRARY: {' '.join(LIBRARIES)}")
    out, product_files, keys = argv[1], argv[2], argv[3:]
    try:
        text = notices(product_files, keys)
    except FileNotFoundError as missing:
        raise SystemExit(f"make-notices: {missing.filename} is missing: install its package")
    # CRLF: the Notepad of Windows before 10 shows a file of bare LFs as one line.
    Path(out).write_text(text, encoding="utf-8", newline="\r\n")


if __name__ == "__main__":
    main(sys.argv)
