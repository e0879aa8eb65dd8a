#!/usr/bin/env python3
"""Prints "X Y" of the map's location mark (a small pure blue square) in a
picture (PPM, as ImageMagick's "convert FILE ppm:-" writes it), or nothing."""
import sys


def main():
    data = sys.stdin.buffer.read()
    # P6 header: magic, width, height, maxval, each after white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos:]

    def blue(x, y):
        if x < 0 or y < 0 or x >= width or y >= height:
            return False
        i = 3 * (y * width + x)
        return pixels[i] < 40 and pixels[i + 1] < 40 and pixels[i + 2] > 215

    # Only pure blue pixels can be the mark: look at those alone.
    i = pixels.find(b"\x00\x00\xff")
    while i >= 0:
        if i % 3 == 0:
            x, y = (i // 3) % width, (i // 3) // width
            # i is the mark's top-left pixel: its centre is one in and down.
            cx, cy = x + 1, y + 1
            if all(blue(cx + dx, cy + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)) and not any(
                    blue(cx + d, cy) or blue(cx, cy + d) for d in (-2, 2)):
                print(cx, cy)
                return
        i = pixels.find(b"\x00\x00\xff", i + 1)


main()
