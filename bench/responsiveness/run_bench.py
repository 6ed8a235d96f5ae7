#!/usr/bin/env python3
"""Runs the start-up and keystroke benchmarks on the X display of DISPLAY, which has a window
manager (run.sh gives them one of their own), and prints their medians beside the targets.
With --wine, times the start-up of the Windows program and of the Windows floor under Wine
instead, in the Wine prefix of WINEPREFIX (run-wine.sh gives them both), with the first_frame
of the Linux build.

usage: run_bench.py BUILD-DIRECTORY
       run_bench.py --wine WINDOWS-BUILD-DIRECTORY BUILD-DIRECTORY
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

STARTUP_RUNS = 31  # of each program, after WARM_UP_RUNS that are not counted
WARM_UP_RUNS = 2
IDLE_MS = 500  # the shown window is left alone this long before it is closed
KEYSTROKE_REPETITIONS = 9

STARTUP_RATIO_TARGET = 1.2
MEMORY_RATIO_TARGET, MEMORY_ALLOWANCE_MIB = 1.2, 5.0
RULES_TARGET_US = 100.0
KEYSTROKE_TARGET_US = 4000.0
LONG_LINE_RATIO_TARGET = 1.5  # a key on a 2 M-character line against the same key on 100 characters

KEYSTROKES = [
    ("query_blank", "query: one blank, every instruction listed"),
    ("query_djnz", "query: djnz typed to its last letter"),
    ("show_all_instructions", "category switch, show-all: instructions"),
    ("show_all_keywords", "category switch, show-all: C51 keywords"),
    ("show_all_registers", "category switch, show-all: registers"),
    ("delay_8bit_odd", "delay box: 8-bit odd routine (101 us)"),
    ("delay_8bit_even", "delay box: 8-bit even routine (100 us)"),
    ("delay_16bit_us", "delay box: 16-bit routine (1000 us)"),
    ("delay_16bit_ms", "delay box: 16-bit routine (10 ms)"),
]

LINE_KEYS = [("typing", "typing a letter"), ("left", "Left"), ("right", "Right"), ("backspace", "Backspace"),
             ("delete", "Delete")]


def machine():
    model = next((line.split(":", 1)[1].strip() for line in Path("/proc/cpuinfo").read_text().splitlines()
                  if line.startswith("model name")), "unknown CPU")
    return (f"{os.cpu_count()} CPUs ({model}), load average {os.getloadavg()[0]:.2f}, "
            f"running at nice {os.getpriority(os.PRIO_PROCESS, 0)}")


def session_environment(work):
    """The environment of the programs measured: the X display and nothing of the caller's Qt settings
    or desktop session."""
    env = {name: value for name, value in os.environ.items()
           if not name.startswith("QT_") and name not in ("DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER")}
    env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=str(work / "runtime"))
    (work / "runtime").mkdir(mode=0o700)
    return env


def first_frame(tools, command, env):
    """Milliseconds to the first frame, milliseconds on a processor by then, and peak memory in MiB
    of one run of `command`."""
    result = subprocess.run([str(tools / "first_frame"), str(IDLE_MS), *map(str, command)], env=env,
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0 or result.stderr.strip():
        sys.exit(f"{command[-1]} did not start cleanly:\n{result.stderr}")
    milliseconds, busy, kib = result.stdout.split()
    return float(milliseconds), float(busy), int(kib) / 1024


def measure_startup(programs, tools, env):
    """The medians of each program's figures, by program; `programs` holds the command of "floor"
    and of "tessovar"."""
    runs = {name: [] for name in programs}
    for round_number in range(WARM_UP_RUNS + STARTUP_RUNS):
        order = list(programs) if round_number % 2 == 0 else list(reversed(programs))
        for name in order:  # alternated, so that neither always follows the other
            figures = first_frame(tools, programs[name], env)
            if round_number >= WARM_UP_RUNS:
                runs[name].append(figures)
    return {name: tuple(statistics.median(column) for column in zip(*figures)) for name, figures in runs.items()}


def measure_keystrokes(tools, env):
    """Median real time in microseconds of every benchmark, by its name without Google Benchmark's suffixes."""
    out = tools / "keystrokes.json"
    subprocess.run([str(tools / "keystroke_bench"), f"--benchmark_repetitions={KEYSTROKE_REPETITIONS}",
                    "--benchmark_report_aggregates_only=true", f"--benchmark_out={out}",
                    "--benchmark_out_format=json", "--benchmark_format=json"],
                   env=env, check=True, stdout=subprocess.DEVNULL, timeout=1800)
    report = json.loads(out.read_text())
    failed = [b["name"] for b in report["benchmarks"] if b.get("error_occurred")]
    if failed:
        sys.exit("benchmarks failed: " + ", ".join(failed))
    medians = {}
    for b in report["benchmarks"]:
        if b.get("aggregate_name") == "median":
            assert b["time_unit"] == "us"
            medians["/".join(b["run_name"].split("/")[:2])] = b["real_time"]
    return medians


