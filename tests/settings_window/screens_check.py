#!/usr/bin/env python3
"""Checks of the settings window test's screenshots, with nothing but Python's own library.

  screens_check.py guide FILE W H [PREVIOUS]
      a how-to-play page: its picture shows the table with cards on it, its text is there, and
      the picture is not the one of the PREVIOUS page's screenshot
  screens_check.py background BEFORE AFTER X Y
      the table's colour at (X, Y) differs between the two screenshots
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from check import fail, felt_like, read_png  # noqa: E402


def box(rows, x0, y0, x1, y1):
    return [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]


def share(pixels, test):
    return sum(1 for p in pixels if test(p)) / float(len(pixels))


def guide_boxes(w, h):
    """The picture and the text of the guide's panel, in pixels: the panel is 640 x 700 canvas
    units in the middle of the screen, the picture 560 x 280 from 100 units below its top, the
    text below that."""
    k = min(w, h) / 720.0
    top = h / 2.0 - 350 * k
    picture = (int(w / 2 - 270 * k), int(top + 110 * k), int(w / 2 + 270 * k), int(top + 370 * k))
    text = (int(w / 2 - 285 * k), int(top + 400 * k), int(w / 2 + 285 * k), int(top + 520 * k))
    return picture, text


def check_guide(path, w, h, previous):
    width, height, rows = read_png(path)
    if (width, height) != (w, h):
        fail("%s is %dx%d, the window %dx%d" % (path, width, height, w, h))
    picture, text = guide_boxes(w, h)
    shown = box(rows, *picture)
    table = share(shown, felt_like)
    cards = share(shown, lambda p: min(p) > 225)
    if table < 0.35 or cards < 0.03:
        fail("%s: no picture of the table (%.0f%% felt, %.0f%% card)" % (path, table * 100, cards * 100))
    ink = share(box(rows, *text), lambda p: max(p) < 110)
    if ink < 0.02:
        fail("%s: no text under the picture (%.1f%% ink)" % (path, ink * 100))
    if previous:
        _, _, before = read_png(previous)
        changed = share(list(zip(shown, box(before, *picture))),
                        lambda pq: sum(abs(a - b) for a, b in zip(*pq)) > 90)
        if changed < 0.05:
            fail("%s shows the picture of %s" % (path, previous))


def check_background(before, after, x, y):
    _, _, a = read_png(before)
    _, _, b = read_png(after)
    p, q = a[y][x], b[y][x]
    if sum(abs(i - j) for i, j in zip(p, q)) < 60:
        fail("the table at (%d, %d) kept its colour: %s, then %s" % (x, y, p, q))


if __name__ == "__main__":
    what = sys.argv[1]
    if what == "guide":
        check_guide(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                    sys.argv[5] if len(sys.argv) > 5 else None)
    elif what == "background":
        check_background(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    else:
        fail("unknown check " + what)
