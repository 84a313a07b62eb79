#!/usr/bin/env python3
"""Checks the Windows installer without running it: a PE32 file whose version resource names the
product and VERSION in each of its languages, holding both flavours of the .scr (listed and unpacked
with 7z, from p7zip-full).

Usage: check_installer.py SETUP.exe VERSION (VERSION as given to make-installer.sh, e.g. 2.0)."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

PRODUCT = "Corvane Oriel Calyx"
PUBLISHER = "Durnex"
SCR = "CorvaneOrielCalyx.scr"
# COFF machine and optional-header magic of each flavour.
FLAVOURS = {(0x14C, 0x10B): "pe32 i386", (0x8664, 0x20B): "pe32+ x86-64"}
# The string tables the installer's two languages give: English and Italian, code page 1252.
TABLES = {"040904e4", "041004e4"}
RT_VERSION = 16
RESOURCE_DIRECTORY = 2


class Fault(Exception):
    pass


def unpack(data, fmt, offset):
    try:
        return struct.unpack_from(fmt, data, offset)
    except struct.error:
        raise Fault(f"truncated at byte {offset:#x}") from None


class PE:
    """The headers of a PE file, and its bytes at a relative virtual address."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise Fault("no MZ header")
        pe = unpack(data, "<I", 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise Fault("no PE signature")
        self.machine, sections, _, _, _, optional_size, _ = unpack(data, "<HHIIIHH", pe + 4)
        optional = pe + 24
        self.magic = unpack(data, "<H", optional)[0]
        self.flavour = FLAVOURS.get((self.machine, self.magic))
        # The data directories follow the fields both layouts share, 96 bytes in PE32, 112 in PE32+.
        directories = optional + (96 if self.magic == 0x10B else 112)
        count = unpack(data, "<I", directories - 4)[0]
        self.directories = [unpack(data, "<II", directories + 8 * i) for i in range(min(count, 16))]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, address, raw_size, raw_offset = unpack(data, "<IIII", table + 40 * i + 8)
            self.sections.append((address, max(size, raw_size), raw_offset, raw_size))

    def at(self, rva, size):
        for address, length, raw_offset, raw_size in self.sections:
            if address <= rva and rva + size <= address + length:
                offset = raw_offset + rva - address
                if rva + size > address + raw_size or offset + size > len(self.data):
                    break
                return self.data[offset:offset + size]
        raise Fault(f"{size} bytes at RVA {rva:#x} lie outside the file's sections")

    def resources(self, kind):
        """The data of every resource of that type, whatever its name and language."""
        if len(self.directories) <= RESOURCE_DIRECTORY or not self.directories[RESOURCE_DIRECTORY][0]:
            return []
        root_rva, root_size = self.directories[RESOURCE_DIRECTORY]
        tree = self.at(root_rva, root_size)

        def entries(offset):
            named, numbered = unpack(tree, "<HH", offset + 12)
            for i in range(named + numbered):
                yield unpack(tree, "<II", offset + 16 + 8 * i)

        found = []

        def walk(offset, depth):
            for _, target in entries(offset):
                if target & 0x80000000:
                    if depth < 3:
                        walk(target & 0x7FFFFFFF, depth + 1)
                else:
                    rva, size = unpack(tree, "<II", target)
                    found.append(self.at(rva, size))

        for ident, target in entries(0):
            if ident == kind and target & 0x80000000:
                walk(target & 0x7FFFFFFF, 1)
        return found


def version_nodes(data, offset=0, end=None):
    """The VS_VERSIONINFO tree: (key, value bytes, value is text, children) for each node."""
    end = len(data) if end is None else end
    nodes = []
    while offset + 6 <= end:
        length, value_length, is_text = unpack(data, "<HHH", offset)
        if length == 0:
            break
        node_end = min(offset + length, end)
        key_end = offset + 6
        while key_end + 1 < node_end and data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if is_text else value_length
        value = data[value_start:value_start + value_size]
        children_start = (value_start + value_size + 3) & ~3
        nodes.append((key, value, is_text, version_nodes(data, children_start, node_end)))
        offset = (offset + length + 3) & ~3
    return nodes


def read_version(pe):
    """The fixed part's file and product versions (one pair per resource, as NSIS writes one resource
    per language), and each string table by its language key."""
    blocks = pe.resources(RT_VERSION)
    if not blocks:
        raise Fault("no version resource")

    def dotted(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    fixed_versions, tables = set(), {}
    for block in blocks:
        nodes = version_nodes(block)
        if not nodes or nodes[0][0] != "VS_VERSION_INFO":
            raise Fault("a version resource does not start with VS_VERSION_INFO")
        _, fixed, _, children = nodes[0]
        signature, _, file_ms, file_ls, product_ms, product_ls = unpack(fixed, "<6I", 0)
        if signature != 0xFEEF04BD:
            raise Fault("a version resource has no fixed file information")
        fixed_versions.add((dotted(file_ms, file_ls), dotted(product_ms, product_ls)))
        for key, _, _, table_nodes in children:
            if key == "StringFileInfo":
                for language, _, _, strings in table_nodes:
                    tables[language.lower()] = {
                        name: value.decode("utf-16-le").rstrip("\0") for name, value, _, _ in strings}
    return fixed_versions, tables


def check_version(pe, version):
    faults = []
    full = ".".join((version.split(".") + ["0", "0"])[:4])
    fixed_versions, tables = read_version(pe)
    for file_version, product_version in sorted(fixed_versions):
        for what, found in (("file", file_version), ("product", product_version)):
            if found != full:
                faults.append(f"the fixed {what} version is {found}, not {full}")
    if set(tables) != TABLES:
        faults.append(f"string tables {sorted(tables)}, expected {sorted(TABLES)}")
    wanted = {"ProductName": PRODUCT, "CompanyName": PUBLISHER, "ProductVersion": version,
              "FileVersion": full}
    for language, strings in sorted(tables.items()):
        for name, value in wanted.items():
            if strings.get(name) != value:
                faults.append(f"table {language}: {name} is {strings.get(name)!r}, not {value!r}")
        for name in ("FileDescription", "LegalCopyright"):
            if not strings.get(name):
                faults.append(f"table {language}: no {name}")
    return faults


def seven_zip():
    for name in ("7z", "7za"):
        if shutil.which(name):
            return name
    raise Fault("7z is missing: install p7zip-full")


def listed_paths(tool, setup):
    out = subprocess.run([tool, "l", "-slt", setup], capture_output=True, text=True)
    if out.returncode != 0:
        raise Fault(f"7z cannot list it as an archive: {' '.join((out.stderr or out.stdout).split())}")
    return [line[7:].replace("\\", "/") for line in out.stdout.splitlines() if line.startswith("Path = ")]


def check_contents(setup):
    """Both flavours of the .scr under the system folder, and the uninstaller."""
    tool = seven_zip()
    paths = listed_paths(tool, setup)
    faults = []
    savers = [path for path in paths if path == f"$SYSDIR/{SCR}"]
    if len(savers) != 2:
        faults.append(f"{len(savers)} copies of $SYSDIR/{SCR}, expected the two flavours; it holds {paths}")
        return faults
    if not any(os.path.basename(path).lower() == "uninstall.exe" for path in paths):
        faults.append("no uninstaller inside")
    with tempfile.TemporaryDirectory() as folder:
        # -aou: both carry one name, so the second is unpacked under another.
        out = subprocess.run([tool, "x", "-y", "-aou", f"-o{folder}", setup, "$SYSDIR/*.scr"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            return faults + [f"7z cannot unpack the .scr files: {' '.join(out.stderr.split())}"]
        flavours = []
        unpacked = os.path.join(folder, "$SYSDIR")
        for name in sorted(os.listdir(unpacked)):
            with open(os.path.join(unpacked, name), "rb") as f:
                try:
                    flavours.append(PE(f.read()).flavour or "an unknown machine")
                except Fault as fault:
                    flavours.append(f"not a PE file ({fault})")
    if sorted(flavours) != sorted(FLAVOURS.values()):
        faults.append(f"the two .scr files are {flavours}, expected one of each of {sorted(FLAVOURS.values())}")
    return faults


def main(setup, version):
    try:
        with open(setup, "rb") as f:
            pe = PE(f.read())
        if pe.flavour != "pe32 i386":
            raise Fault(f"not a 32-bit x86 program (machine {pe.machine:#x}, magic {pe.magic:#x})")
        faults = check_version(pe, version) + check_contents(setup)
    except Fault as fault:
        faults = [str(fault)]
    for fault in faults:
        print(f"{setup}: {fault}")
    if faults:
        return 1
    print(f"{setup}: PE32 installer of {PRODUCT} {version}, English and Italian, with both .scr flavours")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
