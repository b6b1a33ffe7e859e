"""Anti-aliased shapes on a grid of 16 by 16 units, and the icon files made of them."""

import math
import struct

GRID = 16
SAMPLES = 4  # for each pixel, in each direction


def rect(left, top, right, bottom, radius=0.0):
    """Like every shape, a function that tells how far outside of it a point is."""
    def distance(x, y):
        dx = max(left + radius - x, x - right + radius)
        dy = max(top + radius - y, y - bottom + radius)
        return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius
    return distance


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) - radius


def line(width, *points):
    def to_segment(x, y, a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        along = min(1, max(0, ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - a[0] - along * dx, y - a[1] - along * dy)
    return lambda x, y: min(to_segment(x, y, a, b) for a, b in zip(points, points[1:])) - width / 2


def arc(width, cx, cy, radius, start, end, stretch=1.0):
    """Degrees run clockwise from three o'clock."""
    angles = [math.radians(start + (end - start) * step / 20) for step in range(21)]
    return line(width, *[(cx + stretch * radius * math.cos(a), cy + radius * math.sin(a)) for a in angles])


def polygon(*points):
    edge = line(0, *points, points[0])

    def distance(x, y):
        crossings = sum((a[1] > y) != (b[1] > y) and x < a[0] + (y - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in zip(points, points[1:] + points[:1]))
        return -edge(x, y) if crossings % 2 else edge(x, y)
    return distance


def _sample(layers, x, y):
    """A layer is a shape and its colour, and perhaps the colour of an outline one unit wide."""
    for shape, fill, *outline in reversed(layers):
        distance = shape(x, y)
        if distance <= 0:
            return outline[0] if outline and distance > -1 else fill
    return None


def _pixel(layers, column, row, size):
    offsets = [(step + 0.5) / SAMPLES for step in range(SAMPLES)]
    samples = [_sample(layers, (column + dx) * GRID / size, (row + dy) * GRID / size)
               for dx in offsets for dy in offsets]
    colours = [colour for colour in samples if colour is not None]
    if not colours:
        return bytes(4)
    channels = [sum(colour >> shift & 255 for colour in colours) // len(colours) for shift in (0, 8, 16)]
    return bytes(channels + [255 * len(colours) // len(samples)])


def _image(layers, size):
    rows = [[_pixel(layers, column, row, size) for column in range(size)] for row in reversed(range(size))]
    mask_width = (size + 31) // 32 * 32
    masks = [sum((pixel[3] == 0) << (mask_width - 1 - column) for column, pixel in enumerate(row)) for row in rows]
    return (struct.pack("<IiiHH6I", 40, size, 2 * size, 1, 32, *[0] * 6) + b"".join(b"".join(row) for row in rows)
            + b"".join(mask.to_bytes(mask_width // 8, "big") for mask in masks))


def icon_file(layers, sizes=(16, 32)):
    images = [_image(layers, size) for size in sizes]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, image in zip(sizes, images):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + b"".join(images)
