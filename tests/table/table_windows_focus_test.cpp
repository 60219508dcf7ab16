// Where the keyboard stands when each window opens, in real modal loops
// (offscreen): the first control of the window's tab order that can take the
// focus has it, Tab then visits the others in their order, and Enter or Space
// at the opening acts on the control that shows the focus.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/random_source.h"
#include "controls/grad_btn.h"
#include "windows/bid_windows.h"
#include "windows/options_window.h"
#include "windows/score_sheet.h"
#include "windows/spin_edit.h"
#include "platform/clock.h"
#include "platform/connectivity.h"
#include "platform/display_modes.h"
#include "platform/modal.h"
#include "platform/settings_store.h"
#include "platform/sound.h"
#include "table/about_window.h"
#include "table/korvane_program.h"
#include "table/main_window.h"
#include "table/notes_window.h"
#include "program_fixture.h"

namespace korvane {
namespace {

struct Program : ShownProgram {
    // Shows the window through the program's modal seam; once it is the active
    // window, `inside` runs in its loop, then the window is ended (result 99)
    // unless `inside` ended it. Returns the window's result.
    int showAnd(ModalForm& form, const std::function<void()>& inside)
    {
        auto poll = std::make_shared<QTimer>();
        poll->setInterval(5);
        int waited = 0;
        QObject::connect(poll.get(), &QTimer::timeout, &form, [&form, &inside, poll, &waited] {
            if (QApplication::activeWindow() != &form && ++waited < 400)
                return;
            poll->stop();
            EXPECT_EQ(QApplication::activeWindow(), &form) << form.objectName().toStdString() << " never active";
            inside();
            if (form.isVisible())
                form.done(99);
        });
        poll->start();
        return modal.showModal(form);
    }
};

std::string nameOf(const QWidget* w) { return w ? w->objectName().toStdString() : std::string("(none)"); }

std::vector<std::string> names(const std::vector<QWidget*>& ws)
{
    std::vector<std::string> out;
    for (const QWidget* w : ws)
        out.push_back(nameOf(w));
    return out;
}

// The focused control at the opening, then each one Tab gives, until the
// focus comes back to the first (at most `limit` presses).
// `each` looks at every control that has the focus.
std::vector<QWidget*> focusRound(QWidget* window, const std::function<void(QWidget*)>& each, int limit = 40)
{
    std::vector<QWidget*> seen;
    QWidget* first = window->focusWidget();
    seen.push_back(first);
    each(first);
    for (int i = 0; i < limit && first; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first)
            break;
        seen.push_back(now);
        each(now);
    }
    return seen;
}

// Each window's tab order from its opening. `before` prepares the showing as
// its caller does; `after` undoes it.
TEST(WindowsFocus, EachWindowOpensOnTheFirstControlOfItsTabOrder)
{
    Program t;
    KorvaneProgram& p = t.program;
    TForm7& f7 = *p.Form7;
    TForm6& o = *p.Form6;
    auto hideTurned = [&f7](int suit) { return [&f7, suit] { f7.suitButton(suit)->setVisible(false); }; };
    auto showAll = [&f7] {
        for (int suit = 1; suit <= 4; ++suit)
            f7.suitButton(suit)->setVisible(true);
    };
    struct Case {
        const char* what;
        ModalForm* form;
        std::function<void()> before;
        std::function<void()> after;
        std::vector<QWidget*> order;
    };
    const std::vector<Case> cases = {
        {"first round", p.Form4, {}, {}, {p.Form4->GradBtn1, p.Form4->GradBtn2}},
        // Second round: pique, trèfle, coeur, carreau, "Ne pas Prendre", the
        // turned suit's button hidden and left out.
        {"second round, coeur turned",
         p.Form7,
         hideTurned(1),
         showAll,
         {f7.BitBtn3, f7.BitBtn4, f7.BitBtn2, f7.GradBtn1}},
        {"second round, carreau turned",
         p.Form7,
         hideTurned(2),
         showAll,
         {f7.BitBtn3, f7.BitBtn4, f7.BitBtn1, f7.GradBtn1}},
        {"second round, pique turned",
         p.Form7,
         hideTurned(3),
         showAll,
         {f7.BitBtn4, f7.BitBtn1, f7.BitBtn2, f7.GradBtn1}},
        {"second round, trèfle turned",
         p.Form7,
         hideTurned(4),
         showAll,
         {f7.BitBtn3, f7.BitBtn1, f7.BitBtn2, f7.GradBtn1}},
        {"second round, all four shown",
         p.Form7,
         {},
         {},
         {f7.BitBtn3, f7.BitBtn4, f7.BitBtn1, f7.BitBtn2, f7.GradBtn1}},
        {"trump taken", p.Form8, {}, {}, {p.Form8->GradBtn1}},
        {"notice", p.Form3, {}, {}, {p.Form3->GradBtn1}},
        // Where no order is given, the order the window lists its controls
        // in; a row of level buttons is one stop, the arrows move inside it.
        {"score sheet",
         p.Form5,
         {},
         {},
         {p.Form5->ListBox2, p.Form5->ListBox1, p.Form5->ListBox3, p.Form5->ListBoxScore, p.Form5->GradBtn2,
          p.Form5->GradBtn1}},
        {"options", p.Form6, {}, {}, {o.CheckBox4,   o.CheckBox14,   o.Joueur1_Nom, o.Joueur2_Nom,  o.RadioButton4,
                                      o.Joueur3_nom, o.RadioButton1, o.Joueur4_nom, o.RadioButton5, o.CheckBox1,
                                      o.CheckBox3,   o.CheckBox5,    o.CheckBox6,   o.CheckBox9,    o.melangecheck,
                                      o.Belotecheck, o.CheckBox12,   o.CheckBox11,  o.SpinEdit1,    o.CheckBox13,
                                      o.Valeurprise, o.CheckBox10,   o.GradBtn1}},
        {"about", p.Form2, {}, {}, {p.Form2->Button1}},
        {"notes", p.Form10, {}, {}, {p.Form10->RichEdit1, p.Form10->Button1}},
    };
    for (int round = 1; round <= 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (round == 1 ? ", first showing" : ", again"));
            if (c.before)
                c.before();
            std::vector<QWidget*> seen;
            t.showAnd(*c.form, [&] {
                seen = focusRound(c.form, [&](QWidget* focused) {
                    // Only the focused push button, if any, is the one Enter works.
                    for (QPushButton* b : c.form->findChildren<QPushButton*>())
                        EXPECT_EQ(b->isDefault() && b->isVisible(), b == focused)
                            << nameOf(b) << " looks like the default button, the focus on " << nameOf(focused);
                });
                // Leave the focus on the last control, as a press on it would.
                if (!c.order.empty())
                    c.order.back()->setFocus(Qt::MouseFocusReason);
            });
            if (c.after)
                c.after();
            EXPECT_EQ(names(seen), names(c.order));
        }
}

