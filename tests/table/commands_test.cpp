/*
 * Calls the handlers of Commands directly and checks what they do to windows, settings flags and
 * timers. The fixture wires one Commands object to a scripted modal runner, a settings store in
 * memory and a counting random source, and each test adds the windows it needs before calling a
 * handler. A scripted answer plays the user while a modal window is shown, and the runner records
 * the order of the windows. Effects are then read from the game state, the widgets and the
 * counters.
 */
#include "table/commands.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "cards/random_source.h"
#include "game/game_state.h"
#include "windows/options_window.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "table/about_window.h"
#include "table/notes_window.h"

using namespace korvane;

namespace {

class CountingRandom : public RandomSource {
public:
    int random(int) override { return 0; }
    void randomize() override { ++reseeds; }
    int reseeds = 0;
};

class MainWindowDouble : public QWidget {
public:
    int closes = 0;

protected:
    // Passing the event on matters: QWidget accepts it, so the window really hides, which the quit
    // test checks along with the count.
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        QWidget::closeEvent(e);
    }
};

struct CommandsTest : ::testing::Test {
    ScriptedModalRunner runner;
    GameState state;
    MemorySettingsStore store;
    CountingRandom random;
    // Members are initialised in the order of their declaration, so the four objects passed in
    // here must stay above this line.
    Commands commands{runner, state, store, random};
    TForm6 options;
    QWidget adviceButton;
    QWidget traces;
    int beeps = 0;
    int redraws = 0;

    CommandsTest()
    {
        options.setAdviceButton(&adviceButton);
        commands.Form6 = &options;
        commands.ListBox1 = &traces;
        commands.beep = [this] { ++beeps; };
        commands.affichecartesclick = [this] { ++redraws; };
        traces.hide();
    }
};

TEST_F(CommandsTest, ConfigurerCopiesTheTwoFlagsOnlyWithRevenirAuJeu)
{
    struct Case {
        const char* name;
        int result;
        bool copied;
    };
    const Case cases[] = {
        {"Revenir au jeu", 1, true},
        {"the system's close command", 0, false},
        {"another result", 2, false},
    };
    for (const Case& c : cases) {
        // Flags and boxes start out opposite, so a copy shows as a flip: sonactif goes from true
        // to false, melangechaquedonne from false to true. They are set again for each case
        // because the first one changes them.
        state.sonactif = true;
        state.melangechaquedonne = false;
        options.CheckBox4->setChecked(false);
        options.CheckBox1->setChecked(true);
        options.CheckBox12->setChecked(false);
        adviceButton.setEnabled(true);
        if (c.result == 1)
            runner.answer("Form6", [](ModalForm& f) {
                // The click sets the window's own result, and the -1 returned afterwards leaves it
                // in force: Configurer1Click still reports 1.
                static_cast<TForm6&>(f).GradBtn1Click();
                return -1;
            });
        else
            runner.answerResult("Form6", c.result);
        EXPECT_EQ(commands.Configurer1Click(), c.result) << c.name;
        EXPECT_EQ(state.sonactif, !c.copied) << c.name;
        EXPECT_EQ(state.melangechaquedonne, c.copied) << c.name;
        // Whatever closed the window, the advice button follows "Activer les conseils".
        EXPECT_FALSE(adviceButton.isEnabled()) << c.name;
    }
    EXPECT_EQ(runner.shown(), (QStringList{"Form6", "Form6", "Form6"}));
}

TEST_F(CommandsTest, ScoreAboutAndNotesWindowsAreShownModally)
{
    ModalForm scores;
    scores.setObjectName("Form5");
    TForm2 about;
    TForm10 notes;
    commands.Form5 = &scores;
    commands.Form2 = &about;
    commands.Form10 = &notes;
    QString labelWhileShown;
    runner.answer("Form2", [&](ModalForm&) {
        // Read while the window is open, since the version text has to be in place by the time the
        // user sees it.
        labelWhileShown = about.Label1->text();
        about.Button1Click();
        return -1;
    });
    commands.Button1Click();
    commands.GradBtn7Click();
    commands.Informations1Click();
    EXPECT_EQ(runner.shown(), (QStringList{"Form5", "Form2", "Form10"}));
    EXPECT_EQ(labelWhileShown, "KORVANE Version 2.41");
    EXPECT_EQ(about.modalResult(), 2);
}

TEST_F(CommandsTest, TheStartUpTimerFiresOnce)
{
    QTimer TimerDemarrage;
    TimerDemarrage.setInterval(1000);
    TimerDemarrage.start();
    QWidget bidWindow;
    commands.TimerDemarrage = &TimerDemarrage;
    commands.Form4 = &bidWindow;
    // No event loop runs here, so the handler is called by hand; it has to stop the repeating
    // timer itself, or it would run again every second.
    commands.TimerDemarrageTimer();
    EXPECT_FALSE(TimerDemarrage.isActive());
    EXPECT_EQ(random.reseeds, 1);
    EXPECT_EQ(bidWindow.pos(), QPoint(410, 290));
}

TEST_F(CommandsTest, QuitterClosesTheMainWindow)
{
    MainWindowDouble main;
    main.show();
    commands.Form1 = &main;
    commands.Quitter1Click();
    EXPECT_EQ(main.closes, 1);
    EXPECT_FALSE(main.isVisible());
}

TEST_F(CommandsTest, TheHiddenViewOpensOnlyForTheExactUnlockName)
{
    struct Case {
        const char* user;   // nullptr: not stored
        const char* triche; // nullptr: not stored
        bool unlocked;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {"", "", false},
        {"GASPARD", "", false}, // an empty unlock name never unlocks
        {"", "GASPARD LENOIRE", false},
        {"gaspard lenoire", "GASPARD LENOIRE", false}, // letter case counts
        {"GASPARD LENOIRE ", "GASPARD LENOIRE", false},
        {"GASPARD LENOIRE", "GASPARD LENOIRE", true},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps keys from the previous one out, so a null pointer really
        // tests a missing key, as opposed to one stored empty.
        MemorySettingsStore s;
        if (c.user)
            s.writeString("Options", "nomutilisateur", c.user);
        if (c.triche)
            s.writeString("Options", "nomtriche", c.triche);
        Commands cmd{runner, state, s, random};
        QWidget list;
        list.hide();
        int b = 0, r = 0;
        cmd.ListBox1 = &list;
        cmd.beep = [&b] { ++b; };
        cmd.affichecartesclick = [&r] { ++r; };
        EXPECT_EQ(cmd.hiddenViewUnlocked(), c.unlocked) << (c.user ? c.user : "-");
        cmd.triche();
        EXPECT_EQ(b, c.unlocked ? 1 : 0) << (c.user ? c.user : "-");
        EXPECT_EQ(r, c.unlocked ? 1 : 0);
        EXPECT_EQ(list.isHidden(), !c.unlocked);
    }
}

TEST_F(CommandsTest, EachClickTogglesTheTraceListAndTheLockIsReadAgain)
{
    store.writeString("Options", "nomtriche", "GASPARD LENOIRE");
    store.writeString("Options", "nomutilisateur", "GASPARD LENOIRE");
    commands.triche();
    EXPECT_FALSE(traces.isHidden());
    commands.triche();
    EXPECT_TRUE(traces.isHidden());
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(redraws, 2);
    // Changing a setting takes effect at once.
    store.writeString("Options", "nomutilisateur", "");
    // The list was already hidden by the second click, so it is the beep count staying at 2 that
    // proves this call was refused.
    commands.triche();
    EXPECT_TRUE(traces.isHidden());
    EXPECT_EQ(beeps, 2);
}

} // namespace
