#!/usr/bin/env python3
"""Writes one text with every third-party part that Qt's source lists (its qt_attribution.json
files): name, version, licence and copyright, followed by the licence texts it names.

usage: qt-attributions.py QT-SOURCE OUTPUT
"""
import json
import pathlib
import sys


def attributions(source):
    for path in sorted(source.glob("src/**/qt_attribution.json")):
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def main(source, output):
    parts = []
    for folder, entry in attributions(pathlib.Path(source)):
        copyright = entry.get("Copyright", "")
        lines = [f"{entry.get('Name', folder.name)} {entry.get('Version', '')}".rstrip(),
                 f"Licence: {entry.get('License', '')}", "", copyright.strip(), ""]
        for name in str(entry.get("LicenseFile", "")).split():
            license_file = folder / name
            if license_file.is_file():
                lines += [license_file.read_text(encoding="utf-8", errors="replace").rstrip(), ""]
        parts.append("\n".join(lines))
    pathlib.Path(output).write_text(("\n" + "=" * 72 + "\n\n").join(parts), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
