#!/usr/bin/env python3
"""Checks for the window smoke test, with nothing but Python's own library.

  check.py png FILE W H      the screenshot is W x H and shows a dealt table: the seven
                             columns, the stock and the table between them
  check.py where W H         prints the points a player clicks (table_targets), one a line
  check.py seed STORE        puts a plain (unsealed) row into the preference store
  check.py sealed STORE      that row has been rewritten sealed
"""
import sqlite3
import struct
import sys
import zlib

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


def felt_like(p):
    r, g, b = p
    return g > r + 25 and g > b + 15


def card_at(rows, x, y, half):
    """A card covers (x, y): hardly any of the patch around it shows the table. A patch, not a
    pixel, since a face's pips and figures and a back's pattern may be any colour."""
    patch = [rows[y + dy][x + dx] for dy in range(-half, half + 1, 2)
             for dx in range(-half, half + 1, 2)]
    return sum(1 for p in patch if felt_like(p)) < 0.1 * len(patch)


def geometry(w, h):
    """The dealt table's layout in canvas units: (pixels per canvas unit, canvas width,
    slot width, slot height, landscape margin), from the canvas rule and the table's layout."""
    if w > h:  # landscape: canvas 720 high
        k = h / 720.0
        cw = 720.0 * w / h
        slot = min((cw - 10) / 11, 140)
        margin = max(0, min(40, (cw - 11 * slot) / 2))  # what the eleven slots leave
    else:  # portrait: canvas 720 wide
        k = w / 720.0
        cw = 720.0
        slot = min(710 / 7.0, 102)
        margin = 0
    return k, cw, slot, slot * 110 / 80, margin


def table_points(w, h):
    """Where the seven columns' first cards and the stock lie on a dealt table, in pixels."""
    k, cw, slot, high, margin = geometry(w, h)
    if w > h:
        columns = [(margin + (i + 0.5) * slot, 20 + 0.15 * high) for i in range(7)]
        stock = (cw - margin - slot / 2, 20 + 1.2 * high + high / 2)
    else:
        columns = [(5 + (i + 0.5) * slot, 100 + 1.2 * high + 0.15 * high) for i in range(7)]
        stock = (720 - 5 - slot / 2, 100 + high / 2)
    scale = lambda p: (int(p[0] * k), int(p[1] * k))
    return [scale(c) for c in columns], scale(stock), max(2, int(slot * k * 0.3))


def table_targets(w, h):
    """Named points a player clicks on the dealt table, in pixels: "stock", "waste" (its
    top card after a draw), "column1".."column7" (each column's face-up card as dealt)
    and the menu bar's buttons ("hint", "new", "undo", "pause", "solve", "help")."""
    k, cw, slot, high, margin = geometry(w, h)
    columns, stock, _ = table_points(w, h)
    targets = {"stock": stock}
    waste_x = stock[0] - int((2 if w > h else 1.8) * slot * k)
    targets["waste"] = (waste_x, stock[1])
    for i, (x, y) in enumerate(columns):
        # Face-down cards overlap by half the face-up step; the face-up card ends the column.
        targets["column%d" % (i + 1)] = (x, int(y + (i * 0.15 * high + 0.5 * high) * k))
    names = ["hint", "new", "undo", "pause", "solve", "help"]
    for i, name in enumerate(names):
        if w > h:  # a block in the bottom-right corner, 444 x 110, 100 above the bottom
            x, y = cw - 5 - 444 + 444 * (i + 0.5) / 6, 720 - 100 - 55
        else:  # a full-width row along the bottom, 120 high
            x, y = 720 * (i + 0.5) / 6, 720.0 * h / w - 60
        targets[name] = (int(x * k), int(y * k))
    return targets


def check_png(path, want_w, want_h):
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    columns, stock, half = table_points(width, height)
    for i, (x, y) in enumerate(columns):
        if not card_at(rows, x, y, half // 2):
            fail("no card at column %d (%d, %d): %s" % (i + 1, x, y, rows[y][x]))
    if not card_at(rows, stock[0], stock[1], half):
        fail("no stock at (%d, %d): %s" % (stock[0], stock[1], rows[stock[1]][stock[0]]))
    # Between the columns' first cards and the stock, the table itself shows.
    gaps = [(x, y) for (x, y) in [(width // 2, int(height * 0.62)), (width // 8, int(height * 0.8))]]
    for x, y in gaps:
        if not felt_like(rows[y][x]):
            fail("no table at (%d, %d): %s" % (x, y, rows[y][x]))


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
    elif what == "where":
        for name, (x, y) in table_targets(int(sys.argv[2]), int(sys.argv[3])).items():
            print(name, x, y)
    elif what == "seed":
        seed(sys.argv[2])
    elif what == "sealed":
        sealed(sys.argv[2])
    else:
        fail("unknown check " + what)
