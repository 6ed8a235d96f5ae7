"""Running an 8051 program on the ucsim simulator s51 from stop to stop.

The simulator runs a 12 MHz 8051, twelve clocks a machine cycle, so that one machine
cycle lasts one microsecond. Breakpoints stop the run; the clocks simulated between two
stops are the length of the code between them.
"""

import re
import subprocess
from dataclasses import dataclass
from pathlib import Path

CLOCK_HZ = 12_000_000
CLOCKS_PER_CYCLE = 12

STOP = re.compile(r"Stop at 0x([0-9a-fA-F]+): \((\d+)\) (.*)")
SIMULATED = re.compile(r"Simulated (\d+) ticks")


class SimulationError(Exception):
    """The program did not stop where it should have."""


@dataclass(frozen=True)
class Stop:
    address: int
    reason: str
    cycles: int  # machine cycles simulated since the previous stop (from reset for the first)
    report: str  # what the simulator printed there, the output of the commands at the stop included


def run_to_stops(s51, hex_file, breakpoints, count, timeout, commands_at_stop=()):
    """Runs the program from reset (address 0) with a breakpoint at each of the addresses
    given, `count` times to the next stop, and returns the stops; the commands given run at
    each stop and print into its report."""
    # From a file, which s51 reads in order with its output; what it reads from a pipe it
    # echoes into the middle of what the commands print.
    commands = [f'file "{hex_file}"'] + [f"break 0x{address:04x}" for address in breakpoints]
    commands += ["run", *commands_at_stop] * count
    commands.append("quit")
    command_file = Path(f"{hex_file}.s51")
    command_file.write_text("\n".join(commands) + "\n")
    try:
        result = subprocess.run(
            [s51, "-t", "C51", "-X", str(CLOCK_HZ), "-b", "-q", "-C", str(command_file)],
            stdin=subprocess.DEVNULL,
            capture_output=True,
            text=True,
            timeout=timeout,
        )
    except subprocess.TimeoutExpired:
        raise SimulationError(f"{hex_file} did not reach its last stop within {timeout:.0f} s") from None

    matches = list(STOP.finditer(result.stdout))
    if len(matches) < count:
        raise SimulationError(f"the simulator stopped {len(matches)} times of {count}\n"
                              + result.stdout[-2000:] + result.stderr[-2000:])
    stops = []
    for match, following in zip(matches, matches[1:] + [None]):
        report = result.stdout[match.end() : following.start() if following else None]
        ticks = SIMULATED.search(report)
        if not ticks:
            raise SimulationError(f"no simulated time at the stop at 0x{match.group(1)}")
        if int(ticks.group(1)) % CLOCKS_PER_CYCLE:
            raise SimulationError(f"{ticks.group(1)} clocks are not whole machine cycles")
        stops.append(Stop(int(match.group(1), 16), match.group(3).strip(),
                          int(ticks.group(1)) // CLOCKS_PER_CYCLE, report))
    return stops


def stretch_micros(s51, hex_file, addresses, timeout):
    """Runs the program from reset (address 0) and returns, for each address after the
    first, the microseconds from the stop at the previous address to the stop at this one."""
    if addresses[0] != 0:
        raise ValueError("the program starts at the reset address")
    stops = run_to_stops(s51, hex_file, addresses[1:], len(addresses) - 1, timeout)
    for stop, expected in zip(stops, addresses[1:]):
        if stop.address != expected or stop.reason != "Breakpoint":
            raise SimulationError(f"expected a stop at 0x{expected:04x}, got 0x{stop.address:04x}: {stop.reason}")
    # One machine cycle lasts one microsecond at 12 MHz.
    return [stop.cycles * CLOCKS_PER_CYCLE * 1_000_000 // CLOCK_HZ for stop in stops]
