#pragma once
// Test rig of the game flow: the doubles of flow_doubles.h, the real windows
// answered by script, and a driver that plays whole deals.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <functional>

#include "flow_doubles.h"
#include "platform/modal.h"
#include "windows/bid_windows.h"
#include "windows/game_windows_shown.h"
#include "windows/main_controls.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"

namespace korvane::test {

// Everything the game flow needs, with scripted windows.
struct FlowRig {
    explicit FlowRig(std::uint32_t seed = 1) : rng(seed), table(cards, state)
    {
        form6.Joueur1_Nom->setText(QStringLiteral("JOUEUR"));
        form6.Joueur2_Nom->setText(QStringLiteral("J-DROITE"));
        form6.Joueur3_nom->setText(QStringLiteral("PARTENAIRE"));
        form6.Joueur4_nom->setText(QStringLiteral("J-GAUCHE"));
        table.flow = &flow;
        modal.afterModal = [this] {
            if (table.recordEvents)
                table.events << QStringLiteral("modal:") + modal.shown().last();
        };
    }

    CardModel cards;
    GameState state;
    RecordingRandom rng;
    ScriptedModalRunner modal;
    RecordingTable table;
    MainControls controls;
    TForm6 form6;
    TForm5 form5{cards, state, form6, *controls.Edit_Nous, *controls.Edit_Eux};
    TForm3 form3;
    TForm4 form4{cards};
    TForm7 form7{state};
    TForm8 form8{cards, state, form6};
    ShownGameWindows windows{modal, GameForms{form3, form4, &form5, form7, form8}, controls};
    GameFlow flow{cards, state, rng, table, controls, windows, form6, controls.trace};

    // After a general pass the next deals are taken: the computers take with
    // any hand and the human takes when asked, so a redeal loop always ends.
    void takeAfterGeneralPass(int times = 10)
    {
        for (int i = 0; i < times; ++i)
            modal.answer(QStringLiteral("Form3"), [this](ModalForm&) {
                form6.Valeurprise->setValue(35);
                modal.answerResult(QStringLiteral("Form4"), 1);
                return 1;
            });
    }

    QStringList messages() const { return controls.messages(); }
    QStringList traceLines() const
    {
        QStringList out;
        for (const QString& l : controls.trace.lines())
            out << l;
        return out;
    }
    // The seat order of bidding answers (bubbles) among the recorded events.
    QStringList bids() const
    {
        QStringList out;
        for (const QString& e : table.events)
            if (e.startsWith(QLatin1String("prends:")) || e.startsWith(QLatin1String("passe:")))
                out << e;
        return out;
    }
};

// Plays the game one event at a time: a gliding card arrives, the arrow ends, or
// the human (seat 1) plays the advice's card, pressed at its column.
struct Driver {
    explicit Driver(FlowRig& r) : rig(r) {}
    FlowRig& rig;
    int humanCards = 0;    // cards of seat 1 accepted
    int adviceRefused = 0; // advised cards the rules refused
    QString fault;         // first broken invariant

    // One event; false when nothing can happen any more.
    bool step()
    {
        RecordingTable& t = rig.table;
        GameState& s = rig.state;
        if (t.movingCount() > 1 && fault.isEmpty())
            fault = QStringLiteral("two cards moving");
        if (t.movingCount() > 0)
            return t.finishGlide();
        if (t.arrowTimerOn())
            return t.finishArrow();
        if (s.etatprise != 0 && s.joueur == 1 && s.cartejouee == 0)
            return playHuman();
        return false;
    }

    bool playHuman()
    {
        FlowRig& r = rig;
        r.flow.GradBtn8Click();
        const int advised = r.state.carteordi;
        if (advised >= 1 && advised <= kSlots && r.cards.hands[1][advised] != 0) {
            r.table.press(r.table.slotX(advised), RecordingTable::handY());
            if (r.state.cartejouee != 0) {
                ++humanCards;
                return true;
            }
            ++adviceRefused;
        }
        // Any card the rules accept.
        for (int slot = 1; slot <= kSlots; ++slot) {
            if (r.cards.hands[1][slot] == 0)
                continue;
            r.table.press(r.table.slotX(slot), RecordingTable::handY());
            if (r.state.cartejouee != 0) {
                ++humanCards;
                return true;
            }
        }
        if (fault.isEmpty())
            fault = QStringLiteral("no card of seat 1 accepted");
        return false;
    }

    // Steps until stop() is true or nothing moves; checks the cards at every step.
    bool runUntil(const std::function<bool()>& stop, int maxSteps = 100000)
    {
        for (int i = 0; i < maxSteps; ++i) {
            if (stop())
                return true;
            QString why;
            if (fault.isEmpty() && rig.state.etatprise != 0 && !cardsConserved(rig.cards, &why))
                fault = why;
            if (!step())
                return stop();
        }
        return false;
    }
};

} // namespace korvane::test
