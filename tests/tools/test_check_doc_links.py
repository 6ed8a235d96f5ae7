#!/usr/bin/env python3
"""The link check of the pages (tools/check-doc-links.py) run on a small tree of its own: which
links it lets through and which it reports."""

import importlib.machinery
import tempfile
import types
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "check-doc-links.py"
loader = importlib.machinery.SourceFileLoader("check_doc_links", str(TOOL))
check_doc_links = types.ModuleType(loader.name)
loader.exec_module(check_doc_links)


class BrokenLinks(unittest.TestCase):
    def problems(self, pages):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "docs").mkdir()
            for name, text in pages.items():
                (root / name).write_text(text, encoding="utf-8")
            return sorted(check_doc_links.broken_links(root))

    def test_forge_pages_from_each_folder(self):
        self.assertEqual(self.problems({
            "README.md": "[r](../../releases) [i](../../issues)\n",
            "docs/a.md": "[r](../../../releases) [i](../../../issues)\n",
        }), [])

    def test_other_links_out_of_the_clone(self):
        self.assertEqual(self.problems({
            "README.md": "[a](../releases) [b](../../../releases) [c](../../wiki) [d](../../releases/x)\n",
            "docs/a.md": "[e](../../releases)\n",
        }), [
            "README.md: ../../../releases: no such file",
            "README.md: ../../releases/x: no such file",
            "README.md: ../../wiki: no such file",
            "README.md: ../releases: no such file",
            "docs/a.md: ../../releases: no such file",
        ])

    def test_files_and_headings_of_the_clone(self):
        self.assertEqual(self.problems({
            "README.md": "# Top\n\n## Two words\n\n[a](docs/a.md#b) [b](#two-words) [c](#none) [d](docs/x.md)\n",
            "docs/a.md": "## B\n\n[e](../README.md#top)\n\n```\n[f](nowhere.md)\n```\n",
        }), [
            "README.md: #none: no such heading",
            "README.md: docs/x.md: no such file",
        ])


if __name__ == "__main__":
    unittest.main()
