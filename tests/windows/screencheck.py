"""What a screenshot of the program's window shows of its screen: the text
area (the largest field of one colour in the window), its text lines and
whether they are set in a fixed-pitch font, and how many lines of that pitch
the area holds. Also writes a screenshot's box as a PNG file."""
import cmath
import math
import struct
import zlib

# A pixel this far (the sum of its channels' differences) from the
# background is ink.
INK = 120


def write_png(shot, box, path):
    x0, y0, width, height = box
    raw = bytearray()
    for y in range(y0, y0 + height):
        raw.append(0)
        for x in range(x0, x0 + width):
            raw.extend(shot.pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


class Picture:
    """A box of a screenshot as rows of (r, g, b), read once."""

    def __init__(self, shot, box):
        x0, y0, self.width, self.height = box
        self.rows = [[shot.pixel(x, y) for x in range(x0, x0 + self.width)] for y in range(y0, y0 + self.height)]


def distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2])


def text_area(picture):
    """The background colour of the text area and its box in the picture: the
    most common colour, and the largest block of rows it mostly fills, cut to
    the columns it mostly fills in them."""
    counts = {}
    for row in picture.rows:
        for colour in row:
            counts[colour] = counts.get(colour, 0) + 1
    background = max(counts, key=counts.get)
    full_rows = [sum(colour == background for colour in row) >= 0.6 * picture.width for row in picture.rows]
    best, start = (0, 0), None
    for y, full in enumerate(full_rows + [False]):
        if full and start is None:
            start = y
        elif not full and start is not None:
            best = max(best, (y - start, start), key=lambda run: run[0])
            start = None
    height, top = best
    if height == 0:
        raise AssertionError("no text area in the window")
    columns = [sum(picture.rows[y][x] == background for y in range(top, top + height)) >= 0.6 * height
               for x in range(picture.width)]
    left = columns.index(True)
    right = len(columns) - columns[::-1].index(True)
    return background, (left, top, right - left, height)


def ink_runs(picture, background, area):
    """The text lines in the area as (top, bottom, [(start, end) of each run
    of ink columns]) from top to bottom, and the ink of each pixel row."""
    left, top, width, height = area
    ink = [[distance(picture.rows[y][x], background) > INK for x in range(left, left + width)]
           for y in range(top, top + height)]
    lines, start = [], None
    for y, row in enumerate(ink + [[False]]):
        if any(row) and start is None:
            start = y
        elif not any(row) and start is not None:
            columns = [any(ink[row_index][x] for row_index in range(start, y)) for x in range(width)]
            runs, run_start = [], None
            for x, filled in enumerate(columns + [False]):
                if filled and run_start is None:
                    run_start = x
                elif not filled and run_start is not None:
                    runs.append((run_start, x))
                    run_start = None
            lines.append((start, y, runs))
            start = None
    return lines, {y: sum(row) for y, row in enumerate(ink) if any(row)}


def text_amount(shot, box):
    """How much text the window's screen shows: (text lines, runs of ink)."""
    picture = Picture(shot, box)
    background, area = text_area(picture)
    lines, _ = ink_runs(picture, background, area)
    return len(lines), sum(len(runs) for _, _, runs in lines)


def strongest_period(positions, least, most, step=0.01):
    """The period on which the weighted positions ({position: weight}) line up
    best, and how well: the length of the mean of their phases on it (1: all
    in one phase; positions that keep no period scatter, towards 0)."""
    total = sum(positions.values())
    best = (0.0, least)
    period = least
    while period <= most:
        phase = sum(weight * cmath.exp(2j * math.pi * x / period) for x, weight in positions.items())
        best = max(best, (abs(phase) / total, period))
        period += step
    return best


def analyse(shot, box, rows=24, columns=80):
    """Checks the screen of the window in box: its glyphs keep one pitch (in a
    fixed-pitch font each glyph starts its own cell, so the starts of the runs
    of ink keep the cells' pitch, where a proportional font's scatter), and
    the text area is fitted to the screen's lines and columns at that pitch
    and at the pitch of its lines. Returns (passed, reason)."""
    picture = Picture(shot, box)
    background, area = text_area(picture)
    lines, rows_of_ink = ink_runs(picture, background, area)
    starts = {}
    for _, _, runs in lines:
        for start, _ in runs:
            starts[start] = starts.get(start, 0) + 1
    glyphs = sum(starts.values())
    if len(lines) < 3 or glyphs < 30:
        return False, f"too little text to judge: {len(lines)} lines, {glyphs} glyphs"
    strength, pitch = strongest_period(starts, 5.0, 40.0)
    # Text lines are bands of ink one line pitch apart, whatever the font; a
    # period longer than half the text's height would hold it all in one.
    extent = lines[-1][1] - lines[0][0]
    _, line_pitch = strongest_period(rows_of_ink, 8.0, max(8.0, extent / 2), 0.02)
    area_columns, area_rows = area[2] / pitch, area[3] / line_pitch
    reason = (f"text area {area[2]}x{area[3]} px, {len(lines)} text lines, {glyphs} glyphs; glyph pitch "
              f"{pitch:.2f} px (phase strength {strength:.2f}), line pitch {line_pitch:.2f} px: the area holds "
              f"{area_columns:.1f} columns and {area_rows:.1f} lines")
    faults = []
    if strength < 0.6:
        faults.append("the glyphs keep no one pitch (a proportional font)")
    elif area_columns < columns or area_rows < rows:
        faults.append(f"the text area holds less than {columns} columns by {rows} lines")
    elif area_columns > 1.1 * columns and area_rows > 1.1 * rows:
        faults.append(f"the screen is not fitted to {columns} columns by {rows} lines")
    return not faults, "; ".join(faults + [reason])
