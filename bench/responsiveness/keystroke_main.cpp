// Google Benchmark's runner inside a Qt application that has the program's style and font,
// so that the window benchmarks lay out and paint the window as the program does.

#include "KeystrokeBenchmarks.h"
#include "ui/CompactStyle.h"
#include "desktop/DefaultFont.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new CompactStyle);
    QApplication::setFont(DefaultFont());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterRulesBenchmarks();
    RegisterWindowBenchmarks();
    RegisterLongLineBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
