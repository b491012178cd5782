#!/usr/bin/env python3
"""Checks the include structure of the code against the order written in the README.

- src/game/<area>/ folders stand in one order, bottom to top, read from the README's
  "Game areas, bottom to top" block: a file may include its own area and areas on
  lower lines, never its own line's neighbours or anything above.
- src/engine includes nothing of src/game or src/render; src/game nothing of src/render.
- Nothing in src/engine or src/game includes an SDL or GL header.
- No two files include each other, directly or through others (a cycle of files).

Usage: check_layout.py [REPO_ROOT]. Prints one line per fault and exits 1 when any.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
PLATFORM_HEADER = re.compile(r'^(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|glad/|OpenGL/|KHR/)', re.I)
SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc', '.inl')
ORDER_HEADING = 'Game areas, bottom to top'


def read_order(readme):
    """The area levels from the README block under ORDER_HEADING: one line per level,
    areas on a line separated by commas, the bottom first."""
    with open(readme, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for i, line in enumerate(lines):
        if ORDER_HEADING in line:
            break
    else:
        raise SystemExit(f'{readme}: no "{ORDER_HEADING}" block')
    levels, inside = [], False
    for line in lines[i + 1:]:
        if line.strip().startswith('```'):
            if inside:
                break
            inside = True
            continue
        if inside and line.strip():
            levels.append([a.strip() for a in line.split('#')[0].split(',') if a.strip()])
    if not levels:
        raise SystemExit(f'{readme}: the "{ORDER_HEADING}" block lists no areas')
    return levels


def source_files(root, sub):
    base = os.path.join(root, 'src', sub)
    for dirpath, _, names in os.walk(base):
        for n in sorted(names):
            if n.endswith(SOURCE_EXT):
                yield os.path.relpath(os.path.join(dirpath, n), os.path.join(root, 'src'))


def includes(root, rel):
    with open(os.path.join(root, 'src', rel), encoding='utf-8', errors='replace') as f:
        for no, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield no, m.group(1), m.group(2)


def area_of(rel):
    parts = rel.split('/')
    return parts[1] if parts[0] == 'game' and len(parts) > 2 else None


def find_cycles(graph):
    """Every strongly connected group of more than one file (or a file including itself)."""
    index, low, on_stack, stack, groups, counter = {}, {}, set(), [], [], [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1 or v in graph.get(v, ()):
                groups.append(sorted(group))

    sys.setrecursionlimit(100000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def check(root):
    faults = []
    levels = read_order(os.path.join(root, 'README.md'))
    level = {a: n for n, line in enumerate(levels) for a in line}
    game_dir = os.path.join(root, 'src', 'game')
    if os.path.isdir(game_dir):
        for d in sorted(os.listdir(game_dir)):
            if os.path.isdir(os.path.join(game_dir, d)) and d not in level:
                faults.append(f'src/game/{d}/: an area missing from the README order')
    graph = {}
    src = os.path.join(root, 'src')
    for sub in ('engine', 'game'):
        for rel in source_files(root, sub):
            graph.setdefault(rel, [])
            here = area_of(rel)
            for no, kind, inc in includes(root, rel):
                where = f'src/{rel}:{no}: #include {inc}'
                if PLATFORM_HEADER.match(inc):
                    faults.append(f'{where}: a platform (SDL/GL) header in {sub}')
                    continue
                if kind != '"':
                    continue
                top = inc.split('/')[0]
                if top == 'render' or (sub == 'engine' and top == 'game'):
                    faults.append(f'{where}: {sub} must not include {top}')
                if os.path.isfile(os.path.join(src, inc)):
                    graph[rel].append(inc)
                there = area_of(inc)
                if sub != 'game' or here is None or there is None or there == here:
                    continue
                if there not in level or here not in level:
                    continue  # reported above as a missing area
                if level[there] >= level[here]:
                    how = 'the same level as' if level[there] == level[here] else 'above'
                    faults.append(f'{where}: area {here} includes {there}, which stands {how} it')
    for group in find_cycles(graph):
        faults.append('files that include each other in a loop: ' + ', '.join('src/' + g for g in group))
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f'{len(faults)} layout fault(s)')
        return 1
    print('layout: every include follows the order')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
