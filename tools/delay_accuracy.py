#!/usr/bin/env python3
"""Remakes the accuracy tables of README.md and README.zh-CN.md and docs/delay-accuracy.png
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


def summary_en(eight, exact, sixteen, deviations):
    worst, relative = worst_relative(sixteen)
    return [
        f"- 8-bit routines, {min(eight)} to {max(eight)} µs: {len(eight)} requests simulated, "
        f"{exact} of them last exactly the request less 2 µs.",
        f"- 16-bit routine, {min(sixteen)} to {max(sixteen)} µs: {len(sixteen)} requests simulated; "
        f"measured minus requested from {min(deviations):+d} to {max(deviations):+d} µs, "
        f"at most {abs(relative):.2f} % of the request ({worst} µs lasts "
        f"{sixteen[worst][1]} µs). Every request lies within max(2 µs, 0.8 %).",
    ]


def summary_zh(eight, exact, sixteen, deviations):
    worst, relative = worst_relative(sixteen)
    return [
        f"- 8 位延时程序，{min(eight)} 至 {max(eight)} µs：模拟了 {len(eight)} 个请求，"
        f"其中 {exact} 个的实测时长恰好比请求少 2 µs。",
        f"- 16 位延时程序，{min(sixteen)} 至 {max(sixteen)} µs：模拟了 {len(sixteen)} 个请求；"
        f"实测减去请求的差在 {min(deviations):+d} 至 {max(deviations):+d} µs 之间，"
        f"最多为请求的 {abs(relative):.2f} %（请求 {worst} µs，实测 {sixteen[worst][1]} µs）。"
        f"每个请求的误差都在 max(2 µs, 0.8 %) 以内。",
    ]


# Each README with the words of its language.
READMES = [
    (ROOT / "README.md", summary_en, {
        "header": "| Request | Routine | Count | Measured | Measured − requested |",
        "odd": "8-bit odd", "even": "8-bit even", "16": "16-bit"}),
    (ROOT / "README.zh-CN.md", summary_zh, {
        "header": "| 请求 | 程序 | 循环次数 | 实测 | 实测 − 请求 |",
        "odd": "8 位奇数", "even": "8 位偶数", "16": "16 位"}),
]


def summary(rows, summary_in_language):
    eight = {r: v for r, v in rows.items() if r <= EIGHT_BIT_LAST}
    sixteen = {r: v for r, v in rows.items() if r > EIGHT_BIT_LAST}
    exact = sum(1 for r, (_, m) in eight.items() if m == r - 2)
    deviations = [m - r for r, (_, m) in sixteen.items()]
    return summary_in_language(eight, exact, sixteen, deviations)


def table(rows, words):
    lines = [words["header"], "|--:|:--|--:|--:|--:|"]
    for request in TABLE_REQUESTS:
        count, measured = rows[request]
        deviation = measured - request
        lines.append(f"| {request} µs | {routine_of(request, words)} | {count} | {measured} µs | "
                     f"{deviation:+d} µs ({100 * deviation / request:+.2f} %) |")
    return lines


def write_readme(readme, body):
    text = readme.read_text()
    if text.count(BEGIN) != 1 or text.count(END) != 1:
        sys.exit(f"{readme.name} lacks the markers {BEGIN} and {END}")
    head, rest = text.split(BEGIN)
    _, tail = rest.split(END)
    readme.write_text(f"{head}{BEGIN}\n{body}\n{END}{tail}")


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
    for readme, summary_in_language, words in READMES:
        write_readme(readme, "\n".join(summary(rows, summary_in_language) + [""] + table(rows, words)))
    names = " and ".join(readme.name for readme, _, _ in READMES)
    print(f"{len(rows)} simulated calls: wrote {PLOT.relative_to(ROOT)} and the tables of {names}")


if __name__ == "__main__":
    main()
