// The whole program put together, offscreen: a deal played through the real
// game flow on the main window, the bid windows answered by script, the
// glide and the arrow stepped on a hand-moved clock.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "cards/random_source.h"
#include "windows/bid_windows.h"
#include "game/game_flow.h"
#include "windows/main_controls.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/korvane_program.h"
#include "table/notes_window.h"
#include "table/main_window.h"
#include "program_fixture.h"

namespace korvane {
namespace {

struct Harness {
    explicit Harness(std::uint32_t seed, bool fullScreen = false)
        : random(seed), display(QSize(1440, 900), DisplayMode{1440, 900, 60, 24}, {}),
          store(withFullScreen(fullScreen)),
          program(recordingServices(modal, clock, random, sound, store, display, probe), TablePictures::plain())
    {
        holdStill(program, clock);
        modal.setDefaultAnswer([this](ModalForm& form) {
            const QString name = form.objectName();
            if (name == QStringLiteral("Form4"))
                return 1; // the human takes the turned card
            if (name == QStringLiteral("Form5")) {
                ++scoreSheets;
                clock.setAutoStep(5); // the next deal's bidding follows in the same tick
            }
            return 1;
        });
    }

    // Plays until the score sheet has shown once; returns the glide ticks.
    int playDeal()
    {
        TForm1& f = *program.Form1;
        program.flow->nouvellepartieClick(); // deals and bids: the bubbles run on the auto step
        clock.setAutoStep(0);                // from here time moves by ticks alone
        int ticks = 0, guard = 0;
        while (scoreSheets == 0 && ++guard < 20000) {
            if (f.arrowTimerOn()) {
                f.bougefleche();
            } else if (f.glideTimerOn()) {
                clock.advance(50);
                f.AnimationEncours();
                ++ticks;
            } else if (program.state.joueur == 1) {
                const int before = sound.played().size();
                if (!clickPlayableCard())
                    return -1;
                EXPECT_EQ(sound.played().size(), before); // not before it has come to rest
            } else {
                ADD_FAILURE() << "nothing moves and it is not the human's turn";
                return -1;
            }
        }
        return ticks;
    }

    // Moves over each card of the hand and presses it until one is accepted.
    bool clickPlayableCard()
    {
        TForm1& f = *program.Form1;
        for (int k = 1; k <= 8; ++k) {
            if (program.cards.hands[1][k] == 0)
                continue;
            const QPoint p = f.handSlotRect(k).topLeft() + QPoint(20, 60);
            f.FormMouseMove(p.x(), p.y());
            EXPECT_TRUE(f.handCursorShown());
            QTest::mouseClick(f.PaintBox1, Qt::LeftButton, Qt::NoModifier, p);
            if (f.glideTimerOn())
                return true;
        }
        ADD_FAILURE() << "no card of the hand was accepted";
        return false;
    }

    static MemorySettingsStore withFullScreen(bool on)
    {
        MemorySettingsStore s;
        if (on)
            s.write(QStringLiteral("Options"), QStringLiteral("fullscreen"), QStringLiteral("1"));
        return s;
    }

