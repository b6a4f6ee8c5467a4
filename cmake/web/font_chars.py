#!/usr/bin/env python3
"""Prints the characters the page's fonts must keep, as pyftsubset's
--unicodes list: printable ASCII and Latin-1, the punctuation texts tend to
use, and every other character that a content text or a source file holds."""
import json
import pathlib
import sys

BASE = [(0x20, 0x7E), (0xA0, 0xFF), (0x2013, 0x2014), (0x2018, 0x201D), (0x2022, 0x2022),
        (0x2026, 0x2026), (0x20AC, 0x20AC)]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def main(content, sources):
    found = set()
    for path in sorted(pathlib.Path(content).rglob("*.json")):
        for s in strings(json.loads(path.read_text(encoding="utf-8"))):
            found.update(ord(c) for c in s)
    for path in sorted(pathlib.Path(sources).rglob("*")):
        if path.suffix in (".cpp", ".h"):
            found.update(ord(c) for c in path.read_text(encoding="utf-8", errors="replace"))
    extra = sorted(c for c in found if c > 0x7E and not any(lo <= c <= hi for lo, hi in BASE) and c != 0xFFFD)
    ranges = [f"U+{lo:04X}-{hi:04X}" for lo, hi in BASE] + [f"U+{c:04X}" for c in extra]
    print("\n".join(ranges))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
