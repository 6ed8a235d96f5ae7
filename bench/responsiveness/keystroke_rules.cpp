// What a keystroke asks of the rules, timed without widgets: the search with the detail of
// the first match, the full listing of a category switch, and the delay texts.

#include "KeystrokeBenchmarks.h"
#include "delay/DelayRequest.h"
#include "delay/NumberReading.h"
#include "lookup/CategoryTables.h"
#include "lookup/EntryDetail.h"
#include "lookup/ListUpdate.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

// The query typed so far: the rows of its matches, then the first one as the window shows it,
// its index read back from the text of the hidden list.
void query(benchmark::State &state, const QString &typed)
{
    LoadCategoryTable(LookupCategory::Instructions);
    for (auto _ : state) {
        const ListUpdate matches = SearchUpdate(LookupCategory::Instructions, typed);
        benchmark::DoNotOptimize(DescribeListedRow(LookupCategory::Instructions, matches.rows->names.first(),
                                                   matches.rows->indices.first()));
    }
}

void categorySwitch(benchmark::State &state, LookupCategory category)
{
    for (auto _ : state) {
        LoadCategoryTable(category);
        benchmark::DoNotOptimize(CategorySwitchUpdate(category, QString(), true));
    }
}

void micros(benchmark::State &state, const QString &typed)
{
    const QString name = u"DELAYUS"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(DelayTextsFor(RoundToInt32(ReadLeadingNumber(typed)), RoutineName(name), true));
}

void millis(benchmark::State &state, const QString &typed)
{
    const QString name = u"DELAYUS"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(DelayTextsFor(MillisToMicros(ReadLeadingNumber(typed)), RoutineName(name), false));
}

} // namespace

void RegisterRulesBenchmarks()
{
    const auto reg = [](const std::string &name, auto function, auto argument) {
        benchmark::RegisterBenchmark(("rules/" + name).c_str(), function, argument)->Unit(benchmark::kMicrosecond);
    };
    reg("query_blank", query, u" "_s);
    reg("query_djnz", query, u"djnz"_s);
    reg("show_all_instructions", categorySwitch, LookupCategory::Instructions);
    reg("show_all_keywords", categorySwitch, LookupCategory::Keywords);
    reg("show_all_registers", categorySwitch, LookupCategory::Registers);
    reg("delay_8bit_odd", micros, u"101"_s);
    reg("delay_8bit_even", micros, u"100"_s);
    reg("delay_16bit_us", micros, u"1000"_s);
    reg("delay_16bit_ms", millis, u"10"_s);
}
