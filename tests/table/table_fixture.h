#pragma once
// A main window on plain pictures, a hand-stepped clock and a recording sound player.
#include <QImage>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "cards/cards.h"
#include "game/game_state.h"
#include "game/trace_list.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "table/main_window.h"

namespace korvane {

// The colour of card c's face in TablePictures::plain().
inline QRgb plainCardColour(int c) { return qRgb(200, 7 * c, 255 - 7 * c); }

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { makeWindow(ScreenSetup()); }

    void makeWindow(const ScreenSetup& screen)
    {
        form.reset();
        form = std::make_unique<TForm1>(model, state, trace, clock, sound, screen, TablePictures::plain());
        // Timers stay still: the tests call the tick handlers themselves.
        form->Timer_deplacecarte->stop();
        form->TimerDemarrage->stop();
        form->TimerFindeLogo->stop();
        form->Timer_netdetection->stop();
    }

    QRgb virtuel(int x, int y) const { return form->canvas().Virtuel().pixel(x, y); }
    QRgb fond(int x, int y) const { return form->canvas().fond().pixel(x, y); }

    // A full hand 1..8 for the human, the strip placed as the new game does.
    void dealHumanHand(int first = 1)
    {
        for (int k = 1; k <= 8; ++k)
            model.hands[1][k] = static_cast<Card>(first + k - 1);
        state.gauchemain = form->placeHandStrip();
    }

    CardModel model;
    GameState state;
    TraceList trace;
    ManualClock clock{5000};
    RecordingSoundPlayer sound;
    std::unique_ptr<TForm1> form;
};

} // namespace korvane
