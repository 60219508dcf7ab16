// The points target field of the options window, typed into as the player
// does: the text stays as typed, and the loss of focus to "Revenir au jeu"
// brings it into 200..5000, text that is no number reading as 200.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

#include "controls/grad_btn.h"
#include "windows/options_window.h"
#include "platform/modal.h"

using namespace korvane;

namespace {

struct TypedTarget {
    const char* typed;
    int value; // after "Revenir au jeu" took the focus
};

void PrintTo(const TypedTarget& c, std::ostream* os) { *os << '"' << c.typed << "\" gives " << c.value; }

class PointsField : public ::testing::TestWithParam<TypedTarget> {};

TEST_P(PointsField, TypedTextIsBroughtIntoRangeWhenTheButtonTakesTheFocus)
{
    const TypedTarget c = GetParam();
    TForm6 w;
    ASSERT_EQ(w.SpinEdit1->value(), 1000);
    QString shownWhileTyping;
    bool focusLeft = false;
    QTimer::singleShot(0, &w, [&] {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.SpinEdit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.SpinEdit1, Qt::Key_Delete);
        QTest::keyClicks(w.SpinEdit1, QString::fromUtf8(c.typed));
        shownWhileTyping = w.SpinEdit1->text();
        // The press moves the focus; the release clicks.
        QTest::mousePress(w.GradBtn1, Qt::LeftButton, {}, QPoint(20, 20));
        focusLeft = !w.SpinEdit1->hasFocus();
        QTest::mouseRelease(w.GradBtn1, Qt::LeftButton, {}, QPoint(20, 20));
    });
    QTimer::singleShot(5000, &w, [&w] { w.done(99); }); // watchdog
    ExecModalRunner runner;
    EXPECT_EQ(runner.showModal(w), 1);
    EXPECT_EQ(shownWhileTyping, QString::fromUtf8(c.typed)); // no key was refused
    EXPECT_TRUE(focusLeft);
    EXPECT_EQ(w.SpinEdit1->value(), c.value);
    EXPECT_EQ(w.SpinEdit1->text(), QString::number(c.value));
}

INSTANTIATE_TEST_SUITE_P(Typed, PointsField,
                         ::testing::Values(TypedTarget{"7000", 5000}, TypedTarget{"5001", 5000},
                                           TypedTarget{"150", 200}, TypedTarget{"0", 200}, TypedTarget{"", 200},
                                           TypedTarget{"abc", 200}, TypedTarget{"2500", 2500},
                                           TypedTarget{"5000", 5000}, TypedTarget{"200", 200},
                                           TypedTarget{"1234", 1234}));

TEST(PointsField, FocusLeavingToAnotherControlSettlesTheValueToo)
{
    // Tab to the next control, the window staying open.
    TForm6 w;
    int afterTab = -1;
    QTimer::singleShot(0, &w, [&] {
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.SpinEdit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.SpinEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.SpinEdit1, QStringLiteral("9999"));
        w.CheckBox13->setFocus(Qt::TabFocusReason);
        afterTab = w.SpinEdit1->value();
        w.GradBtn1Click();
    });
    QTimer::singleShot(5000, &w, [&w] { w.done(99); });
    ExecModalRunner runner;
    EXPECT_EQ(runner.showModal(w), 1);
    EXPECT_EQ(afterTab, 5000);
}

} // namespace
