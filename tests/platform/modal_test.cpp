/*
 * Checks two ways of showing a ModalForm: one takes its answers from a script, the other runs the
 * real modal loop. The form's handlers and the test's own lambdas write to one shared string log,
 * and comparing that log proves the order of events. With the real loop, showModal() returns only
 * once the window is done, so a test that has to click, close or hide queues that on a zero timer
 * beforehand. Guard timers end a loop that would otherwise hang, and the form tests then check
 * that theirs never fired.
 */
#include "platform/modal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

// A window that logs its handlers; its "NON" button answers 2 like the bid window's.
class LoggingForm : public ModalForm {
public:
    LoggingForm(const QString& name, QStringList& log, QWidget* parent = nullptr) : ModalForm(parent), log_(log)
    {
        // The name is the log prefix and also the key under which the tests queue scripted
        // answers, so the two must match exactly.
        setObjectName(name);
        button = new QPushButton(QStringLiteral("NON"), this);
        connect(button, &QPushButton::clicked, this, [this] { GradBtn2Click(); });
    }
    void FormShow() override
    {
        log_ << objectName() + ":show";
        // 0 stands for "no result", so the handler leaves the result alone unless a test asked for
        // one.
        if (resultFromShow)
            setModalResult(resultFromShow);
        // Set only by the centring test, which has to tell the handler's position from the
        // runner's.
        if (showPos)
            move(*showPos);
    }
    void FormClose() override { log_ << objectName() + ":close"; }
    void GradBtn2Click()
    {
        log_ << objectName() + ":click";
        setModalResult(2);
    }

    QPushButton* button;
    int resultFromShow = 0;
    std::optional<QPoint> showPos;

private:
    // The caller's list, not a copy: it has to be declared before the form so that it outlives it.
    QStringList& log_;
};

// A modal loop that a failed check would leave open is ended by the watchdog.
class Watchdog {
public:
    // Declare it after the dialog it guards: the lambda holds a reference to the dialog, and
    // destroying the watchdog first stops its timer.
    Watchdog(QDialog& d, int ms)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [&d, this] {
            fired = true;
            // Read before reject(), which hides the window: afterwards even a normal dialog would
            // look orphaned.
            const bool orphaned = !d.isVisible();
            d.reject();
            // A loop whose window is already hidden cannot be ended through the
            // window: leave every running loop (later loops then fail at once).
            if (orphaned)
                QCoreApplication::exit(1);
        });
        timer_.start(ms);
    }
    bool fired = false;

private:
    QTimer timer_;
};

TEST(ScriptedModalRunner, RunsShowAnswerCloseActivationInOrder)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form4"), log);
    ScriptedModalRunner runner;
    runner.afterModal = [&] { log << "activate"; };
    // The value the answer returns becomes the window's result, here 1.
    runner.answer("Form4", [&](ModalForm&) {
        log << "answer";
        return 1;
    });

    EXPECT_EQ(runner.showModal(form), 1);
    EXPECT_EQ(form.modalResult(), 1);
    EXPECT_EQ(log, QStringList({"Form4:show", "answer", "Form4:close", "activate"}));
    EXPECT_EQ(runner.shown(), QStringList({"Form4"}));
    EXPECT_FALSE(form.isVisible());
}

// An answer waits for its own window. Form4 gets 2 and then 1 although Form7's answer was queued
// between them, and Form7's is still there when it is shown last.
TEST(ScriptedModalRunner, QueuedAnswersAreUsedPerWindowInOrder)
{
    QStringList log;
    LoggingForm form4(QStringLiteral("Form4"), log);
    LoggingForm form7(QStringLiteral("Form7"), log);
    ScriptedModalRunner runner;
    runner.answerResult("Form4", 2);
    runner.answerResult("Form7", 1);
    runner.answerResult("Form4", 1);
    EXPECT_EQ(runner.pendingAnswers(), 3);

    EXPECT_EQ(runner.showModal(form4), 2);
    EXPECT_EQ(runner.showModal(form4), 1);
    EXPECT_EQ(runner.showModal(form7), 1);
    EXPECT_EQ(runner.pendingAnswers(), 0);
    // Queue used up, no default answer: closed without an answer, the close
    // handler runs all the same and the previous result does not linger.
    log.clear();
    // Form4's last result was 1, so 0 here shows that each run starts afresh.
    EXPECT_EQ(runner.showModal(form4), 0);
    EXPECT_EQ(form4.modalResult(), 0);
    EXPECT_EQ(log, QStringList({"Form4:show", "Form4:close"}));
    EXPECT_EQ(runner.shown(), QStringList({"Form4", "Form4", "Form7", "Form4"}));
}

