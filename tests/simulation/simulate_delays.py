#!/usr/bin/env python3
"""Runs the generated delay routines of a range of requests on a simulated 8051.

For each request the generator's own texts (the call and the listing) are turned into an
as31 program that makes the call as C does, the program is assembled with as31 and run on
s51 at one machine cycle a microsecond, and the length of the call, from its first
instruction to the return, is checked:

- every routine returns to its caller;
- every length lies within max(2 us, 0.8 %) of the request;
- every length is the one worked out from the 8051's instruction timings
  (`expected_micros`), so that a routine one cycle off fails.

The request, count and measured length of every call go to the results file, which the
accuracy report (tools/delay_accuracy.py) reads.
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

from as31_program import ListingError, assemble, call_addresses, parse_call, program, routine_from_listing
from s51_timing import SimulationError, stretch_micros

ROUTINE_NAME = "DELAYUS"
CALLS_PER_PROGRAM = 1000
# With --sampled, every request that is a multiple of this is simulated, besides the steps.
SAMPLE_STRIDE = 100
# s51 runs a 12 MHz 8051 several times faster than real time; this leaves a wide margin.
HOST_SECONDS_PER_SIMULATED_SECOND = 1.0


def expected_micros(request, parameter, count):
    """The length of a call, worked out from the instruction timings in machine cycles:
    MOV Rn,#data 1, NOP 1, LCALL 2, RET 2, DJNZ 2, CJNE 2.

    8-bit routines (count N in R7): MOV R7 1 + LCALL 2 + DJNZ R7,$ 2 N + RET 2 = 2 N + 5,
    one more with the NOP of the even variant. The odd variant is called with
    N = (request - 7) / 2, the even one with N = (request - 8) / 2: both last the request
    less 2 us.

    16-bit routine (high byte H in R6, low byte L in R7): MOV R7, MOV R6 2 + LCALL 2 +
    CJNE 2, then H times MOV R5,#0FFH 1 + DJNZ R5,$ 2 x 255 + DJNZ R6 2 (513 a pass),
    then DJNZ R7,$ 2 L + RET 2: 513 H + 2 L + 8. A low byte of 0 is first made 1 by
    MOV R7,#01: 513 H + 11.
    """
    if parameter == "unsigned char":
        return request - 2
    high, low = count >> 8, count & 0xFF
    return 513 * high + (2 * low + 8 if low else 11)


def fault_of(request, parameter, count, measured):
    """What is wrong with a measured length, or None."""
    if 1000 * abs(measured - request) > max(2000, 8 * request):
        return f"{measured} us is not within max(2 us, 0.8 %) of the request"
    expected = expected_micros(request, parameter, count)
    if measured != expected:
        return f"{measured} us where the instruction timings give {expected} us"
    return None


def generated_texts(delay_texts, requests):
    """The generator's texts for each request, in request order."""
    result = subprocess.run([delay_texts, ROUTINE_NAME], input="".join(f"{r}\n" for r in requests),
                            capture_output=True, text=True, check=True)
    records = [json.loads(line) for line in result.stdout.splitlines()]
    if [r["micros"] for r in records] != list(requests):
        raise ListingError("the generator's answers do not match the requests")
    return records


def sampled(records):
    """The two ends, every multiple of SAMPLE_STRIDE, and the requests on both sides of every
    step where the count's high byte changes or its low byte wraps or falls back."""
    chosen = {records[0]["micros"], records[-1]["micros"]}
    for before, record in zip(records, records[1:]):
        request = record["micros"]
        if request % SAMPLE_STRIDE == 0:
            chosen.add(request)
        (_, old), (_, new) = parse_call(before["call"]), parse_call(record["call"])
        if old >> 8 != new >> 8 or new & 0xFF < old & 0xFF:
            chosen.update(range(request - 2, request + 2))
    return [r for r in records if r["micros"] in chosen]


def simulate(records, work, as31, s51):
    """Simulates the call of every record; returns (request, count, measured) rows and faults."""
    by_listing = {}
    for record in records:
        by_listing.setdefault(record["listing"], []).append(record)

    rows, faults = [], []
    for listing, group in by_listing.items():
        routine = routine_from_listing(listing)
        for start in range(0, len(group), CALLS_PER_PROGRAM):
            chunk = group[start : start + CALLS_PER_PROGRAM]
            calls = [parse_call(r["call"]) for r in chunk]
            if any(name != routine.name for name, _ in calls):
                raise ListingError(f"a call does not name the routine {routine.name}")
            counts = [count for _, count in calls]

            source = work / f"calls_{chunk[0]['micros']}_{chunk[-1]['micros']}.asm"
            source.write_text("\n".join(program(routine, counts)) + "\n")
            assemble(as31, source)

            simulated_seconds = sum(r["micros"] for r in chunk) / 1e6
            lengths = stretch_micros(s51, str(source.with_suffix(".hex")), call_addresses(routine, len(chunk)),
                                     timeout=60 + simulated_seconds * HOST_SECONDS_PER_SIMULATED_SECOND)
            for record, count, measured in zip(chunk, counts, lengths):
                rows.append((record["micros"], count, measured))
                fault = fault_of(record["micros"], routine.parameter, count, measured)
                if fault:
                    faults.append(f"{record['micros']} us, {record['call']} {fault}")
    return sorted(rows), faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--texts", required=True, help="the delay_texts program")
    parser.add_argument("--as31", required=True)
    parser.add_argument("--s51", required=True)
    parser.add_argument("--work", required=True, help="folder for the programs")
    parser.add_argument("--results", required=True, help="file for request, count and measured length")
    parser.add_argument("--first", type=int, required=True, help="first request in microseconds")
    parser.add_argument("--last", type=int, required=True, help="last request in microseconds")
    parser.add_argument("--sampled", action="store_true",
                        help="only the ends, the steps of the count and every 100th request")
    args = parser.parse_args()

    try:
        records = generated_texts(args.texts, range(args.first, args.last + 1))
        missing = [r["micros"] for r in records if not r.get("call")]
        if missing:
            raise ListingError(f"no routine for {len(missing)} requests, the first {missing[0]} us")
        work = Path(args.work)
        work.mkdir(parents=True, exist_ok=True)
        rows, faults = simulate(sampled(records) if args.sampled else records, work, args.as31, args.s51)
    except (ListingError, SimulationError) as error:
        print(error, file=sys.stderr)
        return 1

    Path(args.results).parent.mkdir(parents=True, exist_ok=True)
    Path(args.results).write_text("".join(f"{r}\t{c}\t{m}\n" for r, c, m in rows))
    worst = max(rows, key=lambda row: abs(row[2] - row[0]))
    print(f"{len(rows)} calls simulated from {args.first} to {args.last} us; "
          f"largest deviation {worst[2] - worst[0]:+d} us at {worst[0]} us")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
