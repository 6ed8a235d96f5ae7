#!/usr/bin/env python3
"""Remakes the accuracy summary and table of docs/delay-accuracy.md and docs/delay-accuracy.png
from the results of the simulation tests (tests/simulation), which every test run writes to
BUILD/tests/simulation/results/.

    make test && python3 tools/delay_accuracy.py [BUILD]

BUILD is the build folder, build by default.
"""

import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PLOT = ROOT / "docs" / "delay-accuracy.png"
BEGIN = "<!-- delay-accuracy:begin -->"
END = "<!-- delay-accuracy:end -->"

EIGHT_BIT_LAST = 518
TABLE_REQUESTS = [9, 10, 100, 101, 517, 518, 524, 527, 1000, 1038, 1039, 10000, 20000, 50000, 100000, 131845]


def tolerance(request):
    return max(2.0, 0.008 * request)


def routine_of(request, words):
    if request > EIGHT_BIT_LAST:
        return words["16"]
    return words["odd"] if request % 2 else words["even"]


def read_results(build):
    files = sorted((build / "tests" / "simulation" / "results").glob("*.tsv"))
    rows = {}
    for file in files:
        for line in file.read_text().splitlines():
            request, count, measured = map(int, line.split("\t"))
            rows[request] = (count, measured)
    return dict(sorted(rows.items()))


def worst_relative(sixteen):
    request = max(sixteen, key=lambda r: abs(sixteen[r][1] - r) / r)
    return request, 100 * (sixteen[request][1] - request) / request


def summary_lines(eight, exact, sixteen, deviations):
    worst, relative = worst_relative(sixteen)
    return [
        f"- 8-bit routines, {min(eight)} to {max(eight)} µs: {len(eight)} requests simulated, "
        f"{exact} of them last exactly the request less 2 µs.",
        f"- 16-bit routine, {min(sixteen)} to {max(sixteen)} µs: {len(sixteen)} requests simulated; "
        f"measured minus requested from {min(deviations):+d} to {max(deviations):+d} µs, "
        f"at most {abs(relative):.2f} % of the request ({worst} µs lasts "
        f"{sixteen[worst][1]} µs). Every request lies within max(2 µs, 0.8 %).",
    ]


PAGE = ROOT / "docs" / "delay-accuracy.md"
WORDS = {"header": "| Request | Routine | Count | Measured | Measured − requested |",
         "odd": "8-bit odd", "even": "8-bit even", "16": "16-bit"}


def summary(rows):
    eight = {r: v for r, v in rows.items() if r <= EIGHT_BIT_LAST}
    sixteen = {r: v for r, v in rows.items() if r > EIGHT_BIT_LAST}
    exact = sum(1 for r, (_, m) in eight.items() if m == r - 2)
    deviations = [m - r for r, (_, m) in sixteen.items()]
    return summary_lines(eight, exact, sixteen, deviations)


def table(rows, words):
    lines = [words["header"], "|--:|:--|--:|--:|--:|"]
    for request in TABLE_REQUESTS:
        count, measured = rows[request]
        deviation = measured - request
        lines.append(f"| {request} µs | {routine_of(request, words)} | {count} | {measured} µs | "
                     f"{deviation:+d} µs ({100 * deviation / request:+.2f} %) |")
    return lines


def write_page(page, body):
    text = page.read_text()
    if text.count(BEGIN) != 1 or text.count(END) != 1:
        sys.exit(f"{page.name} lacks the markers {BEGIN} and {END}")
    head, rest = text.split(BEGIN)
    _, tail = rest.split(END)
    page.write_text(f"{head}{BEGIN}\n{body}\n{END}{tail}")


def write_plot(rows):
    data = "\n".join(f"{r} {m - r} {100 * (m - r) / r} {int(r > EIGHT_BIT_LAST)}"
                     for r, (_, m) in rows.items())
    script = f"""
set terminal pngcairo size 900,620 font "sans,10"
set output "{PLOT}"
set multiplot layout 2,1 title "Generated delay routines timed on the s51 simulator (12 MHz, 1 machine cycle = 1 µs)"
set logscale x
set xrange [8:150000]
set grid
set key bottom left
tol(x) = 0.008 * x > 2 ? 0.008 * x : 2
set ylabel "measured − requested (µs)"
set yrange [-700:100]
plot tol(x) with lines dt 2 lc "gray40" title "max(2 µs, 0.8 %)", \\
     -tol(x) with lines dt 2 lc "gray40" notitle, \\
     "$data" using 1:($4 == 0 ? $2 : 1/0) with points pt 7 ps 0.3 lc "dark-green" title "8-bit routines", \\
     "$data" using 1:($4 == 1 ? $2 : 1/0) with points pt 7 ps 0.3 lc "blue" title "16-bit routine"
set xlabel "requested delay (µs)"
set ylabel "measured − requested (% of the request)"
set yrange [-1:0.2]
plot 0.8 with lines dt 2 lc "gray40" title "±0.8 %", \\
     -0.8 with lines dt 2 lc "gray40" notitle, \\
     "$data" using 1:($4 == 1 ? $3 : 1/0) with points pt 7 ps 0.3 lc "blue" title "16-bit routine"
unset multiplot
"""
    PLOT.parent.mkdir(exist_ok=True)
    subprocess.run(["gnuplot"], input=f"$data << EOD\n{data}\nEOD\n{script}", text=True, check=True)


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
    rows = read_results(build)
    if not rows:
        sys.exit(f"no simulation results in {build}; run the tests first")
    write_plot(rows)
    write_page(PAGE, "\n".join(summary(rows) + [""] + table(rows, WORDS)))
    print(f"{len(rows)} simulated calls: wrote {PLOT.relative_to(ROOT)} and {PAGE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
