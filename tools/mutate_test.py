#!/usr/bin/env python3
"""Checks of tools/mutate.py's site finder and its restoring of a file: python3 tools/mutate_test.py"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutate  # noqa: E402

SNIPPET = r'''// a comment with if (a < b) beep(1, 2);
#include <array>
#if ZANTOR_ROWS > 2
#endif
static const char* const rows = R"(
0 < 1 " if (x) delay(5);
)";
static void f(int n)
{
    row(0x0f, 0x1e, 0x3c, 0x78, 0xf0, 0xe1, 0xc3, 0x87);
    std::array<int, 3> a = {};
    const char* text = "if (n > 3) beep(2, 4);";
    if (n < 3)
        beep(240, 40);
    else
        pc::delay(80);
    for (int i = 0; i < 5; ++i)
        a[0] += static_cast<int>(i);
    while (n >= 2)
        --n;
    if (n == 7) {
        draw(n,
             2);
    }
}
'''


def changes(text, kind):
    return sorted(m.describe(text).split(": ", 2)[2] for m in mutate.sites("s.cpp", text) if m.kind == kind)


class Sites(unittest.TestCase):
    def test_each_kind_where_the_code_has_it(self):
        t = SNIPPET
        self.assertEqual(changes(t, "boundary"), [
            "`for (int i = 0; i < 5; ++i)` -> `for (int i = 0; i <= 5; ++i)`",
            "`if (n < 3)` -> `if (n <= 3)`",
            "`while (n >= 2)` -> `while (n > 2)`",
        ])
        self.assertIn("`beep(240, 40);` -> `beep(120, 40);`", changes(t, "timing"))
        self.assertIn("`pc::delay(80);` -> `pc::delay(40);`", changes(t, "timing"))
        self.assertIn("`if (n == 7) {` -> `if (n == 8) {`", changes(t, "constant"))
        self.assertIn("`if (n == 7) {` -> `if (!(n == 7)) {`", changes(t, "negated"))
        self.assertEqual(changes(t, "loop count"), ["`for (int i = 0; i < 5; ++i)` -> `for (int i = 1; i < 5; ++i)`"])
        self.assertEqual(changes(t, "if for while"), ["`while (n >= 2)` -> `if (n >= 2)`"])
        # An if with an else cannot become a while.
        self.assertEqual(changes(t, "while for if"), ["`if (n == 7) {` -> `while (n == 7) {`"])
        removed = changes(t, "call removed")
        self.assertIn("`draw(n, 2);` -> `;`", removed)
        self.assertIn("`beep(240, 40);` -> `;`", removed)

    def test_comments_strings_pictures_templates_and_includes_are_left_alone(self):
        for m in mutate.sites("s.cpp", SNIPPET):
            line = SNIPPET.split("\n")[m.line - 1]
            self.assertFalse(line.startswith(("//", "#", "0 < 1", "    row(", "    const char*")),
                             m.describe(SNIPPET))
            self.assertNotIn("std::array", line, m.describe(SNIPPET))
            self.assertNotIn("static_cast", line, m.describe(SNIPPET))


class Restoring(unittest.TestCase):
    def test_the_file_is_back_after_a_failing_build(self):
        class FailingBuild:
            src = tempfile.mkdtemp()

            def make(self, targets):
                with open(path) as f:
                    self.seen = f.read()
                return False, "error"

        scratch = FailingBuild()
        path = os.path.join(scratch.src, "s.cpp")
        with open(path, "w") as f:
            f.write(SNIPPET)
        m = mutate.sites("s.cpp", SNIPPET)[0]
        m.part = "cards21"
        self.assertEqual(mutate.try_mutant(scratch, m, {"s.cpp": SNIPPET}, 1), "did not compile")
        self.assertEqual(scratch.seen, m.apply(SNIPPET))
        with open(path) as f:
            self.assertEqual(f.read(), SNIPPET)


if __name__ == "__main__":
    unittest.main()
