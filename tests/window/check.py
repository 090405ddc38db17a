#!/usr/bin/env python3
"""Checks and tools for the window tests, with nothing but Python's own library.

  check.py png FILE W H      the screenshot is W x H and shows a dealt table: the seven
                             columns, the stock and the table between them
  check.py icon FILE SIZE    the program's icon: SIZE x SIZE with its alpha, a rounded tile
                             of table felt with a white card face on it
  check.py home FILE W H     the screenshot is W x H and shows the home screen: the emblem
                             of cards over the title and the PLAY button
  check.py same A B          two screenshots of the table agree below the header strip
  check.py search FILE W H   the competitor search's dialog over the dimmed home screen
  check.py race FILE W H     a race: both progress bars' tracks, the competitor's bar begun,
                             and the race clock
  check.py ticked A B W H    the race clock shows another time in B than in A
  check.py guide FILE W H [PREVIOUS]
                             a page of the how-to-play guide: its picture of the table with
                             cards on it and its text, and not the picture of PREVIOUS
  check.py recoloured A B    the table's colour at the screen's left edge differs between
                             the two screenshots (of the home screen or the game)
  check.py point WHAT W H    where to click in a W x H window: play, multiplayer, menu-N (button N of the
                             game's menu bar), pause-continue, pause-home, new-close,
                             quit-yes (a question's yes), stock, column-N, home-settings,
                             home-theme, leaderboard, new-winnable, new-random, new-replay,
                             result-done,
                             theme-back-N, theme-table-N, theme-ok, guide-next
  check.py close WINDOW      asks the window to close, as a window manager's close does
  check.py waste FILE W H card|empty   the waste's first place shows a card, or the table
  check.py dialog FILE W H   a dialog's panel is open in the middle of the window
  check.py chart FILE W H    the statistics dialog shows its chart of winning times
  check.py mark FILE W H won|winnable|lost|unknown|none
                             the header's mark of whether the deal can still be won
                             (portrait)
  check.py where W H         prints the points a player clicks (table_targets), one a line
  check.py seed STORE        puts a plain (unsealed) row into the preference store
  check.py sealed STORE      that row has been rewritten sealed
"""
import ctypes
import ctypes.util
import sqlite3
import struct
import sys
import zlib

PROBE_KEY = "window_smoke.probe"
PROBE_TEXT = b"left in the clear"


def fail(message):
    print("check.py: " + message)
    sys.exit(1)


