// The options window's own behaviour: the 5000-point mode and the 12-deal lock,
// the advice button at every close, the name edits, the hover texts; and the
// main window's controls the game writes.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "controls/grad_btn.h"
#include "flow_support.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// Drives TForm6 through its widgets, its click handlers and a scripted modal runner, then does the
// same with MainControls, and reads the resulting widget state back. Each test builds its own
// window or control set, so no state passes from one test to the next. Most option tests rely on
// the box signals: setChecked runs a handler only when the state really changes. The modal test
// queues its answer under the form's name before it calls showModal. The function below lists the
// nine widgets that the 5000-point mode has to disable and free together.
QList<QWidget*> lockedControls(TForm6& w)
{
    return {w.RadioButton4, w.RadioButton1, w.RadioButton5, w.RadioButton7, w.RadioButton2,
            w.RadioButton6, w.SpinEdit1,    w.CheckBox13,   w.Valeurprise};
}

} // namespace

TEST(FlowOptions, FiveThousandPointModeLocksAndFrees)
{
    TForm6 w;
    ASSERT_TRUE(w.CheckBox13->isChecked()) << "12-deal mode is on in the definition";
    // The box is already checked, so setChecked(true) would emit nothing; calling the handler
    // directly is what brings the spin box into its locked state.
    w.CheckBox13Click();
    EXPECT_FALSE(w.SpinEdit1->isEnabled());
    // Moves a level button and the slider away from what the mode sets, so the checks below prove
    // a change: 100 has to become 75.
    w.RadioButton7->setChecked(true);
    w.Valeurprise->setValue(100);

    w.CheckBox10->setChecked(true); // runs CheckBox10Click
    EXPECT_EQ(w.SpinEdit1->value(), 5000);
    EXPECT_FALSE(w.CheckBox13->isChecked());
    EXPECT_TRUE(w.RadioButton8->isChecked());
    EXPECT_TRUE(w.RadioButton9->isChecked());
    EXPECT_TRUE(w.RadioButton3->isChecked());
    EXPECT_FALSE(w.RadioButton7->isChecked());
    EXPECT_EQ(w.Valeurprise->value(), 75);
    for (QWidget* c : lockedControls(w))
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // Controls outside the nine must stay usable. The casts give the braced list one element type,
    // which the loop needs.
    for (QWidget* c : {static_cast<QWidget*>(w.RadioButton8), static_cast<QWidget*>(w.Joueur1_Nom),
                       static_cast<QWidget*>(w.CheckBox1)})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();

    // Leaving the mode frees the controls but does not bring back the earlier choices: the slider
    // stays at 75, not 100. CheckBox13 also stays off, so the 12-deal lock does not hold the freed
    // spin box.
    w.CheckBox10->setChecked(false);
    EXPECT_EQ(w.SpinEdit1->value(), 1000);
    for (QWidget* c : lockedControls(w))
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.RadioButton8->isChecked()) << "levels stay at Expert";
    EXPECT_EQ(w.Valeurprise->value(), 75);
    EXPECT_FALSE(w.CheckBox13->isChecked());
    // The same state set again runs nothing.
    w.CheckBox10->setChecked(false);
    EXPECT_TRUE(w.SpinEdit1->isEnabled());
}

TEST(FlowOptions, TwelveDealLockFollowsItsBox)
{
    TForm6 w;
    // The box starts checked, so it is cleared first; that way both calls change the state and run
    // the handler.
    w.CheckBox13->setChecked(false);
    EXPECT_TRUE(w.SpinEdit1->isEnabled());
    w.CheckBox13->setChecked(true);
    EXPECT_FALSE(w.SpinEdit1->isEnabled());
}

TEST(FlowOptions, CloseSetsTheAdviceButtonAndOnlyTheButtonAnswersOne)
{
    TForm6 w;
    QPushButton adviceButton;
    w.setAdviceButton(&adviceButton);
    ScriptedModalRunner modal;
    // Going off, on and off again checks both directions, so a button left over from the previous
    // close would be noticed.
    for (bool on : {false, true, false}) {
        w.CheckBox12->setChecked(on);
        modal.answer(QStringLiteral("Form6"), [](ModalForm&) { return 0; }); // closed by the system
        EXPECT_EQ(modal.showModal(w), 0);
        EXPECT_EQ(adviceButton.isEnabled(), on);
    }
    // Returning -1 gives no result of its own, so the one set by GradBtn1Click stands and
    // showModal yields 1.
    modal.answer(QStringLiteral("Form6"), [](ModalForm& f) {
        static_cast<TForm6&>(f).GradBtn1Click();
        return -1;
    });
    EXPECT_EQ(modal.showModal(w), 1);
}

TEST(FlowOptions, NameEditsAreUpperCaseAndElevenLong)
{
    TForm6 w;
    EXPECT_EQ(w.Joueur1_Nom->text(), QStringLiteral("1"));
    EXPECT_EQ(w.Joueur4_nom->text(), QStringLiteral("4"));
    // Sixteen characters go in and eleven stay: "J-DROITE" is 8, the space 1 and "ET" 2.
    w.Joueur2_Nom->setText(QStringLiteral("j-droite et plus"));
    EXPECT_EQ(w.Joueur2_Nom->text(), QStringLiteral("J-DROITE ET"));
    w.Joueur3_nom->setText(QStringLiteral("éloïse"));
    EXPECT_EQ(w.Joueur3_nom->text(), QStringLiteral("ÉLOÏSE"));
    w.Joueur4_nom->setText(QString());
    EXPECT_TRUE(w.Joueur4_nom->text().isEmpty());
}

