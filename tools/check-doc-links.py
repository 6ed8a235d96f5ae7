#!/usr/bin/env python3
"""Checks the relative links of the Markdown pages (README*.md, CONTRIBUTING.md, docs/*.md and
bench/*/NOTES.md): each must name a file or folder of the clone, and a #fragment must name a
heading of the page it points to, as GitHub derives its anchor. The only links out of the clone
lead to the forge's releases and issues of the repository (../../releases from the top).

usage: python3 tools/check-doc-links.py [ROOT]
"""

import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")
FENCE = re.compile(r"^(```|~~~)")
# The forge's pages of the repository, which it serves beside the files' own pages.
FORGE_PAGES = ("releases", "issues")


def pages(root):
    yield from sorted(root.glob("*.md"))
    yield from sorted(root.glob("docs/*.md"))
    yield from sorted(root.glob("bench/*/*.md"))


def prose(text):
    """The page's lines outside fenced code blocks."""
    inside = False
    for line in text.splitlines():
        if FENCE.match(line.strip()):
            inside = not inside
        elif not inside:
            yield line


def anchor(heading):
    """GitHub's anchor of a heading: lower case, punctuation but hyphens dropped, blanks as hyphens."""
    text = re.sub(r"`([^`]*)`", r"\1", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(page):
    found = set()
    for line in prose(page.read_text(encoding="utf-8")):
        match = re.match(r"#{1,6}\s+(.*)", line)
        if match:
            base = anchor(match.group(1))
            name, n = base, 0
            while name in found:
                n += 1
                name = f"{base}-{n}"
            found.add(name)
    return found


def forge_page(root, page, path):
    """Whether path leads from page to the forge's page of the repository: GitHub shows a page
    at .../OWNER/REPO/blob/BRANCH/FOLDERS/PAGE, so it takes two steps up more than the folders."""
    up = "../" * (len(page.parent.relative_to(root).parts) + 2)
    return path in (up + name for name in FORGE_PAGES)


def broken_links(root):
    for page in pages(root):
        for line in prose(page.read_text(encoding="utf-8")):
            for target in LINK.findall(line):
                if re.match(r"[a-z]+:", target):
                    continue  # a web address or mailto: link, not checked here
                path, _, fragment = target.partition("#")
                if forge_page(root, page, path):
                    continue
                dest = (page.parent / path).resolve() if path else page
                if not dest.exists():
                    yield f"{page.relative_to(root)}: {target}: no such file"
                elif fragment and dest.suffix == ".md" and fragment not in anchors(dest):
                    yield f"{page.relative_to(root)}: {target}: no such heading"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent).resolve()
    problems = list(broken_links(root))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        sys.exit(1)
    print(f"every link of {len(list(pages(root)))} pages resolves")


if __name__ == "__main__":
    main()
