// The program's first and last moments: the main window's timers as its creation
// leaves them, and the display at close, switched back only after full screen.
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "cards/random_source.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "program_fixture.h"

namespace korvane {
namespace {

// A 16/10 screen at 1440 x 900, 60 Hz: full screen asks for 1280 x 800.
struct Program {
    Program(bool fullScreen, QList<DisplayMode> modes)
        : display(QSize(1440, 900), DisplayMode{1440, 900, 60, 24}, std::move(modes))
    {
        if (fullScreen)
            store.write(QStringLiteral("Options"), QStringLiteral("fullscreen"), QStringLiteral("1"));
        program = std::make_unique<KorvaneProgram>(
            recordingServices(modal, clock, random, sound, store, display, probe), TablePictures::plain());
    }

    ScriptedModalRunner modal;
    ManualClock clock{1000};
    StdRandomSource random{1};
    RecordingSoundPlayer sound;
    MemorySettingsStore store;
    FakeDisplayModes display;
    FakeConnectionProbe probe{false};
    std::unique_ptr<KorvaneProgram> program;
};

TEST(ProgramStart, TimersOfTheMainWindow)
{
    Program p(false, {});
    TForm1& f = *p.program->Form1;
    struct Timer {
        QTimer* t;
        const char* name;
        int intervalMs;
        bool running; // started by the window's creation
    };
    const Timer timers[] = {
        {f.Timer_deplacecarte, "Timer_deplacecarte", 50, true},   {f.FlecheTimer, "FlecheTimer", 50, false},
        {f.TimerDemarrage, "TimerDemarrage", 1000, true},         {f.TimerFindeLogo, "TimerFindeLogo", 3000, true},
        {f.Timer_netdetection, "Timer_netdetection", 1000, true},
    };
    for (const Timer& k : timers) {
        SCOPED_TRACE(k.name);
        ASSERT_NE(k.t, nullptr);
        EXPECT_EQ(k.t->objectName(), QString::fromLatin1(k.name));
        EXPECT_EQ(k.t->interval(), k.intervalMs);
        EXPECT_EQ(k.t->isActive(), k.running);
    }
}

TEST(ProgramClose, DisplayRestoredOnlyAfterFullScreen)
{
    const DisplayMode mode1280{1280, 800, 60, 24};
    struct Case {
        const char* name;
        bool fullScreen;
        QList<DisplayMode> modes;
        int switchesAtStart, restoresAtClose;
    };
    const Case cases[] = {
        // Windowed: the display is neither switched nor restored, even where it could be.
        {"windowed", false, {mode1280}, 0, 0},
        // Full screen: switched to 1280 x 800 at 16 bits at start, back at close.
        {"full screen", true, {mode1280}, 1, 1},
        // Full screen refused (no 1280 x 800 at 60 Hz): restored at close all the same.
        {"full screen refused", true, {DisplayMode{1280, 800, 75, 24}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program p(c.fullScreen, c.modes);
        ASSERT_EQ(p.display.switches().size(), c.switchesAtStart);
        if (c.switchesAtStart == 1) {
            EXPECT_EQ(p.display.switches()[0], (DisplayMode{1280, 800, 60, 16}));
        }
        EXPECT_EQ(p.display.restores(), 0);
        p.program->Form1->close();
        EXPECT_EQ(p.display.restores(), c.restoresAtClose);
        EXPECT_EQ(p.display.switches().size(), c.switchesAtStart) << "nothing switched at close";
    }
}

} // namespace
} // namespace korvane
