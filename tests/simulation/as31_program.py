"""as31 programs: assembling one, and the program that calls one generated routine once for
each of a list of requests.

The generator writes an A51 module: a relocatable code segment, a PUBLIC label and an
End line, followed by the C prototype. as31 knows neither segments nor `$` (the current
location), so the module lines become an absolute origin and each `$` becomes a label of
its own line; every other line of the routine goes through as it stands.
"""

import re
import subprocess
from dataclasses import dataclass

# The routine sits well above the calls; the calls start at the reset address.
ROUTINE_ORIGIN = 0xF000

# Byte lengths of the caller's instructions: MOV Rn,#data and LCALL addr16.
MOV_RN_IMMEDIATE_BYTES = 2
LCALL_BYTES = 3

# The registers a C call of the routine loads, per parameter type, low byte first:
# an unsigned char travels in R7, an unsigned int in R6 (high byte) and R7 (low byte).
PARAMETER_REGISTERS = {"unsigned char": ("R7",), "unsigned int": ("R7", "R6")}

SEGMENT_LINE = re.compile(r"\S+ SEGMENT CODE", re.IGNORECASE)
PUBLIC_LINE = re.compile(r"PUBLIC \S+", re.IGNORECASE)
RSEG_LINE = re.compile(r"RSEG\s+\S+", re.IGNORECASE)
END_LINE = re.compile(r"\s*END", re.IGNORECASE)
PROTOTYPE_LINE = re.compile(r"extern void (\w+)\((unsigned char|unsigned int) \w+\);")
CALL_TEXT = re.compile(r"(\w+)\((-?\d+)\);")
# A line of as31's listing: the address, the bytes of the line's machine code, the source.
LISTING_LINE = re.compile(r"([0-9A-F]{4}): ((?:[0-9A-F]{2} )*)\s*(.*)")
LABEL = re.compile(r"(\w+):")


class ListingError(Exception):
    """A program cannot be made of the texts given, or as31 rejects it."""


def assemble(as31, source):
    """Assembles an as31 source file into the .hex and .lst files beside it; returns the
    listing."""
    assembled = subprocess.run([as31, "-l", str(source)], capture_output=True, text=True)
    if assembled.returncode != 0:
        raise ListingError(f"as31 rejects {source}:\n{assembled.stdout}{assembled.stderr}")
    return source.with_suffix(".lst").read_text()


def labelled_code(listing):
    """The address and the machine code of each labelled line of a listing, by label."""
    code = {}
    for line in listing.splitlines():
        match = LISTING_LINE.fullmatch(line)
        label = match and LABEL.match(match.group(3))
        if label:
            code[label.group(1)] = (int(match.group(1), 16), bytes.fromhex(match.group(2)))
    return code


@dataclass(frozen=True)
class Routine:
    name: str
    parameter: str  # "unsigned char" or "unsigned int"
    source: list[str]  # the as31 lines of the routine, from its origin to .end


def split_listing(listing):
    """The assembly lines up to and including End, and the C prototype block after them."""
    lines = listing.split("\r\n")
    for number, line in enumerate(lines):
        if END_LINE.fullmatch(line):
            return lines[: number + 1], lines[number + 1 :]
    raise ListingError("the listing has no End line")


def routine_from_listing(listing):
    assembly, c_block = split_listing(listing)
    prototypes = [m for m in map(PROTOTYPE_LINE.fullmatch, c_block) if m]
    if len(prototypes) != 1:
        raise ListingError("the listing does not end in one C prototype")
    name, parameter = prototypes[0].groups()

    source = []
    for number, line in enumerate(assembly, start=1):
        if SEGMENT_LINE.fullmatch(line) or PUBLIC_LINE.fullmatch(line):
            continue
        if RSEG_LINE.fullmatch(line):
            source.append(f"    .org 0x{ROUTINE_ORIGIN:04X}")
        elif END_LINE.fullmatch(line):
            source.append("    .end")
        elif "$" in line:
            label = f"HERE_{number}"
            source.append(f"{label}:" + line.replace("$", label))
        else:
            source.append(line)
    return Routine(name, parameter, source)


def parse_call(call_text):
    """The routine name and the count of a call text such as DELAYUS(46);."""
    match = CALL_TEXT.fullmatch(call_text)
    if not match:
        raise ListingError(f"{call_text!r} is not a call with a count")
    return match.group(1), int(match.group(2))


def call_block_bytes(routine):
    return len(PARAMETER_REGISTERS[routine.parameter]) * MOV_RN_IMMEDIATE_BYTES + LCALL_BYTES


def program(routine, counts):
    """The program's lines: one C-style call for each count, back to back from address 0,
    then an endless loop, then the routine."""
    registers = PARAMETER_REGISTERS[routine.parameter]
    if len(counts) * call_block_bytes(routine) >= ROUTINE_ORIGIN:
        raise ListingError("too many calls for one program")
    lines = ["    .org 0"]
    for count in counts:
        if not 0 <= count < 1 << (8 * len(registers)):
            raise ListingError(f"the count {count} does not fit an {routine.parameter}")
        for n, register in enumerate(registers):
            lines.append(f"    MOV {register},#{count >> (8 * n) & 0xFF}")
        lines.append(f"    LCALL _{routine.name}")
    lines.append("FINISHED: SJMP FINISHED")
    return lines + routine.source


def call_addresses(routine, count_of_calls):
    """Where each call starts, and where the last one returns to."""
    size = call_block_bytes(routine)
    return [size * n for n in range(count_of_calls + 1)]