def verdict(met):
    return "met" if met else "MISSED"


def report_startup(startup, where):
    floor_ms, floor_busy, floor_mib = startup["floor"]
    tessovar_ms, tessovar_busy, tessovar_mib = startup["tessovar"]
    ratio = tessovar_ms / floor_ms
    memory_limit = MEMORY_RATIO_TARGET * floor_mib + MEMORY_ALLOWANCE_MIB
    print(f"\nStart-up, process start to first frame, {where} (medians of {STARTUP_RUNS} runs each)")
    print(f"  {'':24} {'first frame':>12} {'on a CPU':>10} {'peak memory':>12}")
    print(f"  {'floor (floor_window)':24} {floor_ms:9.1f} ms {floor_busy:7.1f} ms {floor_mib:8.1f} MiB")
    print(f"  {'tessovar':24} {tessovar_ms:9.1f} ms {tessovar_busy:7.1f} ms {tessovar_mib:8.1f} MiB")
    print(f"  ratio {ratio:.2f} (target at most {STARTUP_RATIO_TARGET}): {verdict(ratio <= STARTUP_RATIO_TARGET)}; "
          f"on a CPU {tessovar_busy / floor_busy:.2f}")
    print(f"  memory {tessovar_mib:.1f} MiB against at most {memory_limit:.1f} MiB "
          f"({MEMORY_RATIO_TARGET} x floor + {MEMORY_ALLOWANCE_MIB:g}): {verdict(tessovar_mib <= memory_limit)}")


def report_keystrokes(keystrokes, tools):
    print(f"\nKeystrokes (medians of {KEYSTROKE_REPETITIONS} repetitions; whole = event, widgets' update and repaint "
          "drawn by the X server)")
    print(f"  {'':44} {'rules':>10} {'whole':>10}")
    for name, title in KEYSTROKES:
        rules_us, whole_us = keystrokes[f"rules/{name}"], keystrokes[f"window/{name}"]
        marks = [] if rules_us <= RULES_TARGET_US else ["rules MISSED"]
        marks += [] if whole_us <= KEYSTROKE_TARGET_US else ["whole MISSED"]
        print(f"  {title:44} {rules_us:7.1f} us {whole_us / 1000:7.3f} ms {' '.join(marks)}")
    print(f"  targets: rules at most {RULES_TARGET_US / 1000:g} ms, whole keystroke at most "
          f"{KEYSTROKE_TARGET_US / 1000:g} ms")
    print(f"\nKeystrokes in the box, cursor mid-line: 100 and 2,000,000 characters (medians of "
          f"{KEYSTROKE_REPETITIONS} repetitions), and their ratio")
    for listener, heading in (("quiet", "no screen reader"), ("reader", "a screen reader listening")):
        print(f"  {heading}")
        for key, title in LINE_KEYS:
            short_us = keystrokes[f"line/{key}_100_{listener}"]
            long_us = keystrokes[f"line/{key}_2000000_{listener}"]
            ratio = long_us / short_us
            mark = "" if ratio <= LONG_LINE_RATIO_TARGET else "MISSED"
            print(f"    {title:40} {short_us / 1000:7.3f} ms {long_us / 1000:7.3f} ms  ratio {ratio:5.2f} {mark}")
    print(f"  target: ratio at most {LONG_LINE_RATIO_TARGET}")
    print(f"\nRaw figures: {tools / 'keystrokes.json'}")


def main():
    wine = sys.argv[1:2] == ["--wine"]
    if len(sys.argv) != (4 if wine else 2):
        sys.exit(__doc__)
    build = Path(sys.argv[-1]).resolve()
    tools = build / "bench" / "responsiveness"
    print("Machine:", machine())
    if not os.environ.get("DISPLAY"):
        sys.exit("no X display: run this through " + ("run-wine.sh" if wine else "run.sh"))
    if wine:
        windows = Path(sys.argv[2]).resolve()
        launcher = shutil.which("wine")
        programs = {"floor": [launcher, windows / "bench" / "responsiveness" / "floor_window.exe"],
                    "tessovar": [launcher, windows / "tessovar.exe"]}
    else:
        programs = {"floor": [tools / "floor_window"], "tessovar": [build / "tessovar"]}
    with tempfile.TemporaryDirectory() as work_name:
        env = session_environment(Path(work_name))
        startup = measure_startup(programs, tools, env)
        keystrokes = None if wine else measure_keystrokes(tools, env)
    print("Load average after the runs:", f"{os.getloadavg()[0]:.2f}")
    report_startup(startup, "under Wine, Xvfb with openbox" if wine else "under Xvfb with openbox")
    if keystrokes:
        report_keystrokes(keystrokes, tools)


if __name__ == "__main__":
    main()
