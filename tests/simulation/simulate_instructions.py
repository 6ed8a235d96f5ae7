#!/usr/bin/env python3
"""Checks the rows of the instruction table against a simulated 8051.

The table comes from the program's own rules (the instruction_rows tool). For each row, an
instance of its mnemonic (instruction_instances.py) is assembled by as31, once for each of
a few values, into one program that sets up the operands, stops on s51 before the instance
and stops again where it went, with the machine's state dumped at both stops:

- bytes: the instance's machine code is as long as the row's ByteCount;
- cycles: it runs in the row's CycleCount machine cycles, each time; a conditional jump is
  seen taken and not taken;
- flags: where the description says which flags change, the PSW bits that change are among
  those it names, each one it names changes for some value, and those it says are kept never
  change; a mention of a flag that description_reading.py cannot read is a fault;
- effects: for the rows whose description begins with a register-transfer statement, that
  statement carried out on the state before the instance gives the state after it, every
  cell but the PSW's (whose flags are checked above).
"""

import argparse
import copy
import json
import re
import subprocess
import sys
from pathlib import Path

from as31_program import ListingError, assemble, labelled_code
from description_reading import (PSW_BITS, Machine, NotationError, Operands, Undefined, execute, read_flags,
                                 read_notation)
from instruction_instances import BRANCHES, CASES, FALLS_THROUGH, INSTANCES, JUMPS
from s51_timing import SimulationError, run_to_stops

# The rows whose descriptions begin with a statement in register-transfer notation.
NOTATION_ROWS = set(range(54)) - {22, 24}
PSW = 0xD0

# What the placeholders of a mnemonic match in an instance, and what they give.
PLACEHOLDERS = {
    "direCt": r"0x([0-9A-F]{2})",
    "#dAtA": r"#0x([0-9A-F]{2})",
    "#dAtA16": r"#0x([0-9A-F]{4})",
    "Rn": r"R([0-7])",
    "@Ri": r"@R([01])",
    "Bit": r"0x2[0-9A-F]\.[0-7]",
    "/Bit": r"/0x2[0-9A-F]\.[0-7]",
    "rel": r"TARGET_\d+",
    "Addr11": r"TARGET_\d+",
    "Addr16": r"TARGET_\d+",
}

# Before each instance: the operands in their places (see instruction_instances.py).
SETUP = (
    "MOV PSW,#0",
    "MOV SP,#0x50",
    "MOV P2,#0",
    "MOV R1,#0x31",
    "MOV DPTR,#{dptr}",
    "MOV A,#{v}",
    "MOVX @DPTR,A",
    "MOVX @R1,A",
    "MOV 0x30,A",
    "MOV 0x31,A",
    "MOV R3,A",
    "MOV 0x20,A",
    "MOV 0x50,A",
    "CPL A",
    "MOV 0x38,A",
    "MOV B,#{b}",
)
# At each stop: internal RAM, the SFRs and the external RAM the instances use, as Intel hex.
DUMPS = ("dump /i iram 0 0x7f", "dump /i sfr 0x80 0xff", "dump /i xram 0 0x1ff")
# Program memory that MOVC reads: 256 different bytes.
TABLE = [(7 * n + 0x5A) & 0xFF for n in range(256)]


def table_rows(tool):
    result = subprocess.run([tool], capture_output=True, text=True, check=True)
    return [json.loads(line) for line in result.stdout.splitlines()]


def filled(text, case, k):
    return text.format(a=f"0x{case.a:02X}", v=f"0x{case.v:02X}", b=f"0x{case.b:02X}",
                       w=f"0x{case.v << 8 | case.a:04X}", dptr=f"0x{0x100 + case.a:04X}",
                       target=f"TARGET_{k}", table="TABLE")


def program(instance):
    """One case after another from 0100H, each stopping at RUN_k, then at NEXT_k or TARGET_k."""
    lines = ["    .org 0", "    LJMP CASE_0", "    .org 0x0100"]
    for k, case in enumerate(CASES):
        lines.append(f"CASE_{k}:")
        lines += [f"    {filled(line, case, k)}" for line in SETUP + instance.prepare]
        lines += [f"    MOV PSW,#0x{case.psw:02X}", f"    MOV A,#0x{case.a:02X}"]
        lines += [f"RUN_{k}: {filled(instance.text, case, k)}", f"NEXT_{k}: SJMP END_{k}", f"TARGET_{k}: NOP",
                  f"END_{k}:"]
    lines.append("DONE: SJMP DONE")
    lines.append("TABLE:")
    lines += ["    .db " + ",".join(f"0x{b:02X}" for b in TABLE[n : n + 16]) for n in range(0, 256, 16)]
    return lines + ["    .end"]