def read_png(path, alpha=False):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA, non-interlaced PNG; with
    alpha, rows of (r, g, b, a) of an RGBA one."""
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
    if alpha and bpp != 4:
        fail(path + " has no alpha")
    pixel = 4 if alpha else 3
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
        rows.append([tuple(line[x * bpp:x * bpp + pixel]) for x in range(width)])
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


def check_icon(path, size):
    width, height, rows = read_png(path, alpha=True)
    if (width, height) != (size, size):
        fail("%s is %dx%d, not %dx%d" % (path, width, height, size, size))
    last = size - 1
    for x, y in [(0, 0), (last, 0), (0, last), (last, last)]:
        if rows[y][x][3] != 0:
            fail("%s: the corner (%d, %d) is not transparent: a square, not a tile" % (path, x, y))
    if rows[size // 2][size // 2][3] != 255:
        fail("%s: the middle is not opaque" % path)
    edge = rows[size // 2][max(1, size // 16)]
    if not felt_like(edge[:3]):
        fail("%s: no table felt at the left edge: %s" % (path, edge))
    white = sum(1 for row in rows for p in row if min(p[:3]) > 225 and p[3] == 255)
    if white < 0.05 * size * size:
        fail("%s: no card face to be seen (%d white pixels)" % (path, white))


def canvas(w, h):
    """(pixels per canvas unit, canvas width, canvas height) by the canvas rule."""
    if w > h:
        return h / 720.0, 720.0 * w / h, 720.0
    return w / 720.0, 720.0, 720.0 * h / w


def point(what, w, h):
    """A spot to click, in window pixels, from the screens' own layout (canvas units, y down)."""
    k, cw, ch = canvas(w, h)
    if what == "play":  # the home column's middle, PLAY 40 units below it
        x, y = cw / 2, ch / 2 + 40
    elif what == "multiplayer":  # the second row of small buttons, on the left
        x, y = cw / 2 - 114, ch / 2 + 282
    elif what.startswith("menu-") and w <= h:  # portrait: six buttons along the bottom
        x, y = (int(what[5:]) + 0.5) * cw / 6, ch - 60
    elif what in ("pause-continue", "pause-home"):  # the pause panel (600 x 500): its buttons
        x, y = cw / 2 + (130 if what == "pause-home" else -130), ch / 2 + 250 - 70
    elif what == "new-close":  # the new-deal panel (600 x 560): the close button in its corner
        x, y = cw / 2 + 300 - 46, ch / 2 - 280 + 46
    elif what == "quit-yes":  # the quit question's panel (600 x 380): its left-hand button
        x, y = cw / 2 - 130, ch / 2 + 190 - 70
    elif what in ("new-winnable", "new-random", "new-replay"):  # the new-deal choices
        x, y = cw / 2, ch / 2 + {"new-winnable": -100, "new-random": 10, "new-replay": 120}[what]
    elif what == "result-done":  # the result dialog (620 x 760): Done at its foot
        x, y = cw / 2, ch / 2 + 380 - 80
    elif what == "leaderboard":  # the home column's third small button, top row
        x, y = cw / 2 + 228, ch / 2 + 170
    elif what in ("home-settings", "home-theme"):  # the row of small buttons under PLAY
        x, y = cw / 2 + (-228 if what == "home-settings" else 0), ch / 2 + 170
    elif what.startswith("theme-"):  # the theme panel (660 x 700): a row of options, its OK
        top = ch / 2 - 350
        if what == "theme-ok":
            x, y = cw / 2 - 130, top + 700 - 70
        else:
            row, option = what[6:].rsplit("-", 1)
            x, y = cw / 2 - 210 + 140 * int(option), top + (361 if row == "back" else 516)
    elif what == "guide-next":  # the guide's panel (640 x 700): Next at its foot
        x, y = cw / 2 + 200, ch / 2 + 350 - 54
    elif what == "stock":
        return table_points(w, h)[1]
    elif what.startswith("column-"):  # the first card of a column
        return table_points(w, h)[0][int(what[7:])]
    else:
        fail("no point " + what)
    return int(x * k), int(y * k)


def check_home(path, want_w, want_h):
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    k, cw, ch = canvas(width, height)
    # PLAY's green, brighter than the felt, to the right of its label.
    x, y = int((cw / 2 + 150) * k), int((ch / 2 + 40) * k)
    r, g, b = rows[y][x]
    if not (g > 135 and g > r + 60):
        fail("no PLAY button at (%d, %d): %s" % (x, y, rows[y][x]))
    # The emblem's cards: mostly paper-white around the middle of the fan.
    x, y, half = int(cw / 2 * k), int((ch / 2 - 250) * k), max(2, int(40 * k))
    patch = [rows[y + dy][x + dx] for dy in range(-half, half + 1, 2) for dx in range(-half, half + 1, 2)]
    if sum(1 for p in patch if min(p) > 200) < 0.3 * len(patch):
        fail("no cards above the title at (%d, %d): %s" % (x, y, rows[y][x]))
    if not felt_like(rows[2][2]):
        fail("no table in the corner: %s" % (rows[2][2],))


def check_search(path, want_w, want_h):
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    k, cw, ch = canvas(width, height)
    # The panel (600 x 380) in the middle: paper-light between its message and its button.
    x, y = int(cw / 2 * k), int((ch / 2 + 60) * k)
    if min(rows[y][x]) < 190:
        fail("no search dialog at (%d, %d): %s" % (x, y, rows[y][x]))
    if max(rows[2][2]) > 90:
        fail("the home screen is not dimmed behind the search: %s" % (rows[2][2],))


def race_points(w, h):
    """The race bar's places in pixels: each side's track as (left, right, y) and the clock's
    box as (left, top, right, bottom). In portrait the bar fills the header strip across the
    top; in landscape it is 444 units wide at the right end of the strip along the bottom."""
    k, cw, ch = canvas(w, h)
    if w > h:
        left, width, middle = cw - 5 - 444, 444.0, ch - 50
    else:
        left, width, middle = 0.0, 720.0, 40.0
    side = 0.37 * width - 24
    tracks = []
    for centre in (left + 0.185 * width, left + 0.815 * width):
        tracks.append((int((centre - side / 2) * k), int((centre + side / 2) * k), int((middle + 14) * k)))
    clock_x, clock_y = left + width / 2, middle + 10
    clock = (int((clock_x - 60) * k), int((clock_y - 20) * k), int((clock_x + 60) * k), int((clock_y + 20) * k))
    return tracks, clock


