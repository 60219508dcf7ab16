// Deals per second through the real game flow: dealing, bidding, the computer
// seats' choices, the human's card by the advice pressed at its column, the
// hand-overs of every glide and arrow, the score sheet; trace lines included.
// Glides and arrows end at once.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cards/cards.h"
#include "windows/bid_windows.h"
#include "game/game_flow.h"
#include "windows/main_controls.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "game/table_view.h"
#include "platform/modal.h"

using namespace korvane;

namespace {

class InstantTable : public TableView {
public:
    InstantTable(CardModel& c, GameState& s) : cards(c), state(s) {}
    CardModel& cards;
    GameState& state;
    GameFlow* flow = nullptr;
    int moving = 0;
    bool glide = false, arrow = false;
    int mouseX = 0;

    void resetPictures() override {}
    void dessinetapis() override {}
    void affichecartesclick() override {}
    void AfficheAtoutDansEcranVirtuel() override {}
    void sauvefond() override {}
    void ecrandefond() override {}
    void afficheecran() override {}
    void repaintWindow() override {}
    void afficheprends() override {}
    void affichepasse(int) override {}
    int placeHandStrip() override { return 244; }
    bool handCursorShown() const override
    {
        for (int s = 1; s <= kSlots; ++s) {
            const int left = state.gauchemain + 60 * (s - 1);
            if (cards.hands[1][s] != 0 && mouseX >= left && mouseX < left + 106)
                return true;
        }
        return false;
    }
    void setDefaultCursor() override {}
    void stopMotion() override { moving = 0; glide = false; }
    void startGlide(int seat, Card) override
    {
        if (moving == 0)
            moving = seat;
        glide = true;
    }
    void setGlideTimer(bool on) override { glide = on; }
    bool glideTimerOn() const override { return glide; }
    void setArrowTimer(bool on) override { arrow = on; }
    bool arrowTimerOn() const override { return arrow; }
    void soncarte() override {}
    void PlayClouc() override {}
    void hideHelpPane() override {}
    void AproposdeKorvane1Click() override {}
    void PublicationWeb(int, int) override {}
    void pumpMessages() override {}

    // One event; false when nothing moves (the end of a game).
    bool step()
    {
        if (moving != 0) {
            const int seat = moving;
            moving = 0;
            flow->cardArrived(seat);
            return true;
        }
        if (arrow) {
            state.decalagefleche = 15;
            state.cyclesfleche = 0;
            arrow = false;
            flow->finfleche();
            return true;
        }
        if (state.etatprise != 0 && state.joueur == 1 && state.cartejouee == 0) {
            flow->GradBtn8Click();
            int slot = state.carteordi;
            for (int tries = 0; tries <= kSlots; ++tries) {
                if (slot >= 1 && slot <= kSlots && cards.hands[1][slot] != 0) {
                    mouseX = state.gauchemain + 60 * (slot - 1) + 10;
                    flow->cliquecarte(mouseX, 570);
                    if (state.cartejouee != 0)
                        return true;
                }
                slot = tries + 1;
            }
            std::abort(); // no card of seat 1 accepted: the game cannot go on
        }
        return false;
    }
};

struct Game {
    explicit Game(std::uint32_t seed) : rng(seed), table(cards, state)
    {
        form6.CheckBox15->setChecked(true);
        table.flow = &flow;
        modal.setDefaultAnswer([this](ModalForm& f) {
            const QString name = f.objectName();
            if (name == QLatin1String("Form4"))
                return 2;
            if (name == QLatin1String("Form5")) {
                ++deals;
                form5.GradBtn1Click();
                return -1;
            }
            return 1; // second round: "Ne pas Prendre"; notices and trump window: Ok
        });
    }
    CardModel cards;
    GameState state;
    StdRandomSource rng;
    ScriptedModalRunner modal;
    InstantTable table;
    MainControls controls;
    TForm6 form6;
    TForm5 form5{cards, state, form6, *controls.Edit_Nous, *controls.Edit_Eux};
    TForm3 form3;
    TForm4 form4{cards};
    TForm7 form7{state};
    TForm8 form8{cards, state, form6};
    GameFlow flow{cards, state, rng, modal, table, GameForms{form3, form4, &form5, form6, form7, form8}, controls};
    std::int64_t deals = 0;

    void playDeal()
    {
        const std::int64_t target = deals + 1;
        while (deals < target)
            if (!table.step())
                flow.nouvellepartieClick();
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
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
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