def split_operands(mnemonic):
    operation, _, operands = mnemonic.strip().partition(" ")
    operands = operands.replace(" ", "")
    return operation.upper(), operands.split(",") if operands else []


def operands_of(mnemonic, text):
    """The operands that the instance gives the placeholders of the mnemonic, or None where
    the instance is not an instance of it."""
    operation, forms = split_operands(mnemonic)
    name, given = split_operands(text)
    if name != operation or len(forms) != len(given):
        return None
    direct, found = [], {}
    for form, operand in zip(forms, given):
        pattern = PLACEHOLDERS.get(form)
        if pattern is None:
            if form.upper() != operand.upper():
                return None
            continue
        match = re.fullmatch(pattern, operand)
        if not match:
            return None
        if form == "direCt":
            direct.append(int(match.group(1), 16))
        elif match.groups():
            found[form] = int(match.group(1), 16 if form.startswith("#") else 10)
    immediate = found.get("#dAtA", found.get("#dAtA16"))
    memory = {"MOVC": "code", "MOVX": "xram"}.get(operation, "iram")
    return Operands(tuple(direct), immediate, found.get("Rn"), found.get("@Ri"), memory)


def intel_hex(text):
    """The memories of a text of Intel hex records, one for each end-of-file record."""
    memories, memory = [], {}
    for line in text.splitlines():
        if not line.startswith(":"):
            continue
        record = bytes.fromhex(line[1:].strip())
        if sum(record) & 0xFF or len(record) != record[0] + 5:
            raise SimulationError(f"{line!r} is not an Intel hex record")
        count, address, kind = record[0], record[1] << 8 | record[2], record[3]
        if kind == 1:
            memories.append(memory)
            memory = {}
        elif kind == 0:
            memory.update({address + n: b for n, b in enumerate(record[4 : 4 + count])})
    return memories


def machine_at(stop, code):
    iram, sfr, xram = intel_hex(stop.report)[:3]
    return Machine([iram[a] for a in range(0x80)], {a: sfr[a] for a in range(0x80, 0x100)},
                   [xram[a] for a in range(0x200)], code, stop.address)


