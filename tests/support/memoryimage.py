"""ram.dat as the ways out must leave it: the image loaded at start, a byte of
its own in every cell, written back with only the game's own marks changed."""

SIZE = 65536
SEEDED = bytes((address * 7 + 3) % 256 for address in range(SIZE))

# The cells the game sets when it starts and when it ends.
GAME_RUNNING = {50790: 6, 50791: 1, 50730: 1, 51254: 0}
GAME_ENDED = {50790: 130, 50791: 208, 50730: 0, 51254: 1}


def seeded_with(marks):
    image = bytearray(SEEDED)
    for address, value in marks.items():
        image[address] = value
    return bytes(image)


def differences(got, marks, most=8):
    """What differs from the seeded image with these marks, readably: empty
    when the image is right."""
    expected = seeded_with(marks)
    if len(got) != SIZE:
        return f"{len(got)} bytes instead of {SIZE}"
    wrong = [(address, got[address], expected[address]) for address in range(SIZE) if got[address] != expected[address]]
    return ", ".join(f"cell {a} holds {g}, not {e}" for a, g, e in wrong[:most]) + (" ..." if len(wrong) > most else "")
