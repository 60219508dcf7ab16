// One frame of a card glide (restore, draw, present) on the shown main window,
// next to a plain copy of the same table area: once to the screen (the present
// alone) and once between two pictures in memory.
//   QT_QPA_PLATFORM=offscreen ./glide_bench
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

#include "cards/cards.h"
#include "game/game_state.h"
#include "game/trace_list.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "table/main_window.h"

using namespace korvane;

namespace {

// Sets up a shown main window with one card glide held in mid-flight, so that a benchmark can draw
// the same frame again and again. The form is declared last and is therefore destroyed before the
// objects handed to its constructor.
struct Table {
    korvane::CardModel model;
    korvane::GameState state;
    korvane::TraceList trace;
    ManualClock clock{1000};
    RecordingSoundPlayer sound;
    std::unique_ptr<TForm1> form;

    Table(int w, int h, int seat = 1)
    {
        // Static, so the artwork is loaded once and not again at each call of a benchmark
        // function.
        static const TablePictures pictures = TablePictures::fromArtwork();
        ScreenSetup screen;
        if (w != 1024 || h != 768)
            screen = ScreenSetup{true, w, h, QStringLiteral("16/9")};
        form = std::make_unique<TForm1>(model, state, trace, clock, sound, screen, pictures);
        // The timers stop before processEvents runs, so that none of them fires there or adds work
        // to the measured loops.
        form->Timer_deplacecarte->stop();
        form->TimerDemarrage->stop();
        form->TimerFindeLogo->stop();
        form->Timer_netdetection->stop();
        form->show();
        QApplication::processEvents();
        // Slots 1 to 8 get cards 5 to 12: Valet to As of coeur, then Sept to Dix of carreau. Slot
        // 4 thus holds card 8, the As of coeur.
        for (int k = 1; k <= 8; ++k)
            model.hands[1][k] = static_cast<korvane::Card>(k + 4);
        state.gauchemain = form->placeHandStrip();
        form->resetPictures();
        form->affichecartesclick();
        // The human's card from slot 4 half-way is the heaviest frame of a glide;
        // a computer's card draws only itself.
        state.joueur = static_cast<korvane::Byte>(seat);
        state.cartejouee = 4;
        form->startGlide(seat, seat == 1 ? model.hands[1][4] : korvane::Card(20));
        form->Timer_deplacecarte->stop();
        // The manual clock stays at 1500 from here on, so every measured frame is drawn for the
        // same instant.
        clock.advance(500);
    }
};

void GlideFrame(benchmark::State& st)
{
    Table t(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    for (auto _ : st) {
        t.form->AnimationEncours();
        t.form->motion().motionSlots[1].steps = 0; // keeps the slot moving, never arriving
    }
}

void ComputerGlideFrame(benchmark::State& st)
{
    Table t(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)), 2);
    for (auto _ : st) {
        t.form->AnimationEncours();
        // The slot index follows the seat given to Table: 2 here, 1 in GlideFrame.
        t.form->motion().motionSlots[2].steps = 0;
    }
}

void PresentOnly(benchmark::State& st)
{
    Table t(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    for (auto _ : st)
        t.form->afficheecran();
}

void MemoryCopy(benchmark::State& st)
{
    Table t(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    TableCanvas& c = t.form->canvas();
    for (auto _ : st) {
        TableCanvas::copyArea(c.editVirtuel(), c.fond(), c.tableArea());
        benchmark::ClobberMemory();
    }
}

void FrameWithoutPresent(benchmark::State& st)
{
    Table t(static_cast<int>(st.range(0)), static_cast<int>(st.range(1)));
    // Hiding the paint box takes the present out of the frame, so the gap to GlideFrame shows what
    // presenting costs.
    t.form->PaintBox1->hide();
    for (auto _ : st) {
        t.form->AnimationEncours();
        t.form->motion().motionSlots[1].steps = 0;
    }
}

// The two arguments reach the functions as range(0) and range(1), the window's width and height.
#define SIZES ->Args({1024, 768})->Args({1280, 720})->Unit(benchmark::kMicrosecond)
BENCHMARK(GlideFrame) SIZES;
BENCHMARK(ComputerGlideFrame) SIZES;
BENCHMARK(PresentOnly) SIZES;
BENCHMARK(MemoryCopy) SIZES;
BENCHMARK(FrameWithoutPresent) SIZES;

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    // A platform already chosen, or a display, is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
