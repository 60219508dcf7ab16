// Deals per second through the real game flow: dealing, bidding, the computer
// seats' choices, the human's card by the advice pressed at its column, the
// hand-overs of every glide and arrow, the score sheet; trace lines included.
// Glides and arrows end at once.
#include <QApplication>
#include <QCheckBox>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// The flow tests' rig, with its recording off: the human's card is the advice's
// (or the first one the rules accept), the computers and the human pass, and
// the score sheet is closed at once.
struct Game {
    explicit Game(std::uint32_t seed) : rig(seed), driver(rig)
    {
        rig.table.recordEvents = false;
        rig.modal.afterModal = nullptr;
        rig.form6.CheckBox15->setChecked(true);
        rig.modal.setDefaultAnswer([this](ModalForm& f) {
            const QString name = f.objectName();
            if (name == QLatin1String("Form4"))
                return 2;
            if (name == QLatin1String("Form5")) {
                ++deals;
                rig.form5.GradBtn1Click();
                return -1;
            }
            return 1; // second round: "Ne pas Prendre"; notices and trump window: Ok
        });
    }
    FlowRig rig;
    Driver driver;
    GameFlow& flow = rig.flow;
    MainControls& controls = rig.controls;
    std::int64_t deals = 0;

    void playDeal()
    {
        const std::int64_t target = deals + 1;
        while (deals < target) {
            if (!driver.step()) {
                if (!driver.fault.isEmpty())
                    std::abort(); // no card of seat 1 accepted: the game cannot go on
                flow.nouvellepartieClick();
            }
        }
        // What the event loop would deliver meanwhile (trace view and running
        // points notifications); without it the posted events pile up.
        QCoreApplication::sendPostedEvents();
    }
};

void BM_CompleteDeals(benchmark::State& st)
{
    Game g(12345);
    g.flow.nouvellepartieClick();
    std::int64_t played = 0, lines = 0;
    const int start = g.controls.trace.count();
    for (auto _ : st) {
        g.playDeal();
        ++played;
        // The trace list only grows during a run; keep the benchmark's memory flat.
        if (g.controls.trace.count() > 200000) {
            lines += g.controls.trace.count();
            g.controls.trace.clear();
        }
    }
    lines += g.controls.trace.count() - start;
    st.counters["deals_per_s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    st.counters["trace_lines_per_deal"] = static_cast<double>(lines) / static_cast<double>(played > 0 ? played : 1);
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto* b = benchmark::RegisterBenchmark("BM_CompleteDeals", BM_CompleteDeals)->Unit(benchmark::kMicrosecond);
    // A fixed number of deals, for instruction counts under callgrind.
    if (const int n = qEnvironmentVariableIntValue("KORVANE_BENCH_DEALS"); n > 0)
        b->Iterations(n);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
