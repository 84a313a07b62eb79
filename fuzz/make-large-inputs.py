#!/usr/bin/env python3
"""Writes the largest inputs a fuzz target's reader legitimately takes into a folder, so that a run
shows they fit its time and memory limits; made at run time to keep the corpus small.
Usage: make-large-inputs.py FOLDER NAME (nothing is written for a target without such inputs)."""
import os
import random
import struct
import subprocess
import sys

KEY = "[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n"
SIDE = 8192  # the largest side the JPEG reader decodes, and the renderer's


def settings_files():
    rng = random.Random(12)
    blob = bytes(rng.randrange(256) for _ in range(1 << 20))
    lines = ",".join(f"{b:02x}" for b in blob)
    big = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Elsewhere]\n\"blob\"=hex:" + lines + "\n\n"
    big += "".join(f"[HKEY_CURRENT_USER\\Software\\Many\\K{i}]\n\"v\"=\"{i}\"\n" for i in range(2000))
    big += KEY + "\"Priority\"=\"75\"\n\"password\"=\"XXXbbmpXXq\"\n"
    many = "REGEDIT4\n" + "".join(f"[HKEY_CURRENT_USER\\Software\\Many\\K{i}]\n\"v\"=\"1\"\n" for i in range(20000))
    many += KEY + "".join(f"\"V{i}\"=\"{i}\"\n" for i in range(20000)) + "\"Priority\"=\"75\"\n"
    return {"settings-3mib": big.encode(), "settings-many-keys": many.encode()}


def resized(jpeg, width, height):
    # The frame header's size replaced: the reader sizes its picture before it meets the missing rows.
    at = next(i for i in range(len(jpeg) - 1) if jpeg[i] == 0xFF and jpeg[i + 1] in (0xC0, 0xC1, 0xC2))
    return jpeg[: at + 5] + struct.pack(">HH", height, width) + jpeg[at + 9 :]


def jpegs():
    # A uniform picture compresses to a few hundred KB at any size; progressive makes libjpeg keep
    # every coefficient of the whole picture, its largest need.
    header = b"P5 %d %d 255\n" % (SIDE, SIDE)
    pixels = header + bytes([128]) * (SIDE * SIDE)
    out = subprocess.run(["cjpeg", "-progressive", "-quality", "50"], input=pixels, capture_output=True, check=True)
    small = open(os.path.join(os.path.dirname(__file__), "corpus", "jpeg", "progressive.jpg"), "rb").read()
    return {
        "progressive-8192x8192.jpg": out.stdout,
        "header-8192x8192.jpg": resized(small, SIDE, SIDE),
        "header-8193x8192.jpg": resized(small, SIDE + 1, SIDE),
    }


def palette_dib():
    # 8 bits a pixel, the reader's densest: 4 MiB of rows give a 12 MiB picture.
    side = 2048
    info = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 8, 0, side * side, 0, 0, 256, 0)
    palette = bytes(c for i in range(256) for c in (i, 255 - i, i, 0))
    bits = bytes(range(256)) * (side * side // 256)
    offset = 14 + len(info) + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset)
    return {"palette-2048x2048.bmp": header + info + palette + bits}


MAKERS = {
    "file_store": settings_files,
    "regedit": settings_files,
    "jpeg": jpegs,
    "dib": palette_dib,
}

folder, name = sys.argv[1], sys.argv[2]
if name in MAKERS:
    os.makedirs(folder, exist_ok=True)
    for file, data in MAKERS[name]().items():
        with open(os.path.join(folder, file), "wb") as out:
            out.write(data)
