#!/usr/bin/env python3
"""Checks that each release file names every library its files embed, in the notices it ships:
THIRD-PARTY-NOTICES.txt in the installer and the web bundle, the copyright file in the Debian package.
A library is found by strings of its own code or data, which a program that only links it dynamically
does not hold; first each library's signature must be found in the library itself.
Usage: check_notices.py INSTALLER.exe PACKAGE.deb BUNDLE.zip"""
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

IJG = "This software is based in part on the work of the Independent JPEG Group."
PROTOCOLS = "/usr/share/wayland-protocols"

# name, signatures (any one found means embedded), what the notices must say (all), and where the
# library itself lies, for the signatures' own check.
LIBRARIES = [
    ("libjpeg-turbo", [rb"Bogus Huffman table definition", rb"Invalid JPEG file structure"],
     [r"libjpeg-turbo", re.escape(IJG)], "/usr/lib/*/libjpeg.so.62"),
    ("FreeType", [rb"interpreter-version", rb"glyph-to-script-map"],
     [r"FreeType"], "/usr/lib/*/libfreetype.so.6"),
    ("the DejaVu fonts", [b"\0D\0e\0j\0a\0V\0u"],
     [r"DejaVu"], "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
    ("SDL", [rb"Video subsystem has not been initialized", rb"Couldn't find matching render driver"],
     [r"\bSDL\b|Simple DirectMedia Layer"], "/usr/lib/*/libSDL2-2.0.so.0"),
    ("the Wayland libraries", [rb"error marshalling arguments", rb"WAYLAND_DEBUG"],
     [r"\bwayland\b"], "/usr/lib/*/libwayland-client.so.0"),
    ("FFmpeg", [rb"Lav[cf]\d+\.\d+\.\d+", rb"Assertion %s failed at %s:%d"],
     [r"FFmpeg"], "/usr/lib/*/libavutil.so.57"),
]


def protocol_interfaces():
    """Each interface of wayland-protocols' descriptions, as a string in generated code, with the
    description's name: a file holding one carries that description's generated code."""
    found = {}
    for xml in glob.glob(f"{PROTOCOLS}/**/*.xml", recursive=True):
        for name in re.findall(r'<interface name="([^"]+)"', Path(xml).read_text(encoding="utf-8")):
            found.setdefault(b"\0" + name.encode() + b"\0", set()).add(Path(xml).stem)
    return found


def embedded(data, interfaces):
    """The libraries and protocol descriptions whose code or data these bytes hold."""
    libraries = {name for name, signatures, _, _ in LIBRARIES
                 if any(re.search(s, data) for s in signatures)}
    protocols = {frozenset(stems) for interface, stems in interfaces.items() if interface in data}
    return libraries, protocols


def check_folder(folder, notices_path, interfaces):
    """The faults of one unpacked release file: a file embedding what its notices do not name."""
    notices = Path(folder, notices_path).read_text(encoding="utf-8") if notices_path else ""
    wanted = {name: patterns for name, _, patterns, _ in LIBRARIES}
    faults = []
    for path in sorted(Path(folder).rglob("*")):
        if path.is_symlink() or not path.is_file():
            continue
        data = path.read_bytes()
        if path.suffix == ".gz":
            data = gzip.decompress(data)
        libraries, protocols = embedded(data, interfaces)
        where = path.relative_to(folder)
        for name in sorted(libraries):
            missing = [p for p in wanted[name] if not re.search(p, notices, re.I)]
            if missing:
                said = " and ".join(re.sub(r"\\(.)", r"\1", p) for p in missing)
                faults.append(f"{where} embeds {name}, but the notices lack {said}")
        for stems in sorted(protocols, key=sorted):
            if not any(re.search(re.escape(stem) + r"\b", notices) for stem in stems):
                faults.append(f"{where} carries the code of wayland-protocols' {'/'.join(sorted(stems))}, "
                              "which the notices do not name")
    return faults


def check_signatures(interfaces):
    """Each library's signature is found in the library itself, so a stale one cannot pass unseen."""
    faults = []
    for name, _, _, reference in LIBRARIES:
        files = glob.glob(reference)
        if not files:
            faults.append(f"{reference} is missing, so {name}'s signature cannot be tried")
        elif name not in embedded(Path(files[0]).read_bytes(), {})[0]:
            faults.append(f"{name}'s signature is not found in {files[0]}")
    if b"\0xdg_wm_base\0" not in interfaces:
        faults.append(f"no xdg_wm_base among {PROTOCOLS}'s interfaces")
    return faults


def unpack(release, folder):
    """Unpacks a release file; returns the path of the notices inside it."""
    if release.endswith(".deb"):
        subprocess.run(["dpkg-deb", "-x", release, folder], check=True)
        return "usr/share/doc/calyx/copyright"
    if release.endswith(".zip"):
        subprocess.run(["unzip", "-q", release, "-d", folder], check=True)
    else:
        # -aou: both .scr flavours carry one name, so the second is unpacked under another.
        subprocess.run(["7z", "x", "-y", "-aou", f"-o{folder}", release], check=True, capture_output=True)
    found = glob.glob("**/THIRD-PARTY-NOTICES.txt", root_dir=folder, recursive=True)
    return found[0] if len(found) == 1 else None


def main(releases):
    if len(releases) != 3:
        raise SystemExit(__doc__)
    interfaces = protocol_interfaces()
    faults = check_signatures(interfaces)
    for release in releases:
        with tempfile.TemporaryDirectory() as folder:
            notices = unpack(release, folder)
            if notices is None:
                faults.append(f"{os.path.basename(release)} holds no THIRD-PARTY-NOTICES.txt, or more than one")
            faults += [f"{os.path.basename(release)}: {f}" for f in check_folder(folder, notices, interfaces)]
    for fault in faults:
        print(f"check_notices: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
