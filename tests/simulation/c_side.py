#!/usr/bin/env python3
"""Compiles the C side of the generated routines with sdcc for the 8051.

The prototype block of each routine variant and the call texts of a few requests of each,
put together in one C file as they were generated (CR LF line ends included), must compile
with sdcc -mmcs51 without an error or a warning.
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

from as31_program import split_listing

# Routine names and requests in microseconds that give the odd 8-bit, the even 8-bit and
# the 16-bit routine; each name has one parameter type, as C requires.
REQUESTS = {
    "delay_odd": [9, 101, 517],
    "DelayEven": [10, 100, 518],
    "DELAY16": [524, 1000, 131845],
}


def texts_for(delay_texts, name, requests):
    result = subprocess.run([delay_texts, name], input="".join(f"{r}\n" for r in requests),
                            capture_output=True, text=True, check=True)
    return [json.loads(line) for line in result.stdout.splitlines()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--texts", required=True, help="the delay_texts program")
    parser.add_argument("--sdcc", required=True)
    parser.add_argument("--work", required=True, help="folder for the C file")
    args = parser.parse_args()

    declarations, calls = [], []
    for name, requests in REQUESTS.items():
        records = texts_for(args.texts, name, requests)
        listings = {r["listing"] for r in records}
        if len(listings) != 1 or not all(r.get("call") for r in records):
            print(f"{name}: {requests} do not give one routine", file=sys.stderr)
            return 1
        declarations.append("\r\n".join(split_listing(listings.pop())[1]))
        calls += ["    " + r["call"] for r in records]

    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    source = work / "delay_calls.c"
    text = "\r\n".join(declarations + ["", "void main(void)", "{", *calls, "}", ""])
    source.write_bytes(text.encode())
    compiled = subprocess.run([args.sdcc, "-mmcs51", "--Werror", "-c", source.name],
                              cwd=work, capture_output=True, text=True)
    print(text.replace("\r\n", "\n"))
    print(compiled.stdout + compiled.stderr, file=sys.stderr)
    return compiled.returncode


if __name__ == "__main__":
    sys.exit(main())
