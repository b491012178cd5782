#!/usr/bin/env python3
"""Cases of scripts/check_layout.py on tiny fixture trees: a clean tree passes, and each kind
of fault (an include upward, one between areas of one level, a loop of files, an area missing
from the order, engine reaching into game, a platform header) is named."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import check_layout  # noqa: E402

README = '''# Fixture

Game areas, bottom to top.

```
common
low_a, low_b   # one level
top
```
'''


def tree(files):
    root = tempfile.mkdtemp(prefix='layout_fixture_')
    with open(os.path.join(root, 'README.md'), 'w') as f:
        f.write(README)
    for path, includes in files.items():
        full = os.path.join(root, 'src', path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write('#pragma once\n' + ''.join(f'#include {i}\n' for i in includes))
    return root


CLEAN = {
    'engine/core.h': ['<vector>'],
    'game/common/tags.h': ['"engine/core.h"'],
    'game/low_a/a.h': ['"game/common/tags.h"'],
    'game/low_b/b.h': ['"game/common/tags.h"'],
    'game/top/t.cpp': ['"game/low_a/a.h"', '"game/low_b/b.h"', '"game/top/t.h"'],
    'game/top/t.h': [],
}


class CheckLayout(unittest.TestCase):
    def faults(self, changes):
        files = dict(CLEAN)
        files.update(changes)
        return check_layout.check(tree(files))

    def test_a_clean_tree_passes(self):
        self.assertEqual(self.faults({}), [])

    def test_each_fault_is_named(self):
        cases = [
            ('upward include', {'game/common/tags.h': ['"game/top/t.h"']}, 'area common includes top, which stands above'),
            ('same level', {'game/low_a/a.h': ['"game/low_b/b.h"']}, 'area low_a includes low_b, which stands the same level as'),
            ('loop inside one area', {'game/top/t.h': ['"game/top/t.cpp"']}, 'include each other in a loop: src/game/top/t.cpp, src/game/top/t.h'),
            ('area not in the order', {'game/stray/s.h': []}, 'src/game/stray/: an area missing from the README order'),
            ('engine includes game', {'engine/core.h': ['"game/common/tags.h"']}, 'engine must not include game'),
            ('game includes render', {'game/top/t.h': ['"render/gl.h"']}, 'game must not include render'),
            ('SDL in game', {'game/low_a/a.h': ['<SDL2/SDL.h>']}, 'a platform (SDL/GL) header in game'),
            ('GL in engine', {'engine/core.h': ['<GL/gl.h>']}, 'a platform (SDL/GL) header in engine'),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                found = self.faults(change)
                self.assertTrue(any(expected in f for f in found), f'{expected!r} not in {found}')

    def test_the_order_is_read_from_the_readme(self):
        root = tree(CLEAN)
        self.assertEqual(check_layout.read_order(os.path.join(root, 'README.md')),
                         [['common'], ['low_a', 'low_b'], ['top']])


if __name__ == '__main__':
    unittest.main()
