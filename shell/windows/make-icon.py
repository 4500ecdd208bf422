#!/usr/bin/env python3
"""Makes sedma.ico, the Windows program's icon, from the PNG icons of the
desktop entry: an icon file may hold PNG images as they are (Windows Vista
and later read them), so no image is converted and the sizes stay the ones
drawn. Run from the source root when the icons change:
    shell/windows/make-icon.py packaging/icons shell/windows/sedma.ico
"""
import pathlib
import struct
import sys

SIZES = [16, 24, 32, 48, 64, 128, 256]


def icon(images):
    """The icon file of the (size, PNG bytes) pairs."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        # A width or height of 256 is written as 0.
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    return header + entries + data


def main(source, target):
    images = [(size, (pathlib.Path(source) / f"sedma-{size}.png").read_bytes()) for size in SIZES]
    pathlib.Path(target).write_bytes(icon(images))


if __name__ == "__main__":
    main(*sys.argv[1:3])