TEST(FlowOptions, SettingsRangesAndRadioGroups)
{
    TForm6 w;
    EXPECT_EQ(w.SpinEdit1->minimum(), 200);
    EXPECT_EQ(w.SpinEdit1->maximum(), 5000);
    EXPECT_EQ(w.SpinEdit1->singleStep(), 100);
    EXPECT_EQ(w.Valeurprise->minimum(), 35);
    EXPECT_EQ(w.Valeurprise->maximum(), 120);
    EXPECT_EQ(w.Valeurprise->value(), 75);
    // Each trio excludes itself, and only itself.
    w.RadioButton4->setChecked(true);
    // RadioButton1 takes over from RadioButton4, while checking RadioButton5 and RadioButton8
    // afterwards leaves it on, so those two sit in other groups.
    w.RadioButton1->setChecked(true);
    w.RadioButton5->setChecked(true);
    w.RadioButton8->setChecked(true);
    EXPECT_FALSE(w.RadioButton4->isChecked());
    EXPECT_TRUE(w.RadioButton1->isChecked());
    EXPECT_TRUE(w.RadioButton5->isChecked());
    // isHidden reads the explicit hidden flag, so it works although the window is never shown;
    // isVisible would be false for every control here.
    for (QCheckBox* hidden : {w.CheckBox7, w.CheckBox8, w.CheckBox2, w.CheckBox15})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(w.CheckBox7->isChecked());
    EXPECT_FALSE(w.CheckBox15->isChecked());
    EXPECT_EQ(w.CheckBox4->geometry(), QRect(8, 20, 227, 26));
    EXPECT_EQ(w.GradBtn1->geometry(), QRect(638, 505, 169, 50));
    EXPECT_EQ(w.Panel4->geometry(), QRect(6, 225, 711, 35));
    EXPECT_EQ(w.RadioButton9->geometry(), QRect(618, 2, 90, 32));
}

TEST(FlowOptions, HoverWritesTheHiddenLabel)
{
    TForm6 w;
    QEvent enter(QEvent::Enter);
    // sendEvent delivers before it returns, so one event on the stack can serve several widgets
    // and the text can be checked at once.
    QCoreApplication::sendEvent(w.RadioButton6, &enter);
    EXPECT_EQ(w.Scroll->text(),
              QStringLiteral("  Vous propose de sélectionner le niveau de jeu des adversaires et du partenaire     "));
    QCoreApplication::sendEvent(w.CheckBox14, &enter);
    EXPECT_EQ(w.Scroll->text(), QStringLiteral("  Les animations PRENDS et PASSE ne s'afficheront plus.      "));
    QCoreApplication::sendEvent(w.Belotecheck, &enter);
    EXPECT_EQ(w.Scroll->text(),
              QStringLiteral("  En cas de dedans ou capot la belote ( +20 points) ne sera pas perdue    "));
    EXPECT_TRUE(w.Scroll->isHidden());
}

TEST(FlowControls, TraceViewHearsOfNewLinesOnceTheLoopRuns)
{
    MainControls c;
    for (int i = 0; i < 50; ++i)
        c.trace.add(QStringLiteral("ligne %1").arg(i));
    // The trace holds the lines at once, while the view's model catches up only when the event
    // loop runs.
    EXPECT_EQ(c.trace.count(), 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(c.ListBox1->model()->rowCount(), 50);
    EXPECT_EQ(c.ListBox1->model()->index(49, 0).data().toString(), QStringLiteral("ligne 49"));
    c.trace.add(QStringLiteral("encore"));
    // An explicit flush updates the model without the event loop, giving 50 + 1 rows.
    c.trace.flush();
    EXPECT_EQ(c.ListBox1->model()->rowCount(), 51);
}

TEST(FlowControls, AdoptedControlsOutliveTheirCreator)
{
    // Declared outside the block so that it outlives the controls object and keeps the widgets
    // reparented to it.
    QWidget bar;
    {
        MainControls c;
        c.List->setParent(&bar);
        c.Edit_Nous->setParent(&bar);
        c.ListBox1->setParent(&bar);
        c.setPoints(c.Edit_Nous, QStringLiteral("42"));
        // pointsText already returns the new text before the flush; the widget itself is read only
        // after flushPoints.
        EXPECT_EQ(c.pointsText(c.Edit_Nous), QStringLiteral("42"));
        c.flushPoints();
        EXPECT_EQ(c.Edit_Nous->text(), QStringLiteral("42"));
    }
    EXPECT_EQ(bar.findChildren<QListWidget*>().size(), 1);
    EXPECT_EQ(bar.findChildren<QLineEdit*>().size(), 1);
    // The view survives as a child of the bar, but its model went with the controls object, so the
    // view must report none.
    EXPECT_EQ(bar.findChild<QListView*>(QStringLiteral("ListBox1"))->model(), nullptr);
    QCoreApplication::processEvents(); // a pending flush of the gone controls does nothing
}