TEST(ScriptedModalRunner, DefaultAnswerServesWindowsWithoutQueuedAnswer)
{
    QStringList log;
    LoggingForm form3(QStringLiteral("Form3"), log);
    LoggingForm form8(QStringLiteral("Form8"), log);
    ScriptedModalRunner runner;
    QStringList answered;
    runner.setDefaultAnswer([&](ModalForm& f) {
        answered << f.objectName();
        return 1;
    });
    runner.answerResult("Form3", 2);
    EXPECT_EQ(runner.showModal(form3), 2); // queued answer first
    EXPECT_EQ(runner.showModal(form3), 1);
    EXPECT_EQ(runner.showModal(form8), 1);
    // Form3 appears once although it was shown twice: its first showing used the queued 2 and
    // never reached the default answer.
    EXPECT_EQ(answered, QStringList({"Form3", "Form8"}));
}

TEST(ScriptedModalRunner, AnswerPressingAButtonGivesTheButtonsResult)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form4"), log);
    ScriptedModalRunner runner;
    runner.answer("Form4", [](ModalForm& f) {
        static_cast<LoggingForm&>(f).button->click();
        // -1 leaves the result to the form: the 2 set by the click stands.
        return -1;
    });
    EXPECT_EQ(runner.showModal(form), 2);
    EXPECT_EQ(log, QStringList({"Form4:show", "Form4:click", "Form4:close"}));
}

// With neither a queued nor a default answer a window normally ends with 0; a result already set
// while showing must not be reset to that.
TEST(ScriptedModalRunner, ResultSetByTheShowHandlerStandsWithoutAnswer)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form3"), log);
    form.resultFromShow = 1;
    ScriptedModalRunner runner;
    EXPECT_EQ(runner.showModal(form), 1);
}

TEST(ScriptedModalRunner, InputAndMessageBoxesAreRecorded)
{
    ScriptedModalRunner runner;
    int activations = 0;
    runner.afterModal = [&] { ++activations; };

    // Cancelled (the default): the default text comes back.
    EXPECT_EQ(runner.inputBox("t", "p", "JOUEUR"), "JOUEUR");
    runner.setInputAnswer(QStringLiteral("Zoé & co"));
    EXPECT_EQ(runner.inputBox("t2", "p2", "JOUEUR"), QStringLiteral("Zoé & co"));
    // Back to cancelling: the empty default must come back, not the text answered before.
    runner.setInputAnswer(std::nullopt);
    EXPECT_EQ(runner.inputBox("t3", "p3", ""), "");
    runner.messageBox(QStringLiteral("Vous devrez utiliser le mode fenêtré."));

    EXPECT_EQ(runner.shown(), QStringList({"InputBox", "InputBox", "InputBox", "MessageBox"}));
    ASSERT_EQ(runner.inputRequests().size(), 3);
    EXPECT_EQ(runner.inputRequests()[1].title, "t2");
    EXPECT_EQ(runner.inputRequests()[1].prompt, "p2");
    EXPECT_EQ(runner.inputRequests()[1].defaultText, "JOUEUR");
    EXPECT_EQ(runner.messages(), QStringList({QStringLiteral("Vous devrez utiliser le mode fenêtré.")}));
    // Three input boxes and one message box: boxes run the activation hook just as windows do.
    EXPECT_EQ(activations, 4);
}

// --- the real modal loop, offscreen ---------------------------------------

TEST(ExecModalRunner, ButtonSettingTheResultEndsTheLoop)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form4"), log);
    Watchdog dog(form, 5000);
    // Fires only once the loop inside showModal() is running, so the form is already visible.
    QTimer::singleShot(0, &form, [&] {
        log << QString("visible=%1").arg(form.isVisible());
        form.button->click();
    });
    ExecModalRunner runner;
    EXPECT_EQ(runner.showModal(form), 2);
    EXPECT_FALSE(dog.fired);
    EXPECT_EQ(log, QStringList({"Form4:show", "visible=1", "Form4:click", "Form4:close"}));
    EXPECT_FALSE(form.isVisible());
}

TEST(ExecModalRunner, ClosedWithoutAResultGivesZeroAndRunsTheCloseHandler)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form3"), log);
    Watchdog dog(form, 5000);
    QTimer::singleShot(0, &form, [&] { form.close(); });
    ExecModalRunner runner;
    EXPECT_EQ(runner.showModal(form), 0);
    EXPECT_FALSE(dog.fired);
    EXPECT_EQ(log, QStringList({"Form3:show", "Form3:close"}));

    // A second showing starts from no result again, and a hide that bypasses
    // done() still runs the close handler exactly once.
    log.clear();
    form.setModalResult(0);
    QTimer::singleShot(0, &form, [&] { form.hide(); });
    Watchdog dog2(form, 5000);
    EXPECT_EQ(runner.showModal(form), 0);
    EXPECT_FALSE(dog2.fired);
    EXPECT_EQ(log, QStringList({"Form3:show", "Form3:close"}));
}

