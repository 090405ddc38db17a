#!/usr/bin/env python3
"""Checks for the window smoke test, with nothing but Python's own library.

  check.py png FILE W H      the screenshot is W x H and its middle is felt with the title
  check.py seed STORE        puts a plain (unsealed) row into the preference store
  check.py sealed STORE      that row has been rewritten sealed
"""
import sqlite3
import struct
import sys
import zlib

FELT = (24, 102, 56)  # app/placeholder_scene.cpp
PROBE_KEY = "window_smoke.probe"
PROBE_TEXT = b"left in the clear"


def fail(message):
    print("check.py: " + message)
    sys.exit(1)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        fail("unexpected PNG layout: depth %d colour type %d interlace %d" % (depth, colour, interlace))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def check_png(path, want_w, want_h):
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    felt = light = total = 0
    for y in range(height // 4, 3 * height // 4):
        for x in range(width // 4, 3 * width // 4):
            r, g, b = rows[y][x]
            total += 1
            if all(abs(c - f) <= 6 for c, f in zip((r, g, b), FELT)):
                felt += 1
            elif min(r, g, b) > 180:
                light += 1
    if felt < 0.75 * total:
        fail("only %d of %d middle pixels are felt green; the centre is %s"
             % (felt, total, rows[height // 2][width // 4]))
    if light < 100:
        fail("no title drawn in the middle (%d light pixels)" % light)


def seed(store):
    db = sqlite3.connect(store)
    # The store's own layout (engine/prefs/prefs_database.cpp).
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
               "kind INTEGER NOT NULL, value BLOB, sealed INTEGER NOT NULL DEFAULT 0)")
    db.execute("INSERT OR REPLACE INTO prefs (key, kind, value, sealed) VALUES (?, 1, ?, 0)",
               (PROBE_KEY, PROBE_TEXT))
    db.commit()
    db.close()


def sealed(store):
    db = sqlite3.connect(store)
    row = db.execute("SELECT value, sealed FROM prefs WHERE key = ?", (PROBE_KEY,)).fetchone()
    db.close()
    if row is None:
        fail("the probe row is gone from the store")
    value, is_sealed = row
    if not is_sealed or PROBE_TEXT in bytes(value):
        fail("the probe row is still in the clear: the store was not saved at exit")


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "png":
        check_png(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "seed":
        seed(sys.argv[2])
    elif what == "sealed":
        sealed(sys.argv[2])
    else:
        fail("unknown check " + what)