    ScriptedModalRunner modal;
    ManualClock clock{1000};
    StdRandomSource random;
    RecordingSoundPlayer sound;
    FakeDisplayModes display; // offers no mode to switch to
    MemorySettingsStore store;
    FakeConnectionProbe probe{false};
    KorvaneProgram program;
    int scoreSheets = 0;
};

TEST(ProgramTest, WindowsAndControlsAreInPlace)
{
    Harness h(3);
    TForm1& f = *h.program.Form1;
    EXPECT_EQ(f.List->parentWidget(), f.Panel1);
    EXPECT_EQ(f.Edit_Nous->parentWidget(), f.Panel1);
    EXPECT_EQ(f.Edit_Nous->geometry(), QRect(759, 3, 28, 22));
    EXPECT_EQ(f.Edit_Eux->geometry(), QRect(759, 25, 28, 22));
    EXPECT_EQ(f.GradBtn8->parentWidget(), f.Panel1);
    EXPECT_EQ(f.GradBtn8->geometry(), QRect(166, 5, 75, 32));
    EXPECT_EQ(f.panelAtout->parentWidget(), &f);
    EXPECT_EQ(f.panelAtout->geometry(), QRect(0, 0, 70, 150));
    EXPECT_TRUE(f.panelAtout->isHidden()); // the settings' loading hides it
    EXPECT_EQ(f.ListBox1->geometry(), QRect(0, 154, 321, 455));
    EXPECT_TRUE(f.ListBox1->isHidden());
    // Every secondary window belongs to the main window.
    for (QWidget* w :
         std::initializer_list<QWidget*>{h.program.Form2, h.program.Form3, h.program.Form4, h.program.Form5,
                                         h.program.Form6, h.program.Form7, h.program.Form10, h.program.Form8})
        EXPECT_EQ(w->parentWidget(), &f);
}

TEST(ProgramTest, FullScreenRefusedByTheDisplayIsReportedOnceAndGoesOn)
{
    Harness h(5, true);
    TForm1& f = *h.program.Form1;
    ASSERT_EQ(h.modal.messages().size(), 1);
    EXPECT_TRUE(h.modal.messages()[0].contains(QStringLiteral("plein ecran")));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.size(), QSize(1280, 800));
    EXPECT_EQ(f.tableGeometry().hauteurtable, 720);
    EXPECT_EQ(f.Label9->text(), QStringLiteral("Mode: 1280x800 16/10"));
}

// Xvfb and Wayland cannot switch modes: full screen is refused there when
// the screen is smaller than the mode, and the message comes before any timer
// of the main window runs (its message loop would eat the start-up tick).
TEST(ProgramTest, FullScreenOnADisplayThatCannotSwitch)
{
    const struct {
        int w, h;
        const char* message; // nullptr: none
        QSize window;
    } cases[] = {
        {800, 600, "KORVANE est optimisé pour fonctionner en 1024x768\n", QSize(1024, 768)},
        {1152, 768, "KORVANE est optimisé pour fonctionner en 1280x854\n", QSize(1280, 854)},
        {1024, 768, nullptr, QSize(1024, 768)},
        {1920, 1080, nullptr, QSize(1280, 720)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        ScriptedModalRunner modal;
        QStringList timersRunningAtMessage;
        bool mainWindowSeen = false;
        modal.afterModal = [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QStringLiteral("Form1"))
                    continue;
                mainWindowSeen = true;
                for (const QTimer* t : w->findChildren<QTimer*>())
                    if (t->isActive())
                        timersRunningAtMessage << t->objectName();
            }
        };
        ManualClock clock{1000};
        StdRandomSource random(1);
        RecordingSoundPlayer sound;
        FakeDisplayModes display(QSize(c.w, c.h), DisplayMode{c.w, c.h, 60, 24}, {}, false);
        MemorySettingsStore store;
        store.write(QStringLiteral("Options"), QStringLiteral("fullscreen"), QStringLiteral("1"));
        FakeConnectionProbe probe{false};
        KorvaneProgram program(recordingServices(modal, clock, random, sound, store, display, probe),
                               TablePictures::plain());
        TForm1& f = *program.Form1;
        EXPECT_TRUE(display.switches().isEmpty());
        EXPECT_EQ(f.size(), c.window);
        if (c.message) {
            ASSERT_EQ(modal.messages().size(), 1);
            EXPECT_TRUE(modal.messages()[0].startsWith(QString::fromUtf8(c.message)));
            EXPECT_TRUE(mainWindowSeen);
            EXPECT_TRUE(timersRunningAtMessage.isEmpty()) << timersRunningAtMessage.join(u' ').toStdString();
        } else {
            EXPECT_TRUE(modal.messages().isEmpty());
        }
        // Whatever was said, the start-up timer is still to tick, and reaches its handler.
        EXPECT_TRUE(f.TimerDemarrage->isActive());
        EXPECT_TRUE(f.Timer_deplacecarte->isActive());
        EXPECT_TRUE(static_cast<bool>(f.onStartupTimer));
    }
}

