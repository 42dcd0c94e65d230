#!/usr/bin/env python3
"""Reads the manifest embedded in a Windows executable, as Windows' loader finds it (the
RT_MANIFEST resource with the id 1), and checks that it declares per-monitor DPI awareness
(PerMonitorV2 first, PerMonitor for Windows 10 before 1703, true/pm for Windows 8.1).
Prints the declarations; exits 1 with the reason when the manifest is missing or says otherwise.

pe_manifest.py PROGRAM.exe
"""
import struct
import sys
import xml.etree.ElementTree as ET

RT_MANIFEST = 24
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"


def resource_section(pe):
    if pe[:2] != b"MZ":
        raise ValueError("not a Windows executable")
    header = struct.unpack_from("<I", pe, 0x3C)[0]
    if pe[header:header + 4] != b"PE\0\0":
        raise ValueError("no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", pe, header + 6)
    optional = header + 24
    magic = struct.unpack_from("<H", pe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva, _ = struct.unpack_from("<II", pe, directories + 2 * 8)  # the resource directory
    table = optional + optional_size
    for i in range(sections):
        _, vsize, vaddr, rawsize, rawptr = struct.unpack_from("<8sIIII", pe, table + 40 * i)
        if vaddr <= rva < vaddr + max(vsize, rawsize):
            return rva, vaddr, rawptr
    raise ValueError("no resources")


def entries(pe, base, offset):
    named, numbered = struct.unpack_from("<12xHH", pe, base + offset)
    for i in range(named + numbered):
        ident, target = struct.unpack_from("<II", pe, base + offset + 16 + 8 * i)
        yield ident, target


def manifest(pe):
    rva, vaddr, rawptr = resource_section(pe)
    base = rawptr + (rva - vaddr)
    for kind, types in entries(pe, base, 0):
        if kind != RT_MANIFEST:
            continue
        for ident, languages in entries(pe, base, types & 0x7FFFFFFF):
            if ident != 1:
                continue
            for _, leaf in entries(pe, base, languages & 0x7FFFFFFF):
                data_rva, size = struct.unpack_from("<II", pe, base + leaf)
                start = rawptr + (data_rva - vaddr)
                return pe[start:start + size]
    raise ValueError("no manifest resource with the id 1")


def main():
    pe = open(sys.argv[1], "rb").read()
    try:
        root = ET.fromstring(manifest(pe))
    except (ValueError, struct.error, ET.ParseError) as e:
        sys.exit(f"FAIL: {sys.argv[1]}: {e}")
    aware = [e.text.strip() for e in root.iter(SETTINGS_2005 + "dpiAware")]
    awareness = [e.text.strip() for e in root.iter(SETTINGS_2016 + "dpiAwareness")]
    print(f"dpiAware {aware}, dpiAwareness {awareness}")
    if aware != ["true/pm"]:
        sys.exit("FAIL: dpiAware is not true/pm")
    if not awareness or [w.strip() for w in awareness[0].split(",")][:2] != ["PerMonitorV2", "PerMonitor"]:
        sys.exit("FAIL: dpiAwareness is not PerMonitorV2, PerMonitor")


if __name__ == "__main__":
    main()
