"""Screenshots of the X server as numbers: xwd's dump of the root window read
into rows of pixels, to tell what a player would see without image tools."""
import subprocess


class Screenshot:
    def __init__(self, data):
        fields = [int.from_bytes(data[i:i + 4], "big") for i in range(0, 100, 4)]
        header_size, self.width, self.height = fields[0], fields[4], fields[5]
        self.little = fields[7] == 0
        bits_per_pixel, line_bytes, colours = fields[11], fields[12], fields[19]
        self.masks = fields[14:17]
        self.step = bits_per_pixel // 8
        start = header_size + colours * 12  # the colour map comes before the pixels
        self.rows = [data[start + y * line_bytes:start + y * line_bytes + self.width * self.step]
                     for y in range(self.height)]

    @staticmethod
    def take(env):
        return Screenshot(subprocess.run(["xwd", "-root", "-silent"], env=env, check=True,
                                         capture_output=True).stdout)

    def pixel(self, x, y):
        value = int.from_bytes(self.rows[y][x * self.step:(x + 1) * self.step], "little" if self.little else "big")
        red, green, blue = self.masks
        return ((value & red) >> 16, (value & green) >> 8, value & blue)

    def region(self, box):
        """The pixels of a box (x, y, width, height) as bytes, to compare two looks."""
        x, y, width, height = box
        return b"".join(self.rows[row][x * self.step:(x + width) * self.step] for row in range(y, y + height))

    def colours(self, box):
        """How often each colour occurs in a box."""
        x0, y0, width, height = box
        counts = {}
        for y in range(y0, y0 + height):
            for x in range(x0, x0 + width):
                colour = self.pixel(x, y)
                counts[colour] = counts.get(colour, 0) + 1
        return counts