// Nothing is queued to close this window: the loop has to end because of the show handler alone,
// or the watchdog fires.
TEST(ExecModalRunner, ResultSetInsideTheShowHandlerClosesTheWindow)
{
    QStringList log;
    LoggingForm form(QStringLiteral("Form3"), log);
    form.resultFromShow = 1;
    Watchdog dog(form, 5000);
    ExecModalRunner runner;
    EXPECT_EQ(runner.showModal(form), 1);
    EXPECT_FALSE(dog.fired);
    EXPECT_EQ(log, QStringList({"Form3:show", "Form3:close"}));
}

TEST(ExecModalRunner, CentredAtFirstShowingOnlyAfterTheShowHandler)
{
    QWidget mainWindow;
    mainWindow.setGeometry(0, 0, 1000, 800);
    mainWindow.show();
    QStringList log;
    LoggingForm form(QStringLiteral("Form7"), log, &mainWindow);
    form.setFixedSize(200, 100);
    // Far from the centre on purpose: without window frames, a 200 x 100 form centred in 1000 x
    // 800 has its corner at (400, 350).
    form.showPos = QPoint(410, 240);
    ExecModalRunner runner;

    QPoint first, second;
    QTimer::singleShot(0, &form, [&] {
        first = form.frameGeometry().topLeft();
        form.button->click();
    });
    Watchdog dog(form, 5000);
    EXPECT_EQ(runner.showModal(form), 2);
    // The corner was taken while the form was open; with the frame's size it rebuilds the
    // rectangle as it stood on screen.
    const QRect centred = QRect(first, form.frameGeometry().size());
    EXPECT_EQ(centred.center(), mainWindow.frameGeometry().center());

    // At the second showing the show handler moves the form to (410, 240) again, and this time
    // that position must stand.
    QTimer::singleShot(0, &form, [&] {
        second = form.pos();
        form.button->click();
    });
    Watchdog dog2(form, 5000);
    EXPECT_EQ(runner.showModal(form), 2);
    EXPECT_EQ(second, QPoint(410, 240));
    EXPECT_FALSE(dog.fired || dog2.fired);
}

// The input box: Enter gives what was typed, Escape (its own cancel) the
// default text.
TEST(ExecModalRunner, InputBoxGivesTheTypedTextOrOnEscapeTheDefault)
{
    struct Case {
        const char* typed;
        Qt::Key key;
        const char* result;
    };
    for (const Case& c : {Case{"Zoe & co", Qt::Key_Return, "Zoe & co"}, Case{"Zoe", Qt::Key_Escape, "JOUEUR"}}) {
        ExecModalRunner runner;
        // The case's timers go with it: a watchdog still pending would end some
        // later test's box.
        QObject caseScope;
        // inputBox() blocks and hands out no pointer, so the box is looked up as the active modal
        // widget from inside its own loop. A failed ASSERT leaves only this lambda; the box then
        // stays open until the five-second timer closes it.
        QTimer::singleShot(0, &caseScope, [&c] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            auto* edit = box->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            // The field may already hold the default text; selecting it makes the typing replace
            // it.
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(c.typed));
            QTest::keyClick(edit, c.key);
        });
        QTimer::singleShot(5000, &caseScope, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(0);
        });
        EXPECT_EQ(runner.inputBox("t", "p", "JOUEUR"), QString::fromUtf8(c.result));
    }
}

// Asked for from an always-on-top window that is open (the score sheet), a
// box stands over that window and on top too: over the main window it would
// be covered.
TEST(ExecModalRunner, BoxesStandOverTheModalWindowThatAsks)
{
    QWidget mainWindow;
    mainWindow.show();
    QStringList log;
    LoggingForm sheet(QStringLiteral("Form5"), log, &mainWindow);
    sheet.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The runner is given the main window, so a box parented to the sheet shows that the open
    // modal window takes precedence.
    ExecModalRunner runner(&mainWindow);
    QWidget* boxParent = nullptr;
    bool boxOnTop = false;
    QTimer::singleShot(0, &sheet, [&] {
        // Queued before inputBox() blocks, so it runs in the box's loop, nested in the sheet's. It
        // notes the parent and flags while the box exists, then closes it; only then does
        // inputBox() return and the click end the sheet with 2.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            boxParent = box ? box->parentWidget() : nullptr;
            boxOnTop = box && (box->windowFlags() & Qt::WindowStaysOnTopHint);
            if (auto* d = qobject_cast<QDialog*>(box))
                d->done(0);
        });
        runner.inputBox("t", "p", "JOUEUR");
        sheet.button->click();
    });
    Watchdog dog(sheet, 5000);
    EXPECT_EQ(runner.showModal(sheet), 2);
    EXPECT_FALSE(dog.fired);
    EXPECT_EQ(boxParent, &sheet);
    EXPECT_TRUE(boxOnTop);
}

} // namespace
