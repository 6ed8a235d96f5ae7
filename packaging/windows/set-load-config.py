#!/usr/bin/env python3
"""Points a linked 64-bit Windows program's load configuration directory (the PE's data
directory 10) at the load configuration in its .ldcfg section (packaging/windows/
LoadConfiguration.cpp), with the size the structure gives, and writes the file's checksum
anew. GNU ld of binutils 2.40 leaves that directory empty, whatever _load_config_used holds.

usage: set-load-config.py PROGRAM.exe
"""
import struct
import sys

LOAD_CONFIG_DIRECTORY = 10
SECTION = b".ldcfg"
# The load configuration's size up to and including DependentLoadFlags (a WORD at 0x4E).
LEAST_SIZE = 0x50


def section(data, headers, count, name):
    """The virtual address and the file offset of the section of that name."""
    for header in range(headers, headers + 40 * count, 40):
        if data[header:header + 8].rstrip(b"\0") == name:
            address, _, offset = struct.unpack_from("<III", data, header + 12)
            return address, offset
    raise SystemExit(f"no {name.decode()} section: the program was linked without its load configuration")


def checksum(data, field):
    """The PE checksum: the file's 16-bit words added with their carries, the checksum's own
    field counted as zero, and the file's length."""
    words = data[:field] + b"\0\0\0\0" + data[field + 4:] + b"\0" * (len(data) % 2)
    total = 0
    for (word,) in struct.iter_unpack("<H", words):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return total + len(data)


def main(path):
    with open(path, "rb") as file:
        data = bytearray(file.read())
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise SystemExit(f"{path}: not a Windows program")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic, = struct.unpack_from("<H", data, optional)
    directories, = struct.unpack_from("<I", data, optional + 108)
    if magic != 0x20B or directories <= LOAD_CONFIG_DIRECTORY:
        raise SystemExit(f"{path}: not a 64-bit program with a load configuration directory")
    address, offset = section(data, optional + optional_size, sections, SECTION)
    size, = struct.unpack_from("<I", data, offset)
    if size < LEAST_SIZE:
        raise SystemExit(f"{path}: a load configuration of {size} bytes has no DependentLoadFlags")
    struct.pack_into("<II", data, optional + 112 + 8 * LOAD_CONFIG_DIRECTORY, address, size)
    struct.pack_into("<I", data, optional + 64, checksum(data, optional + 64))
    with open(path, "wb") as file:
        file.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    main(sys.argv[1])