// Enter or Space pressed as soon as the window opens works the control that
// has the focus: pique in the second round, trèfle when pique is the turned
// suit; OUI in the first round; Ok in the notices; "RETOUR AU JEU" in the
// about window; nothing in the notes' page. Each case runs twice, the
// second time after a showing that ended by "Ne pas Prendre" or NON.
TEST(WindowsFocus, EnterOrSpaceAtTheOpeningWorksTheFocusedControl)
{
    Program t;
    KorvaneProgram& p = t.program;
    GameState& s = p.state;
    struct Case {
        const char* what;
        ModalForm* form;
        int turned; // the second round's hidden suit, 0 for the other windows
        Qt::Key key;
        int result;
        int choixcouleur;
    };
    const std::vector<Case> cases = {
        {"second round, coeur turned, Space", p.Form7, 1, Qt::Key_Space, 1, 3},
        {"second round, carreau turned, Enter", p.Form7, 2, Qt::Key_Return, 1, 3},
        {"second round, pique turned, Space", p.Form7, 3, Qt::Key_Space, 1, 4},
        {"second round, pique turned, Enter", p.Form7, 3, Qt::Key_Return, 1, 4},
        {"second round, trèfle turned, Enter", p.Form7, 4, Qt::Key_Enter, 1, 3},
        {"first round, Enter", p.Form4, 0, Qt::Key_Return, 1, 0},
        {"trump taken, Enter", p.Form8, 0, Qt::Key_Return, 1, 0},
        {"notice, Enter", p.Form3, 0, Qt::Key_Return, 1, 0},
        // The page has the focus: Enter there leaves the window open (the
        // test then ends it with 99), Space too.
        {"notes, Enter", p.Form10, 0, Qt::Key_Return, 99, 0},
        {"about, Space", p.Form2, 0, Qt::Key_Space, 2, 0},
    };
    for (const Case& c : cases)
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(std::string(c.what) + (round == 1 ? "" : ", after a showing ended by its last button"));
            if (round == 2) {
                // The previous showing ended by a press on the last button.
                QWidget* last = c.form == p.Form7   ? static_cast<QWidget*>(p.Form7->GradBtn1)
                                : c.form == p.Form4 ? static_cast<QWidget*>(p.Form4->GradBtn2)
                                                    : nullptr;
                if (last)
                    t.showAnd(*c.form, [last] { QTest::mouseClick(last, Qt::LeftButton, {}, last->rect().center()); });
            }
            s.choixcouleur = 0;
            if (c.turned)
                p.Form7->suitButton(c.turned)->setVisible(false);
            const int r = t.showAnd(*c.form, [&] { QTest::keyClick(c.form->windowHandle(), c.key); });
            if (c.turned)
                p.Form7->suitButton(c.turned)->setVisible(true);
            EXPECT_EQ(r, c.result);
            EXPECT_EQ(s.choixcouleur, c.choixcouleur);
        }
}

} // namespace
} // namespace korvane
