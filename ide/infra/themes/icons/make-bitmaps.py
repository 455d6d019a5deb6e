#!/usr/bin/env python3
"""Draws the two bitmap icons that are not SVG: the animated status icon of
each theme (a turning orange ring, 16 x 16 GIF) and the pixel-grid preview
picture (PNG). Run once by hand; the results are kept beside this script."""
import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def ring_frame(step, frames, size=16):
    """Indices 0 (transparent) and 1 (ring) of one frame."""
    start = 360.0 * step / frames
    pixels = []
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - size / 2, y + 0.5 - size / 2
            r = math.hypot(dx, dy)
            angle = (math.degrees(math.atan2(dy, dx)) - start) % 360
            pixels.append(1 if 4.5 <= r <= 7.0 and angle <= 270 else 0)
    return pixels


def lzw_uncompressed(pixels, min_code_size=7):
    """LZW data that never grows past 8-bit codes: a clear code every 126
    literal codes keeps the table small, so every code is one byte."""
    clear = 1 << min_code_size
    out = bytearray()
    for i in range(0, len(pixels), 126):
        out.append(clear)
        out.extend(pixels[i:i + 126])
    out.append(clear + 1)  # end of information
    blocks = bytearray()
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks.append(len(chunk))
        blocks.extend(chunk)
    blocks.append(0)
    return bytes([min_code_size]) + bytes(blocks)


def write_gif(path, ring_rgb, frames=8, size=16):
    palette = bytearray(128 * 3)
    palette[3:6] = bytes(ring_rgb)
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", size, size, 0x80 | 0x70 | 6, 0, 0)
    data += palette
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(frames):
        data += b"\x21\xf9\x04" + struct.pack("<BHBB", 0x09, 10, 0, 0)  # 0.1 s, transparent 0
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        data += lzw_uncompressed(ring_frame(step, frames, size))
    data += b"\x3b"
    path.write_bytes(bytes(data))


def write_png(path, size=64, cell=8):
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            on_grid = x % cell == 0 or y % cell == 0
            shade = 0x90 if on_grid else (0xE8 if (x // cell + y // cell) % 2 else 0xD0)
            rows.extend((shade, shade, shade))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b"")
    path.write_bytes(png)


if __name__ == "__main__":
    (HERE / "bitmaps").mkdir(exist_ok=True)
    write_gif(HERE / "bitmaps" / "status_korvane_light.gif", (0xF6, 0x74, 0x00))
    write_gif(HERE / "bitmaps" / "status_korvane_dark.gif", (0xFF, 0x99, 0x33))
    write_png(HERE / "bitmaps" / "pixel_grid_preview.png")