def check_race(path, want_w, want_h):
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    k, _, _ = canvas(width, height)
    (mine, theirs), (cx0, cy0, cx1, cy1) = race_points(width, height)
    for name, (x0, x1, y) in (("player's", mine), ("competitor's", theirs)):
        # A track is a pill darker than what lies just above it: look a little way in from
        # its right end, where the bar has not yet reached.
        x = x1 - (x1 - x0) // 5
        inside, above = rows[y][x], rows[y - int(16 * k)][x]
        if inside[1] > 0.8 * above[1]:
            fail("no %s track at (%d, %d): %s under %s" % (name, x, y, inside, above))
    x0, x1, y = theirs
    orange = [p for p in rows[y][x0:x0 + (x1 - x0) // 4] if p[0] > 200 and 70 < p[1] < 200 and p[2] < 110]
    if not orange:
        fail("the competitor's bar has not begun: %s" % (rows[y][x0 + 4],))
    white = sum(1 for row in rows[cy0:cy1] for p in row[cx0:cx1] if min(p) > 215)
    if white < 40:
        fail("no race clock at (%d, %d): %d white pixels" % (cx0, cy0, white))


def check_ticked(first, second, w, h):
    _, _, a = read_png(first)
    _, _, b = read_png(second)
    _, (x0, y0, x1, y1) = race_points(w, h)
    if all(a[y][x0:x1] == b[y][x0:x1] for y in range(y0, y1)):
        fail("the race clock stands still")


def check_same(first, second):
    w1, h1, a = read_png(first)
    w2, h2, b = read_png(second)
    if (w1, h1) != (w2, h2):
        fail("the screenshots are %dx%d and %dx%d" % (w1, h1, w2, h2))
    k, _, _ = canvas(w1, h1)
    top = int(100 * k) if w1 <= h1 else 0  # the header strip with the running clock
    bottom = h1 if w1 <= h1 else int(h1 - 110 * k)  # in landscape the strip is at the bottom
    differ = total = 0
    for y in range(top, bottom):
        for p, q in zip(a[y], b[y]):
            total += 1
            if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > 40:
                differ += 1
    if differ > 0.002 * total:
        fail("the tables differ in %d of %d pixels" % (differ, total))


def box(rows, x0, y0, x1, y1):
    return [rows[y][x] for y in range(int(y0), int(y1)) for x in range(int(x0), int(x1))]


def share(pixels, test):
    return sum(1 for p in pixels if test(p)) / float(len(pixels))


def check_guide(path, want_w, want_h, previous):
    """The guide's panel (640 x 700 canvas units) in the middle of the screen: the page's
    picture (560 x 280) 100 units below its top, the page's text below the picture."""
    width, height, rows = read_png(path)
    if (width, height) != (want_w, want_h):
        fail("screenshot is %dx%d, the window %dx%d" % (width, height, want_w, want_h))
    k, cw, ch = canvas(width, height)
    top = ch / 2 - 350
    picture = box(rows, (cw / 2 - 270) * k, (top + 110) * k, (cw / 2 + 270) * k, (top + 370) * k)
    table, cards = share(picture, felt_like), share(picture, lambda p: min(p) > 225)
    if table < 0.35 or cards < 0.03:
        fail("%s: no picture of the table (%.0f%% felt, %.0f%% card)" % (path, table * 100, cards * 100))
    text = box(rows, (cw / 2 - 285) * k, (top + 400) * k, (cw / 2 + 285) * k, (top + 520) * k)
    if share(text, lambda p: max(p) < 110) < 0.02:
        fail("%s: no text under the picture" % path)
    if previous:
        _, _, before = read_png(previous)
        was = box(before, (cw / 2 - 270) * k, (top + 110) * k, (cw / 2 + 270) * k, (top + 370) * k)
        if share(list(zip(picture, was)), lambda pq: sum(abs(a - b) for a, b in zip(*pq)) > 90) < 0.05:
            fail("%s shows the picture of %s" % (path, previous))


def check_recoloured(first, second):
    _, height, a = read_png(first)
    _, _, b = read_png(second)
    x, y = 12, int(height * 0.62)  # the table at the left edge, clear of buttons and cards
    if sum(abs(i - j) for i, j in zip(a[y][x], b[y][x])) < 60:
        fail("the table at (%d, %d) kept its colour: %s, then %s" % (x, y, a[y][x], b[y][x]))


def close(window):
    """Sends WM_DELETE_WINDOW, the message a window manager's close button sends."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                    ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                    ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    display = x11.XOpenDisplay(None)
    if not display:
        fail("no X display")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
        fail("the close message was not sent")
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def check_waste(path, w, h, want):
    width, height, rows = read_png(path)
    if w > h:
        fail("the waste check knows the portrait table only")
    k = w / 720.0
    slot = min(710 / 7.0, 102)
    high = slot * 110 / 80
    x, y = int((720 - 5 - slot / 2 - 1.8 * slot) * k), int((100 + high / 2) * k)
    covered = card_at(rows, x, y, max(2, int(slot * k * 0.3)))
    if covered != (want == "card"):
        fail("the waste at (%d, %d) shows %s, not %s" % (x, y, "a card" if covered else "the table", want))


def check_dialog(path, w, h):
    """Much of the middle of the window is a dialog's light panel (its buttons and text
    cover the rest)."""
    width, height, rows = read_png(path)
    k, cw, ch = canvas(width, height)
    box = [rows[y][x] for y in range(int((ch / 2 - 120) * k), int((ch / 2 + 120) * k), 3)
           for x in range(int((cw / 2 - 250) * k), int((cw / 2 + 250) * k), 3)]
    light = sum(1 for r, g, b in box if min(r, g, b) > 225 and max(r, g, b) - min(r, g, b) < 30)
    if light < 0.3 * len(box):
        fail("no dialog panel in the middle (%d of %d pixels are panel)" % (light, len(box)))


def check_chart(path, w, h):
    width, height, rows = read_png(path)
    k, cw, ch = canvas(width, height)
    bars = 0
    for y in range(int((ch / 2 + 20) * k), int((ch / 2 + 240) * k)):
        for x in range(int((cw / 2 - 250) * k), int((cw / 2 + 250) * k)):
            r, g, b = rows[y][x]
            if (g > r + 50 and g > b + 20) or (r > 200 and g > 150 and b < 120):
                bars += 1
    if bars < 200:
        fail("no bars of the chart in the statistics dialog (%d pixels)" % bars)


MARK_COLOURS = {"won": (232, 182, 58), "winnable": (52, 168, 83), "lost": (204, 52, 52),
                "unknown": (150, 156, 162)}


def check_mark(path, w, h, want):
    """The mark's disc, 36 units wide, 30 units in from the header strip's right end."""
    width, height, rows = read_png(path)
    if (width, height) != (w, h) or w > h:
        fail("%s: %dx%d is not the portrait window asked for" % (path, width, height))
    k, cw, _ = canvas(w, h)
    cx, cy, r = (cw - 30) * k, 40 * k, 14 * k
    pixels = box(rows, cx - r, cy - r, cx + r, cy + r)
    near = lambda c: (lambda p: max(abs(p[i] - c[i]) for i in range(3)) < 40)
    shares = {name: share(pixels, near(c)) for name, c in MARK_COLOURS.items()}
    best = max(shares, key=shares.get)
    shown = best if shares[best] > 0.3 else "none"
    if shown != want:
        fail("%s: the mark reads %s, not %s (%s)" % (path, shown, want, shares))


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
    elif what == "icon":
        check_icon(sys.argv[2], int(sys.argv[3]))
    elif what == "home":
        check_home(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "same":
        check_same(sys.argv[2], sys.argv[3])
    elif what == "search":
        check_search(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "race":
        check_race(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "ticked":
        check_ticked(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
    elif what == "guide":
        check_guide(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]),
                    sys.argv[5] if len(sys.argv) > 5 else None)
    elif what == "recoloured":
        check_recoloured(sys.argv[2], sys.argv[3])
    elif what == "point":
        print("%d %d" % point(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])))
    elif what == "close":
        close(int(sys.argv[2]))
    elif what == "waste":
        check_waste(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == "dialog":
        check_dialog(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "chart":
        check_chart(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    elif what == "mark":
        check_mark(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5])
    elif what == "where":
        for name, (x, y) in table_targets(int(sys.argv[2]), int(sys.argv[3])).items():
            print(name, x, y)
    elif what == "seed":
        seed(sys.argv[2])
    elif what == "sealed":
        sealed(sys.argv[2])
    else:
        fail("unknown check " + what)
