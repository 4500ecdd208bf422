#!/usr/bin/env python3
"""Packs the program's PNG icons into one Windows .ico (each size stored as
PNG, which Windows reads since Vista), for the installer and its shortcuts.
Usage: make-icon.py OUT.ico ICON.png..."""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    images = []
    for source in sources:
        data = open(source, "rb").read()
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise SystemExit(f"{source}: {width}x{height} is larger than an icon may be")
        images.append((width, height, data))
    images.sort()
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for width, height, data in images:
        # 256 is written as 0 in the directory's one-byte fields.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        blobs += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + blobs)


if __name__ == "__main__":
    main()