TEST(ProgramTest, WindowedStartTouchesNoDisplay)
{
    Harness h(5);
    EXPECT_TRUE(h.modal.messages().isEmpty());
    EXPECT_EQ(h.program.Form1->size(), QSize(1024, 768));
    EXPECT_EQ(h.program.Form1->Label9->text(), QStringLiteral("resolution"));
}

// The closing saves; a store that refuses is reported once, in a message
// box, however often the window closes.
TEST(ProgramTest, ClosingWithAStoreThatRefusesSaysSoOnce)
{
    Harness h(5);
    h.program.Form6->Joueur3_nom->setText(QStringLiteral("ANNE"));
    h.store.setWritable(false);
    h.program.Form1->close();
    h.program.Form1->close();
    EXPECT_EQ(h.modal.messages(), QStringList{QStringLiteral("Les réglages n'ont pas pu être enregistrés.")});

    h.store.setWritable(true);
    h.program.Form1->close();
    EXPECT_EQ(h.modal.messages().size(), 1);
    EXPECT_EQ(h.store.read(QStringLiteral("NOMS"), QStringLiteral("JOUEUR 3")), QStringLiteral("ANNE"));
}

TEST(ProgramTest, HiddenViewSelectsTheLastTraceLineBeyondFour)
{
    Harness h(5);
    TForm1& f = *h.program.Form1;
    f.hiddenViewUnlocked = [] { return true; };
    TraceList& trace = h.program.controls->trace;
    for (int i = 0; i < 4; ++i)
        trace.add(QStringLiteral("ligne %1").arg(i));
    f.affichecartesclick();
    EXPECT_FALSE(f.ListBox1->isHidden());
    EXPECT_FALSE(f.ListBox1->currentIndex().isValid());
    trace.add(QStringLiteral("ligne 4"));
    f.affichecartesclick();
    EXPECT_EQ(f.ListBox1->currentIndex().row(), 4);
}

TEST(ProgramTest, AWholeDealThroughTheRealFlow)
{
    Harness h(12345);
    h.program.state.sonactif = true;
    const int ticks = h.playDeal();
    ASSERT_GT(ticks, 0);
    EXPECT_EQ(h.scoreSheets, 1);
    EXPECT_EQ(h.program.state.numerodonne, 2); // the sheet counted the deal
    // 32 cards laid, one card sound each, from the program's folder.
    ASSERT_EQ(h.sound.played().size(), 32);
    EXPECT_EQ(h.sound.played().front(), programFolder() + QStringLiteral("Carte.wav"));
    // Every glide lasts one second: 20 ticks of 50 ms, 32 glides.
    EXPECT_EQ(ticks, 32 * 20);
    const TraceList& trace = h.program.controls->trace;
    int laid = 0;
    for (const QString& line : trace.lines())
        laid += line.startsWith(QStringLiteral("Joueur ")) && line.contains(QStringLiteral(" a joué "));
    EXPECT_EQ(laid, 32);
}

TEST(ProgramTest, SoundOffLaysCardsSilently)
{
    Harness h(77);
    h.program.state.sonactif = false;
    ASSERT_GT(h.playDeal(), 0);
    EXPECT_TRUE(h.sound.played().isEmpty());
}

TEST(ProgramTest, DoubledSpeedOptionHasNoEffect)
{
    // "Doubler vitesse d'animation des cartes" is stored and restored only.
    QStringList traces[2];
    int ticks[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        Harness h(2024);
        h.program.Form6->CheckBox8->setChecked(run == 1);
        ticks[run] = h.playDeal();
        traces[run] = QStringList(h.program.controls->trace.lines().begin(), h.program.controls->trace.lines().end());
    }
    EXPECT_GT(ticks[0], 0);
    EXPECT_EQ(ticks[0], ticks[1]);
    EXPECT_EQ(traces[0], traces[1]);
}

} // namespace
} // namespace korvane
