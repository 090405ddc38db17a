#!/usr/bin/env python3
"""The include wall: the game folders and engine/core reach no backend library's header.

  include_walls.py ROOT --walled DIR... --control DIR=FAMILY,...

Every source file under a walled folder is followed through the project's own headers (a
quoted include that names a file from the root or beside the including file), and any
SDL, cairo, Pango (with GLib), curl, SQLite or libsodium header it reaches, directly or
through them, is reported with the route. A walled folder that does not exist yet is
skipped. Each control folder is a backend that must be seen reaching its own libraries: a
walk that finds nothing there is broken, and says so.
"""
import os
import re
import sys

FAMILIES = [
    ("SDL", re.compile(r"^(SDL2/|SDL\.h$|SDL_)")),
    ("cairo", re.compile(r"^cairo([-./]|$)")),
    ("Pango", re.compile(r"^(pango/|pangocairo|pango[-.])")),
    ("GLib", re.compile(r"^(glib|gobject/|gio/)")),
    ("curl", re.compile(r"^curl/")),
    ("SQLite", re.compile(r"^sqlite3")),
    ("libsodium", re.compile(r"^sodium([./]|$)")),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = (".h", ".hpp", ".hh", ".inl", ".ipp", ".cpp", ".cc", ".cxx")


def family(name):
    for label, pattern in FAMILIES:
        if pattern.search(name):
            return label
    return None


class Walk:
    def __init__(self, root):
        self.root = root
        self.includes = {}  # project file -> [(name, project file or None)]

    def resolve(self, name, including):
        for base in (self.root, os.path.dirname(including)):
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path) and path.startswith(self.root + os.sep):
                return path
        return None

    def parse(self, path):
        if path not in self.includes:
            found = []
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m:
                        quoted = m.group(1) == '"'
                        found.append((m.group(2), self.resolve(m.group(2), path) if quoted else None))
            self.includes[path] = found
        return self.includes[path]

    def backends(self, start):
        """The backend libraries `start` reaches, each with one route: (family, files)."""
        found, came_from, pending = [], {start: None}, [start]
        while pending:
            path = pending.pop()
            for name, target in self.parse(path):
                if target:
                    if target not in came_from:
                        came_from[target] = path
                        pending.append(target)
                elif family(name) and family(name) not in {label for label, _ in found}:
                    route, step = [name], path
                    while step != start:
                        route.insert(0, os.path.relpath(step, self.root))
                        step = came_from[step]
                    found.append((family(name), route))
        return found

    def folder(self, folder):
        """{file: [(family, route)]} for every source file under the folder."""
        out = {}
        for dirpath, _, files in os.walk(os.path.join(self.root, folder)):
            for name in sorted(files):
                if name.endswith(SOURCES):
                    path = os.path.join(dirpath, name)
                    out[os.path.relpath(path, self.root)] = self.backends(path)
        return out


def main(argv):
    root = os.path.realpath(argv[1])
    walled, controls, mode = [], [], None
    for arg in argv[2:]:
        if arg in ("--walled", "--control"):
            mode = arg
        elif mode == "--walled":
            walled.append(arg)
        elif mode == "--control":
            folder, _, families = arg.partition("=")
            controls.append((folder, families.split(",")))
    walk = Walk(root)
    problems = []
    for folder, families in controls:
        seen = {label for found in walk.folder(folder).values() for label, _ in found}
        for label in families:
            if label not in seen:
                problems.append("the walk is broken: %s/ does not reach %s" % (folder, label))
    checked = 0
    for folder in walled:
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for path, found in walk.folder(folder).items():
            checked += 1
            for label, route in found:
                problems.append("%s reaches %s: %s" % (path, label, " -> ".join(route)))
    for p in problems:
        print("include_walls: " + p)
    if problems:
        return 1
    print("include_walls: %d files of %s reach no backend header" % (checked, ", ".join(walled)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