class RowCheck:
    """The checks of one row and the faults they find. A run is (case, the machine before the
    instance, the machine after it, whether it fell through or jumped), one for each value."""

    def __init__(self, row, instance):
        self.row = row
        self.instance = instance
        self.faults = []

    def fault(self, text):
        self.faults.append(f"row {self.row['index']} {self.row['mnemonic']!r}: {text}")

    def simulate(self, work, as31, s51):
        source = work / f"row_{self.row['index']}.asm"
        source.write_text("\n".join(program(self.instance)) + "\n")
        labels = labelled_code(assemble(as31, source))
        code = intel_hex(source.with_suffix(".hex").read_text())[0]
        breakpoints = sorted(labels[f"{kind}_{k}"][0] for k in range(len(CASES))
                             for kind in ("RUN", "NEXT", "TARGET"))
        stops = run_to_stops(s51, str(source.with_suffix(".hex")), breakpoints, 2 * len(CASES), timeout=60,
                             commands_at_stop=DUMPS)
        runs, timings = [], set()
        for k, case in enumerate(CASES):
            start, end = stops[2 * k], stops[2 * k + 1]
            went = {labels[f"NEXT_{k}"][0]: FALLS_THROUGH, labels[f"TARGET_{k}"][0]: JUMPS}.get(end.address)
            if start.address != labels[f"RUN_{k}"][0] or went is None:
                self.fault(f"value {k}: stopped at 0x{start.address:04x} and 0x{end.address:04x}, "
                           f"not at the instance and where it goes")
                return []
            timings.add((end.cycles, went))
            runs.append((case, machine_at(start, code), machine_at(end, code), went))
        for cycles, went in sorted(timings):
            if cycles != self.row["cycles"]:
                where = ""
                if self.instance.flow == BRANCHES:
                    where = f" where it {'jumps' if went == JUMPS else 'falls through'}"
                self.fault(f"{self.instance.text!r} takes {cycles} machine cycles{where}, "
                           f"the table says {self.row['cycles']}")
        machine_code = labels["RUN_0"][1]
        if len(machine_code) != self.row["bytes"]:
            self.fault(f"as31 writes {len(machine_code)} bytes ({machine_code.hex(' ').upper()}), "
                       f"the table says {self.row['bytes']}")
        return runs

    def check_flow(self, runs):
        wanted = {FALLS_THROUGH: {FALLS_THROUGH}, JUMPS: {JUMPS},
                  BRANCHES: {FALLS_THROUGH, JUMPS}}[self.instance.flow]
        seen = {went for *_, went in runs}
        if seen != wanted:
            self.fault(f"went {sorted(seen)}, where it {self.instance.flow}")

    def check_flags(self, runs):
        sentence = read_flags(self.row["description"])
        if sentence.unread:
            self.fault(f"what the description says of {', '.join(sentence.unread)} cannot be read")
            return False
        if not sentence.says_what_changes():
            return False
        seen = set()
        for k, (case, before, after, _) in enumerate(runs):
            difference = before.sfr[PSW] ^ after.sfr[PSW]
            changed = {flag for bit, flag in enumerate(reversed(PSW_BITS)) if difference >> bit & 1}
            seen |= changed
            instance = filled(self.instance.text, case, k)
            if sentence.changed and not changed <= sentence.changed:
                self.fault(f"{instance!r} ({case}) changes {sorted(changed - sentence.changed)}, "
                           f"which the description does not name")
            if changed & sentence.kept:
                self.fault(f"{instance!r} ({case}) changes {sorted(changed & sentence.kept)}, "
                           f"which the description says are kept")
            for flag, value in sentence.values.items():
                old, new = (machine.sfr[PSW] >> 7 - PSW_BITS.index(flag) & 1 for machine in (before, after))
                if new != {"置1": 1, "清0": 0, "取反": 1 - old}[value]:
                    self.fault(f"{instance!r} ({case}) leaves {flag}={new}, where the description says {value}")
        for flag in sorted(sentence.changed - seen):
            self.fault(f"{flag}, named as changing, changes for none of the values")
        return True

    def check_effects(self, runs, mnemonic):
        try:
            statements = read_notation(self.row["description"])
        except NotationError as error:
            self.fault(f"the statement of the description cannot be read: {error}")
            return 0
        checked = 0
        for k, (case, before, after, _) in enumerate(runs):
            predicted = copy.deepcopy(before)
            try:
                written = execute(statements, predicted, operands_of(mnemonic, filled(self.instance.text, case, k)))
            except Undefined:
                continue
            except NotationError as error:
                self.fault(f"the statement of the description cannot be carried out: {error}")
                return 0
            observed = after.cells()
            for cell, value in predicted.cells().items():
                if cell == ("sfr", PSW) or (cell == ("pc",) and cell not in written):
                    continue
                if observed[cell] != value:
                    self.fault(f"{filled(self.instance.text, case, k)!r} ({case}): {cell} holds "
                               f"{observed[cell]:02X}H where the statement gives {value:02X}H")
            checked += 1
        if not checked:
            self.fault("the statement gives a result for none of the values")
        return checked


def check_row(row, work, as31, s51):
    """Returns the faults of the row, whether its flags and whether its effects were checked."""
    instance = INSTANCES[row["index"]]
    check = RowCheck(row, instance)
    mnemonic = row["mnemonic"]
    if instance.spelling:
        written, taken = instance.spelling
        if mnemonic != written:
            check.fault(f"the instance's note is about the spelling {written!r}")
        mnemonic = taken
    if any(operands_of(mnemonic, filled(instance.text, case, k)) is None for k, case in enumerate(CASES)):
        check.fault(f"{instance.text!r} is not an instance of {mnemonic!r}")
        return check.faults, False, False
    runs = check.simulate(work, as31, s51)
    if not runs:
        return check.faults, False, False
    check.check_flow(runs)
    flags = check.check_flags(runs)
    effects = row["index"] in NOTATION_ROWS and check.check_effects(runs, mnemonic) > 0
    return check.faults, flags, effects


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rows", required=True, help="the instruction_rows program")
    parser.add_argument("--as31", required=True)
    parser.add_argument("--s51", required=True)
    parser.add_argument("--work", required=True, help="folder for the programs")
    args = parser.parse_args()

    rows = table_rows(args.rows)
    if sorted(INSTANCES) != [row["index"] for row in rows]:
        print("the table of instances does not have one instance for each row", file=sys.stderr)
        return 1
    work = Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    faults, flag_rows, effect_rows = [], 0, 0
    for row in rows:
        try:
            row_faults, flags, effects = check_row(row, work, args.as31, args.s51)
        except (ListingError, SimulationError) as error:
            row_faults, flags, effects = [f"row {row['index']} {row['mnemonic']!r}: {error}"], False, False
        faults += row_faults
        flag_rows += flags
        effect_rows += effects
    print(f"{len(rows)} instruction rows, each an instance assembled by as31 and run on s51 over "
          f"{len(CASES)} values: bytes and cycles of {len(rows)} rows checked, flags of {flag_rows}, "
          f"effects of {effect_rows}; {len(faults)} faults")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
