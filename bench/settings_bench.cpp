// Reading and writing the settings file: a store that has gathered many
// unknown entries (they are kept and written back at every close). The time
// per byte must not grow with the size of the file.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "platform/settings_store.h"

using namespace korvane;

namespace {

// A store of the given number of lines: sectionSize entries to a section
// (every section header seen twice, so the second one must find the first),
// every tenth name a duplicate of an earlier one in another letter case.
QByteArray storeOfLines(int lines, int sectionSize)
{
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        if (i % sectionSize == 0)
            text += "[Section" + QByteArray::number(i / (2 * sectionSize)) + "]\n";
        if (i % 10 == 9)
            text += "NAME" + QByteArray::number(i - 5) + "=dup\n";
        else
            text += "name" + QByteArray::number(i) + "=value " + QByteArray::number(i) + "\n";
    }
    return text;
}

void BM_ReadSettingsFile(benchmark::State& state)
{
    const QByteArray bytes = storeOfLines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        IniDocument doc = IniDocument::parse(IniDocument::decode(bytes));
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["bytes"] = bytes.size();
}

void BM_WriteSettingsFile(benchmark::State& state)
{
    const IniDocument doc = IniDocument::parse(
        IniDocument::decode(storeOfLines(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray out = doc.toText().toUtf8();
        size = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

// {lines, entries per section}: one section that grew, or many small ones.
void storeSizes(benchmark::internal::Benchmark* b)
{
    for (int lines : {1000, 10000, 30000, 100000})
        for (int sectionSize : {lines, 10})
            b->Args({lines, sectionSize});
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadSettingsFile)->Apply(storeSizes);
BENCHMARK(BM_WriteSettingsFile)->Apply(storeSizes);
BENCHMARK_MAIN();
