// How the secondary windows end, in real modal loops (offscreen): Escape ends
// none of them, their buttons and the window manager's close do; and whatever
// ended the windows before, in whatever order, every command of the bar still
// opens its window.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "windows/bid_windows.h"
#include "game/game_flow.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "platform/browser_pane.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/commands.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "table/notes_window.h"
#include "program_fixture.h"

namespace korvane {
namespace {

enum class Ending { Button, WindowManager, EscapeThenButton };

const char* endingName(Ending e)
{
    switch (e) {
    case Ending::Button: return "button";
    case Ending::WindowManager: return "window manager";
    case Ending::EscapeThenButton: return "Escape, then button";
    }
    return "?";
}

struct Program : ShownProgram {
    Program()
    {
        responder.setInterval(5);
        QObject::connect(&responder, &QTimer::timeout, [this] { respond(); });
        responder.start();
    }

    // The button that ends each window, and the result it gives.
    QWidget* buttonOf(QWidget* w) const
    {
        const KorvaneProgram& p = program;
        if (w == p.Form2)
            return p.Form2->Button1;
        if (w == p.Form3)
            return p.Form3->GradBtn1;
        if (w == p.Form4)
            return p.Form4->GradBtn2; // "NON"
        if (w == p.Form5)
            return p.Form5->GradBtn1;
        if (w == p.Form6)
            return p.Form6->GradBtn1;
        if (w == p.Form7)
            return p.Form7->GradBtn1;
        if (w == p.Form8)
            return p.Form8->GradBtn1;
        if (w == p.Form10)
            return p.Form10->Button1;
        return nullptr;
    }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

    static void escape(QWidget* window)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != window)
            target = window;
        QTest::keyClick(target, Qt::Key_Escape);
    }

    // Ends the window on top the way the script says; windows the script does
    // not name (the bidding of a new game) end by their button.
    void respond()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || busy)
            return;
        busy = true;
        seen << w->objectName();
        const Ending e = endings.empty() ? Ending::Button : endings.front();
        if (!endings.empty())
            endings.erase(endings.begin());
        if (e == Ending::EscapeThenButton) {
            escape(w);
            QTest::qWait(20);
            if (!w->isVisible())
                ADD_FAILURE() << w->objectName().toStdString() << " was closed by Escape";
        }
        if (!w->isVisible()) {
        } else if (e == Ending::WindowManager) {
            w->close(); // the window manager's close arrives as a close event
        } else if (QWidget* b = buttonOf(w)) {
            click(b);
        } else {
            ADD_FAILURE() << "no button known for " << w->objectName().toStdString();
        }
        busy = false;
    }

    // Presses a bar button and returns the windows that opened meanwhile.
    QStringList press(TGradBtn* button, std::vector<Ending> how = {})
    {
        endings = std::move(how);
        seen.clear();
        click(button);
        return seen;
    }

    QTimer responder;
    std::vector<Ending> endings;
    QStringList seen;
    bool busy = false;
};

// Each window of the program: Escape leaves it open, its button ends it with
// the button's result, the window manager's close ends it without one.
TEST(WindowsEnd, EscapeClosesNoWindowAndTheButtonsAndTheWindowManagerDo)
{
    Program t;
    KorvaneProgram& p = t.program;
    struct Case {
        ModalForm* form;
        int buttonResult;
    };
    const std::vector<Case> cases = {{p.Form2, 2}, {p.Form3, 1}, {p.Form4, 2}, {p.Form5, 2},
                                     {p.Form6, 1}, {p.Form7, 1}, {p.Form8, 1}, {p.Form10, 2}};
    t.responder.stop();
    for (const Case& c : cases) {
        for (const Ending e : {Ending::EscapeThenButton, Ending::WindowManager}) {
            SCOPED_TRACE(c.form->objectName().toStdString() + ", " + endingName(e));
            t.endings = {e};
            QTimer::singleShot(0, c.form, [&t] { t.respond(); });
            QTimer::singleShot(5000, c.form, [f = c.form] { f->done(99); }); // watchdog
            const int r = t.modal.showModal(*c.form);
            EXPECT_FALSE(c.form->isVisible());
            EXPECT_EQ(r, e == Ending::WindowManager ? 0 : c.buttonResult);
        }
    }
}

// The sequences and every other order of endings: after each, every
// command of the bar opens its window again.
TEST(WindowsEnd, EveryCommandRunsAfterWindowsEndedInAnyWay)
{
    Program t;
    TForm1& f = *t.program.Form1;
    struct Step {
        TGradBtn* button;
        const char* window;
        Ending ending;
    };
    auto everyCommandRuns = [&] {
        EXPECT_EQ(t.press(f.GradBtn2), QStringList({"Form5"}));
        EXPECT_EQ(t.press(f.GradBtn7), QStringList({"Form2"}));
        EXPECT_EQ(t.press(f.GradBtn3), QStringList({"Form6"}));
    };
    const Step sheetEscape{f.GradBtn2, "Form5", Ending::EscapeThenButton};
    const Step sheetWm{f.GradBtn2, "Form5", Ending::WindowManager};
    const Step aboutButton{f.GradBtn7, "Form2", Ending::Button};
    const Step aboutWm{f.GradBtn7, "Form2", Ending::WindowManager};
    const Step aboutEscape{f.GradBtn7, "Form2", Ending::EscapeThenButton};
    const Step optionsWm{f.GradBtn3, "Form6", Ending::WindowManager};
    const Step optionsEscape{f.GradBtn3, "Form6", Ending::EscapeThenButton};
    const std::vector<std::vector<Step>> orders = {
        {sheetEscape, sheetEscape},
        {aboutButton, sheetEscape},
        {aboutWm, sheetEscape},
        {sheetWm, sheetWm, aboutWm, optionsWm},
        {optionsWm, aboutEscape, sheetWm, optionsEscape, aboutButton, sheetEscape},
        {sheetEscape, optionsEscape, aboutEscape, sheetWm, optionsWm, aboutWm},
    };
    for (std::size_t i = 0; i < orders.size(); ++i) {
        SCOPED_TRACE("order " + std::to_string(i));
        for (const Step& s : orders[i]) {
            SCOPED_TRACE(std::string(s.window) + " by " + endingName(s.ending));
            EXPECT_EQ(t.press(s.button, {s.ending}), QStringList({QString::fromLatin1(s.window)}));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            everyCommandRuns();
        }
    }
    // And a new game still deals, its bid windows answered by their buttons.
    t.press(f.GradBtn6);
    int held = 0;
    for (int k = 1; k <= 8; ++k)
        held += t.program.cards.hands[1][k] != 0;
    EXPECT_EQ(held, 8);
    EXPECT_EQ(t.program.state.numerodonne, 1);
}

} // namespace
} // namespace korvane
