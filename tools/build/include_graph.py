#!/usr/bin/env python3
"""Holds the include graph of game/ to its layering.

Reads every #include of a game/ file in game/**/*.h and game/**/*.cpp (spelt
"game/..." or relative to the including file) and groups a header with its
source into one unit (game/battle/GameScene is GameScene.h with GameScene.cpp).
It fails, printing each circle it finds, on:
  - a circle of units that spans two folders (a folder reaching up into one
    that already includes it);
  - a circle inside one folder of more than three units (a knot that a reader
    cannot take apart one file at a time);
  - a cycle of the folders themselves (folder A includes B and B includes A,
    directly or through other folders), even where no unit circle lies under it.

  include_graph.py [--root DIR] [--allow FILE]

--root is the folder holding game/ (default: this repository). --allow names
findings that are known and being removed elsewhere, one a line as the check
prints them after "finding:"; a listed finding that no longer occurs fails
the check too, so the list can only shrink.
"""

import argparse
import os
import re
import sys
from collections import defaultdict, deque

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".cpp")
MAX_UNITS_IN_FOLDER_CIRCLE = 3


def unit_of(path):
    """game/battle/GameScene.h -> game/battle/GameScene."""
    return os.path.splitext(path)[0]


def folder_of(unit):
    return os.path.dirname(unit)


def included_unit(root, path, included):
    """The game/ unit an include names, or None for a file outside game/."""
    if not included.startswith("game/"):
        beside = os.path.normpath(os.path.join(os.path.dirname(path), included))
        if not beside.startswith("game/") or not os.path.isfile(os.path.join(root, beside)):
            return None
        included = beside.replace(os.sep, "/")
    return unit_of(included)


def read_graph(root):
    """unit -> {included unit: (file, line) of the first include that ties them}."""
    edges = defaultdict(dict)
    game = os.path.join(root, "game")
    for folder, _, files in os.walk(game):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            unit = unit_of(path)
            edges.setdefault(unit, {})
            with open(full, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = included_unit(root, path, match.group(1))
                    if target and target != unit and target not in edges[unit]:
                        edges[unit][target] = (path, number)
    return edges


def strongly_connected(nodes, successors):
    """The strongly connected components of more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(nodes):
        if start in index:
            continue
        work = [(start, iter(sorted(successors(start))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(successors(child)))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                if len(component) > 1:
                    found.append(sorted(component))
    return sorted(found)


def one_cycle(members, successors):
    """The shortest cycle through the first member, inside the component."""
    inside = set(members)
    start = members[0]
    came_from = {}
    queue = deque([start])
    while queue:
        node = queue.popleft()
        for child in sorted(successors(node)):
            if child not in inside:
                continue
            if child == start:
                path = [node]
                while path[-1] != start:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if child not in came_from:
                came_from[child] = node
                queue.append(child)
    return [start, start]


def short(unit):
    return unit[len("game/"):] if unit.startswith("game/") else unit


def check(root):
    """(finding, report lines) for every breach of the layering, in a stable order."""
    edges = read_graph(root)
    findings = []

    for members in strongly_connected(edges, lambda unit: edges.get(unit, {})):
        folders = sorted({folder_of(unit) for unit in members})
        if len(folders) > 1:
            headline = "circle of %d units across %s" % (len(members), ", ".join(folders))
        elif len(members) > MAX_UNITS_IN_FOLDER_CIRCLE:
            headline = "circle of %d units in %s (at most %d may tie)" % (
                len(members), folders[0], MAX_UNITS_IN_FOLDER_CIRCLE)
        else:
            continue
        cycle = one_cycle(members, lambda unit: edges.get(unit, {}))
        lines = [headline, "  for one: " + " -> ".join(short(unit) for unit in cycle)]
        for unit in members:
            for target, (path, number) in sorted(edges[unit].items()):
                if target in members:
                    lines.append("  %s:%d includes %s" % (path, number, short(target)))
        findings.append(("units: " + " ".join(members), lines))

    folder_edges = defaultdict(dict)
    for unit, targets in sorted(edges.items()):
        for target, where in sorted(targets.items()):
            source_folder, target_folder = folder_of(unit), folder_of(target)
            if source_folder != target_folder:
                folder_edges[source_folder].setdefault(target_folder, where)
    folders = set(folder_edges) | {t for targets in folder_edges.values() for t in targets}
    for members in strongly_connected(folders, lambda folder: folder_edges.get(folder, {})):
        cycle = one_cycle(members, lambda folder: folder_edges.get(folder, {}))
        lines = ["cycle of folders: " + " -> ".join(cycle)]
        for source_folder in members:
            for target_folder, (path, number) in sorted(folder_edges[source_folder].items()):
                if target_folder in members:
                    lines.append("  %s reaches %s first at %s:%d" % (
                        source_folder, target_folder, path, number))
        findings.append(("folders: " + " ".join(members), lines))
    return findings


def read_allowed(path):
    allowed = []
    with open(path, encoding="utf-8") as listed:
        for line in listed:
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.append(" ".join(line.split()))
    return allowed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."),
                        help="the folder that holds game/")
    parser.add_argument("--allow", help="a file of known findings, one a line")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)
    if not os.path.isdir(os.path.join(root, "game")):
        print("no game/ folder under %s" % root, file=sys.stderr)
        return 2

    allowed = read_allowed(args.allow) if args.allow else []
    failed = False
    found = set()
    for finding, lines in check(root):
        found.add(finding)
        if finding in allowed:
            print("allowed for now: " + lines[0])
            continue
        failed = True
        print("\n".join(lines))
        print("  finding: " + finding)
    for finding in allowed:
        if finding not in found:
            failed = True
            print("allowed but no longer found (remove it from %s): %s" % (args.allow, finding))
    if not failed:
        print("include graph of %s: no circle across folders, none of more than %d units "
              "in a folder, no cycle of folders%s" % (
                  os.path.join(root, "game"), MAX_UNITS_IN_FOLDER_CIRCLE,
                  " (but for %d allowed for now)" % len(allowed) if allowed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
