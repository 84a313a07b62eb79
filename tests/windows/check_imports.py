#!/usr/bin/env python3
"""Checks the Windows saver's import table against the oldest Windows it is for: every function the
.scr imports must be in the list (tests/windows/windows_api_since.txt) with a Windows old enough, and
the PE header must not ask for a newer system than that.

Usage: check_imports.py OBJDUMP SCR LIST. The PE32 file is for Windows 98 and NT 4.0 on, the PE32+
file for the first 64-bit Windows (XP x64 / Server 2003). Prints the Windows the file loads on."""

import re
import subprocess
import sys

# Each family's releases, oldest first; "-" in the list: no release of that family has the function.
NINE_X = ["95", "98", "ME"]
NT = ["NT3.1", "NT3.5", "NT3.51", "NT4.0", "2000", "XP", "2003", "Vista", "7", "8", "10"]
# The Windows version (major, minor) each NT release reports, for the PE header's fields.
NT_VERSION = {"NT3.1": (3, 10), "NT3.5": (3, 50), "NT3.51": (3, 51), "NT4.0": (4, 0), "2000": (5, 0),
              "XP": (5, 1), "2003": (5, 2), "Vista": (6, 0), "7": (6, 1), "8": (6, 2), "10": (10, 0)}
# How the releases are called in the report.
NAMES = {"ME": "Me", "NT3.1": "NT 3.1", "NT3.5": "NT 3.5", "NT3.51": "NT 3.51", "NT4.0": "NT 4.0",
         "2003": "XP x64 / Server 2003"}
# The oldest release each flavour is for: (9x family or None, NT family).
TARGETS = {"pe32": ("98", "NT4.0"), "pe32+": (None, "2003")}


def read_list(path):
    since = {}
    with open(path) as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) != 3 or "!" not in line[0] or line[1] not in NINE_X + ["-"] or line[2] not in NT + ["-"]:
                raise SystemExit(f"{path}:{number}: expected 'DLL!function 9x-release NT-release'")
            since[line[0].lower()] = (line[1], line[2])
    return since


def read_file(objdump, scr):
    """The flavour, the header's version fields and the imports (DLL!function) of the file."""
    out = subprocess.run([objdump, "-p", scr], capture_output=True, text=True, check=True).stdout
    flavour = "pe32+" if re.search(r"^Magic\s+020b", out, re.M) else "pe32"
    header = {name: int(value) for name, value in re.findall(r"^(M\w+Version)\s+(\d+)", out, re.M)}
    imports, dll = [], None
    for line in out.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1)
            continue
        entry = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if dll and entry:
            imports.append(f"{dll}!{entry.group(1)}")
        elif dll and not line.strip():
            dll = None
    return flavour, header, imports


def main(objdump, scr, list_path):
    since = read_list(list_path)
    flavour, header, imports = read_file(objdump, scr)
    oldest_9x, oldest_nt = TARGETS[flavour]
    faults = []
    if not imports:
        faults.append("no imports read: objdump's output not understood")
    needs_9x, needs_nt = NINE_X[0], NT[0]
    for name in imports:
        if name.lower() not in since:
            faults.append(f"{name}: not in {list_path}; look up the oldest Windows that has it")
            continue
        in_9x, in_nt = since[name.lower()]
        if oldest_9x and (in_9x == "-" or NINE_X.index(in_9x) > NINE_X.index(oldest_9x)):
            faults.append(f"{name}: not on Windows {NAMES.get(oldest_9x, oldest_9x)} (9x family: {in_9x})")
        if in_nt == "-" or NT.index(in_nt) > NT.index(oldest_nt):
            faults.append(f"{name}: not on Windows {NAMES.get(oldest_nt, oldest_nt)} (NT family: {in_nt})")
        if in_9x != "-" and needs_9x != "-":
            needs_9x = max(needs_9x, in_9x, key=NINE_X.index)
        else:
            needs_9x = "-"
        if in_nt != "-":
            needs_nt = max(needs_nt, in_nt, key=NT.index)
    # The loader refuses a file whose subsystem (or system) version is above its own.
    allowed = NT_VERSION[oldest_nt] if oldest_9x is None else (4, 0)
    for field in ("OSystem", "Subsystem"):
        asked = (header.get(f"Major{field}Version"), header.get(f"Minor{field}Version"))
        if None in asked or asked > allowed:
            faults.append(f"the header's {field} version {asked} is above {allowed}")
    for fault in faults:
        print(f"{scr}: {fault}")
    if faults:
        return 1
    families = [f"Windows {NAMES.get(needs_nt, needs_nt)} and later of the NT family"]
    if flavour == "pe32" and needs_9x != "-":
        families.insert(0, f"Windows {NAMES.get(needs_9x, needs_9x)} and later of the 9x family")
    print(f"{scr} ({flavour}, {len(imports)} imports) loads on {' and '.join(families)}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
