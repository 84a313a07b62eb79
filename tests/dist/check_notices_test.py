#!/usr/bin/env python3
"""The notices check on made-up release folders: it must see a library a file embeds, whole or
compressed, and not one a program links dynamically, and ask for the notices each library needs."""
import gzip
import shutil
import tempfile
import unittest
from pathlib import Path

import check_notices as check

LIBJPEG = Path(check.glob.glob("/usr/lib/*/libjpeg.so.62")[0]).read_bytes()
FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf").read_bytes()
FULL = f"libjpeg-turbo\n{check.IJG}\nFreeType\nDejaVu\nxdg-shell\n"


class CheckFolder(unittest.TestCase):
    interfaces = check.protocol_interfaces()

    def faults(self, files, notices):
        with tempfile.TemporaryDirectory() as folder:
            for name, data in files.items():
                Path(folder, name).write_bytes(data)
            if notices is not None:
                Path(folder, "THIRD-PARTY-NOTICES.txt").write_text(notices, encoding="utf-8")
            return check.check_folder(folder, "THIRD-PARTY-NOTICES.txt" if notices is not None else None,
                                      self.interfaces)

    def test_cases(self):
        # files, notices, the words each fault must hold (one entry a fault)
        cases = [
            ({"app.wasm": LIBJPEG}, FULL, []),
            ({"app.wasm": LIBJPEG}, None, [["libjpeg-turbo"]]),
            ({"app.wasm": LIBJPEG}, "libjpeg-turbo\n", [["Independent JPEG Group"]]),
            ({"app.wasm": LIBJPEG}, check.IJG, [["app.wasm", "libjpeg-turbo"]]),
            ({"font.ttf.gz": gzip.compress(FONT)}, "libjpeg-turbo\n", [["font.ttf.gz", "DejaVu"]]),
            ({"font.ttf": FONT, "app.wasm": LIBJPEG}, FULL, []),
            ({"saver": b"..\0xdg_wm_base\0.."}, "libjpeg-turbo\n", [["saver", "xdg-shell"]]),
            ({"saver": b"..\0xdg_wm_base\0.."}, FULL, []),
            # Dynamically linked: the library's names are imports, not its code.
            ({"djpeg": Path(shutil.which("djpeg")).read_bytes()}, "", []),
            ({"notes.txt": b"Uses the DejaVu fonts, SDL, FreeType and libjpeg-turbo."}, "", []),
        ]
        for files, notices, expected in cases:
            with self.subTest(files=sorted(files), notices=notices):
                found = self.faults(files, notices)
                self.assertEqual(len(found), len(expected), found)
                for fault, words in zip(found, expected):
                    for word in words:
                        self.assertIn(word, fault)

    def test_signatures_found_in_the_libraries(self):
        self.assertEqual(check.check_signatures(self.interfaces), [])


if __name__ == "__main__":
    unittest.main()
