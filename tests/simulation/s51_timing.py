"""Timing stretches of an 8051 program on the ucsim simulator s51.

The simulator runs a 12 MHz 8051, twelve clocks a machine cycle, so that one machine
cycle lasts one microsecond. A breakpoint at each address in turn stops the run there;
the clocks simulated between two stops are the length of the code between them.
"""

import re
import subprocess

CLOCK_HZ = 12_000_000
CLOCKS_PER_CYCLE = 12

STOP = re.compile(r"Stop at 0x([0-9a-fA-F]+): \((\d+)\) (.*)")
SIMULATED = re.compile(r"Simulated (\d+) ticks")


class SimulationError(Exception):
    """The program did not stop where it should have."""


def stretch_micros(s51, hex_file, addresses, timeout):
    """Runs the program from reset (address 0) and returns, for each address after the
    first, the microseconds from the stop at the previous address to the stop at this one."""
    if addresses[0] != 0:
        raise ValueError("the program starts at the reset address")
    commands = [f"break 0x{address:04x}" for address in addresses[1:]]
    commands += ["run"] * (len(addresses) - 1)
    commands.append("quit")
    try:
        result = subprocess.run(
            [s51, "-t", "C51", "-X", str(CLOCK_HZ), "-b", "-q", hex_file],
            input="\n".join(commands) + "\n",
            capture_output=True,
            text=True,
            timeout=timeout,
        )
    except subprocess.TimeoutExpired:
        raise SimulationError(f"{hex_file} did not reach its last stop within {timeout:.0f} s") from None

    stops = STOP.findall(result.stdout)
    ticks = [int(t) for t in SIMULATED.findall(result.stdout)]
    micros = []
    for n, expected in enumerate(addresses[1:]):
        if n >= len(stops) or n >= len(ticks):
            raise SimulationError(f"the simulator stopped {len(stops)} times; expected at 0x{expected:04x} next\n"
                                  + result.stdout[-2000:] + result.stderr[-2000:])
        address, _, reason = stops[n]
        if int(address, 16) != expected or reason.strip() != "Breakpoint":
            raise SimulationError(f"expected a stop at 0x{expected:04x}, got 0x{address}: {reason}")
        if ticks[n] % CLOCKS_PER_CYCLE:
            raise SimulationError(f"{ticks[n]} clocks are not whole machine cycles")
        micros.append(ticks[n] * 1_000_000 // CLOCK_HZ)
    return micros
