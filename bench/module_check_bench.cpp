// What the check of a module costs where it is loaded (after the first
// frames): reading the build's sums and hashing the whole file, which the
// page cache holds at a normal start.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QString>

#include "platform/connectivity_module.h"
#include "platform/run_time_module.h"
#include "platform/sound_module.h"
#include "platform/web_pane_module.h"

using namespace korvane;

namespace {

const char* const kFiles[] = {kWebPaneModuleFile, kSoundModuleFile, kNetworkModuleFile};

void BM_ModuleFileCheck(benchmark::State& state)
{
    const QString path = QStringLiteral(KORVANE_BIN_DIR "/") + QLatin1String(kFiles[state.range(0)]);
    state.SetLabel(kFiles[state.range(0)]);
    if (!moduleFileProblem(path).isEmpty()) {
        state.SkipWithError("the module does not pass its check");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(moduleFileProblem(path));
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(BM_ModuleFileCheck)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
