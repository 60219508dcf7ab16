// The gradient button under the mouse and the keyboard.
#include "controls/grad_btn.h"

#include "controls_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace korvane;

using namespace controls_test;

namespace {

using Log = std::vector<std::string>;

// Any button other than left and right is logged as "M".
std::string buttonName(Qt::MouseButton b) { return b == Qt::LeftButton ? "L" : b == Qt::RightButton ? "R" : "M"; }

// Logs every event of a button, prefixed with a tag.
void hook(TGradBtn* b, Log& log, const std::string& tag)
{
    // The log is captured by reference and the tag by value, because the tag argument is gone by
    // the time a handler runs.
    b->OnMouseDown = [&log, tag](TGradBtn*, Qt::MouseButton button, TShiftState shift, int x, int y) {
        // "held" means the left button is among the buttons down at that moment. "@0" marks
        // position (0, 0), which is what the button passes when the pointer crosses its edge
        // during a press.
        log.push_back(tag + "down " + buttonName(button) + ((shift.buttons & Qt::LeftButton) ? " held" : "")
                      + (x == 0 && y == 0 ? " @0" : ""));
    };
    // A real release arrives with the left button already up and logs "up L"; leaving with the
    // button down logs "up L held @0".
    b->OnMouseUp = [&log, tag](TGradBtn*, Qt::MouseButton button, TShiftState shift, int x, int y) {
        log.push_back(tag + "up " + buttonName(button) + ((shift.buttons & Qt::LeftButton) ? " held" : "")
                      + (x == 0 && y == 0 ? " @0" : ""));
    };
    // The handler writes "click" and the signal "clicked", so the log shows which of the two runs
    // first.
    b->OnClick = [&log, tag](TGradBtn*) { log.push_back(tag + "click"); };
    QObject::connect(b, &TGradBtn::clicked, [&log, tag] { log.push_back(tag + "clicked"); });
    b->OnMouseEnter = [&log, tag](TGradBtn*) { log.push_back(tag + "enter"); };
    b->OnMouseLeave = [&log, tag](TGradBtn*) { log.push_back(tag + "leave"); };
    // The key is logged as its decimal character code: Return gives "key 13".
    b->OnKeyPress = [&log, tag](TGradBtn*, QChar& key) { log.push_back(tag + "key " + std::to_string(key.unicode())); };
}

// The caller owns the returned event: send() deletes it after delivery, while postEvent takes it
// over.
QMouseEvent* mouseEvent(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    return new QMouseEvent(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
}

void send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos)
{
    std::unique_ptr<QMouseEvent> e(mouseEvent(w, type, button, held, pos));
    // Delivery is synchronous and bypasses the queue, so the handlers have run when this returns
    // and posted events are still waiting unless the button itself processes them.
    QApplication::sendEvent(w, e.get());
}

// As in Qt's own events, the button being pressed already counts as held in a press, but no longer
// in a release.
void press(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { send(w, QEvent::MouseButtonPress, b, b, p); }
void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    send(w, QEvent::MouseButtonRelease, b, Qt::NoButton, p);
}
// A move has no button of its own; only the held set tells the widget that a press is in progress.
void moveHeld(QWidget* w, QPoint p) { send(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, p); }

// An object that notes when the event queue reaches it.
class QueueMarker : public QObject {
public:
    // Keeps a reference, so the log has to live longer than the marker.
    explicit QueueMarker(Log& log) : log_(log) {}
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            log_.push_back("queued");
            return true;
        }
        return QObject::event(e);
    }

private:
    Log& log_;
};

// Gives each test a fresh window with two buttons. btn is hooked to the log without a tag; other
// is not hooked and serves as a second place for the focus or a second click target. Both belong
// to the window, so the raw pointers are not deleted here.
class ButtonInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        btn = new TGradBtn(window.get());
        btn->setGeometry(20, 20, 75, 33);
        btn->setGradientStyle(gsHorizCenter);
        btn->setBeginColor(clGray);
        btn->setEndColor(clWhite);
        // Different frame colours let a single pixel on the left edge tell the looks apart: yellow
        // when released, navy when pressed.
        btn->setBtnHiliteClr(clYellow);
        btn->setBtnShadowClr(clNavy);
        btn->setCaption("&Ok");
        other = new TGradBtn(window.get());
        other->setGeometry(120, 20, 75, 33);
        other->setCaption("Autre");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
        // Hooked last, so that nothing from showing the window gets into the log.
        hook(btn, log, "");
    }

    // The look is judged by the up state and the gradient together, because a press normally
    // exchanges the two gradient colours. pressedLook therefore does not hold for a button with
    // SwapColors off.
    bool releasedLook() const { return btn->ButtonUp() && btn->BeginColor() == clGray && btn->EndColor() == clWhite; }
    bool pressedLook() const { return !btn->ButtonUp() && btn->BeginColor() == clWhite && btn->EndColor() == clGray; }

    // Positions are relative to the button, which is 75 x 33: (30, 15) lies on it and (120, 90)
    // beyond both its right and lower edges.
    const QPoint inside{30, 15};
    const QPoint outside{120, 90};
    std::unique_ptr<QWidget> window;
    TGradBtn* btn = nullptr;
    TGradBtn* other = nullptr;
    Log log;
};

} // namespace

TEST_F(ButtonInput, ClickFiresOnceAfterOnePassOverTheQueue)
{
    const QRgb yellow = rgbOf(clYellow);
    const QRgb navy = rgbOf(clNavy);
    press(btn, inside);
    EXPECT_TRUE(pressedLook());
    // The state changes at once, but the buffer shows it only after the paint event has been
    // processed.
    QApplication::processEvents();
    EXPECT_EQ(pixel(btn->BufferBitmap(), 0, 10), navy) << "pressed look painted";

    QueueMarker marker(log);
    // Posted before the release, so "queued" ahead of "click" in the log proves that the release
    // works through the queue before it calls OnClick. The queue takes ownership of the event.
    QApplication::postEvent(&marker, new QEvent(QEvent::User));
    QRgb frameAtClick = 0;
    bool upAtClick = false;
    // Replaces the handler set by hook(), so it has to write "click" itself to keep the log
    // complete.
    btn->OnClick = [&](TGradBtn* sender) {
        EXPECT_EQ(sender, btn);
        upAtClick = btn->ButtonUp();
        frameAtClick = pixel(btn->BufferBitmap(), 0, 10);
        log.push_back("click");
    };
    release(btn, inside);
    // OnMouseUp comes last, after both the handler and the signal.
    EXPECT_EQ(log, (Log{"down L held", "queued", "click", "clicked", "up L"}));
    EXPECT_TRUE(upAtClick);
    EXPECT_EQ(frameAtClick, yellow) << "released look on the screen before OnClick";
    EXPECT_TRUE(releasedLook());
    EXPECT_FALSE(btn->ClickDone());
}

TEST_F(ButtonInput, PressLeaveReleaseFiresNothing)
{
    press(btn, inside);
    moveHeld(btn, QPoint(40, 20));
    EXPECT_TRUE(pressedLook());
    // Row 60 is past the height of 33. This first move outside produces the "up L held @0" and
    // "leave" entries.
    moveHeld(btn, QPoint(40, 60)); // below the button
    EXPECT_TRUE(releasedLook()) << "released look from the moment the pointer leaves";
    // Moving on while already outside adds nothing to the log.
    moveHeld(btn, outside);
    release(btn, outside);
    // The closing "up L" is the real release, which is still reported to the pressed button but
    // gives no click.
    EXPECT_EQ(log, (Log{"down L held", "up L held @0", "leave", "up L"}));
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, LeaveAndComeBackWhileHeldShowsPressedAgain)
{
    press(btn, inside);
    moveHeld(btn, outside);
    EXPECT_TRUE(releasedLook());
    // Coming back with the button down repeats the press as "down L held @0" and then "enter", and
    // a release from here counts as a click.
    moveHeld(btn, QPoint(10, 10));
    EXPECT_TRUE(pressedLook());
    release(btn, QPoint(10, 10));
    EXPECT_EQ(log,
              (Log{"down L held", "up L held @0", "leave", "down L held @0", "enter", "click", "clicked", "up L"}));
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, RightPressFocusesWithoutChangingTheLook)
{
    // The focus starts on the other button, so that a change caused by the right press can be
    // seen.
    other->setFocus();
    ASSERT_EQ(window->focusWidget(), other);
    press(btn, inside, Qt::RightButton);
    EXPECT_TRUE(releasedLook());
    EXPECT_EQ(window->focusWidget(), btn);
    release(btn, inside, Qt::RightButton);
    // No "held" appears because only the left button is tested for it, and a right press ends
    // without a click.
    EXPECT_EQ(log, (Log{"down R", "up R"}));
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, WithoutSwapColorsOnlyFrameAndCaptionFollowThePress)
{
    btn->setSwapColors(false);
    press(btn, inside);
    EXPECT_FALSE(btn->ButtonUp());
    // The button counts as down although its gradient stays as it was; the sequence of events is
    // the usual one.
    EXPECT_EQ(btn->BeginColor(), clGray);
    release(btn, inside);
    EXPECT_TRUE(releasedLook());
    EXPECT_EQ(log, (Log{"down L held", "click", "clicked", "up L"}));
}

TEST_F(ButtonInput, SwapColorsTurnedOffDuringAPressStillRestoresTheColours)
{
    press(btn, inside);
    // The colours are already exchanged here. Undoing that has to depend on what the press did and
    // not on the present setting, or the button would keep the wrong gradient.
    btn->setSwapColors(false);
    moveHeld(btn, outside);
    release(btn, outside);
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, DoubleClickGivesOneClick)
{
    press(btn, inside);
    release(btn, inside);
    // Qt sends a double-click event in place of the second press, so a button that handled only
    // presses would miss it.
    send(btn, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, inside);
    EXPECT_TRUE(pressedLook()) << "the second press shows the pressed look";
    release(btn, inside);
    // The second press and release are reported as "down" and "up", but no second "click" follows.
    EXPECT_EQ(log, (Log{"down L held", "click", "clicked", "up L", "down L held", "up L"}));
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, EnterClicksAfterTheKeyPressHandler)
{
    QTest::keyClick(btn, Qt::Key_Return);
    EXPECT_EQ(log, (Log{"key 13", "click", "clicked"}));
    EXPECT_TRUE(releasedLook()) << "the gradient is not exchanged";
    // The flag stays set after a key click, since it is a mouse release that clears it.
    EXPECT_TRUE(btn->ClickDone());
    QTest::keyClick(btn, Qt::Key_Enter); // keypad Enter
    // Two key presses with three entries each make six, so the flag left by the first does not
    // block the second.
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ButtonInput, KeyPressHandlerDecidesWhetherEnterClicks)
{
    // A replacement of 0 leaves the key as typed; anything else is written back through the
    // handler's reference. The click is decided on the key after the handler, so A turned into a
    // carriage return clicks and Return turned into x does not.
    struct Case {
        Qt::Key key;
        char replacement;
        bool clicks;
    };
    const Case cases[] = {
        {Qt::Key_Return, 'x', false}, // the handler replaces the key: no click
        {Qt::Key_A, '\r', true},      // the key is a carriage return after the handler
        {Qt::Key_A, 0, false},        // untouched other key
        {Qt::Key_Space, 0, false},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        // Both handlers are set anew for each row, so the counter starts at zero each time.
        btn->OnClick = [&](TGradBtn*) { ++clicks; };
        btn->OnKeyPress = [&](TGradBtn*, QChar& key) {
            if (c.replacement)
                key = QChar(c.replacement);
        };
        QTest::keyClick(btn, c.key);
        // Printed as numbers, because a carriage return or a zero would be unreadable in the
        // message.
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << int(c.key) << " -> " << int(c.replacement);
    }
}

TEST_F(ButtonInput, AcceleratorClicksAnyLetterCase)
{
    // The accelerator is the letter after the ampersand, kept in the case of the caption.
    EXPECT_EQ(btn->accelerator(), QChar('O'));
    // Another letter returns false and runs no handler; a match returns true after the click.
    EXPECT_FALSE(btn->DialogChar('k'));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(btn->DialogChar('o'));
    EXPECT_TRUE(btn->DialogChar('O'));
    EXPECT_EQ(log, (Log{"click", "clicked", "click", "clicked"}));
    log.clear();

    // Alt + the letter, from anywhere in the window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    other->setFocus();
    // The event is sent to the other button, yet btn is the one that clicks.
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, "o");
    QApplication::sendEvent(other, &alt);
    EXPECT_EQ(log, (Log{"click", "clicked"}));

    // A new caption moves the accelerator.
    log.clear();
    // The ampersand now stands before the P, so Alt+O must stop working and Alt+P must start.
    btn->setCaption("Ne pas &Prendre");
    QKeyEvent altO(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, "o");
    QApplication::sendEvent(other, &altO);
    EXPECT_TRUE(log.empty());
    QKeyEvent altP(QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, "p");
    QApplication::sendEvent(other, &altP);
    EXPECT_EQ(log, (Log{"click", "clicked"}));
}

TEST_F(ButtonInput, DisabledButtonIgnoresEverything)
{
    btn->setEnabled(false);
    press(btn, inside);
    EXPECT_TRUE(releasedLook());
    release(btn, inside);
    send(btn, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, inside);
    release(btn, inside);
    QTest::keyClick(btn, Qt::Key_Return);
    // DialogChar is called directly here, so the refusal has to come from the button itself.
    EXPECT_FALSE(btn->DialogChar('o'));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    other->setFocus();
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier, "o");
    QApplication::sendEvent(other, &alt);
    // An empty log means that not even the down, up and key handlers ran.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(releasedLook());
    EXPECT_FALSE(btn->ClickDone());
}

TEST_F(ButtonInput, DisablingAHeldButtonReleasesIt)
{
    press(btn, inside);
    // Disabling drops the press at once, without waiting for a release.
    btn->setEnabled(false);
    EXPECT_TRUE(releasedLook());
    btn->setEnabled(true);
    // The button is enabled again but no longer remembers a press, so this release must not click.
    release(btn, inside);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "click") == log.end());
}

// After a keyboard click no mouse release clears ClickDone; a press that
// then ends without a click must still come back up.
TEST_F(ButtonInput, PressAfterAKeyClickStillComesBackUp)
{
    QTest::keyClick(btn, Qt::Key_Return);
    ASSERT_TRUE(btn->ClickDone());
    press(btn, inside);
    moveHeld(btn, outside);
    EXPECT_TRUE(releasedLook());
    release(btn, outside);
    EXPECT_TRUE(releasedLook());
    // The mouse release clears the flag even though it produced no click.
    EXPECT_FALSE(btn->ClickDone());
}

TEST_F(ButtonInput, AClickAlreadyQueuedForAnotherButtonCompletesFirst)
{
    hook(other, log, "B ");
    const QPoint p(10, 10);
    // Posted events wait in the queue, and press() below goes straight to btn, so "down L held" is
    // logged before anything tagged B.
    QApplication::postEvent(other, mouseEvent(other, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, p));
    QApplication::postEvent(other, mouseEvent(other, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, p));
    press(btn, inside);
    // This release works through the queue before its own click. The waiting press and release of
    // the other button run to the end inside it, including "B up L", and only then does btn click.
    release(btn, inside);
    EXPECT_EQ(log, (Log{"down L held", "B down L held", "B click", "B clicked", "B up L", "click", "clicked", "up L"}));
}

TEST_F(ButtonInput, FocusChangesRepaint)
{
    window->activateWindow();
    // Focus events are delivered only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    other->setFocus();
    QApplication::processEvents();
    // Installed once the earlier paints are done, so only those caused by the focus changes count:
    // one for gaining it and one for losing it.
    PaintCounter paints(btn);
    btn->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 2);
}

TEST_F(ButtonInput, DestroyedByItsOwnClickHandler)
{
    // A separate button, so that the fixture's btn stays valid.
    TGradBtn* doomed = new TGradBtn(window.get());
    doomed->setGeometry(20, 100, 75, 25);
    int clicks = 0;
    doomed->OnClick = [&](TGradBtn* sender) {
        // Counted before the delete, because deleting the button also destroys its OnClick member.
        ++clicks;
        delete sender;
    };
    press(doomed, QPoint(5, 5));
    // After OnClick a release normally goes on with the signal and OnMouseUp, so it has to notice
    // that the button is gone and stop.
    release(doomed, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

// The same gestures through the window system, with Qt's own mouse grab
// and enter / leave delivery.
TEST_F(ButtonInput, RealDeliveryThroughTheWindow)
{
    QWindow* win = window->windowHandle();
    ASSERT_NE(win, nullptr);
    // Events sent to a QWindow use window coordinates: with btn at (20, 20), inside becomes (50,
    // 35) and the outside point (60, 140).
    const QPoint in = btn->mapTo(window.get(), inside);
    const QPoint out = btn->mapTo(window.get(), QPoint(40, 120));

    // Press, move off, release outside: no click.
    QTest::mouseMove(win, in);
    QTest::mousePress(win, Qt::LeftButton, {}, in);
    EXPECT_TRUE(pressedLook());
    QTest::mouseMove(win, out);
    EXPECT_TRUE(releasedLook());
    QTest::mouseRelease(win, Qt::LeftButton, {}, out);
    QApplication::processEvents();
    // Whole entries are compared, so "clicked" is not counted as "click".
    EXPECT_TRUE(std::count(log.begin(), log.end(), "click") == 0);
    EXPECT_TRUE(releasedLook());

    // Press, move off, come back, release inside: one click.
    log.clear();
    QTest::mouseMove(win, in);
    QTest::mousePress(win, Qt::LeftButton, {}, in);
    QTest::mouseMove(win, out);
    QTest::mouseMove(win, in);
    EXPECT_TRUE(pressedLook());
    QTest::mouseRelease(win, Qt::LeftButton, {}, in);
    QApplication::processEvents();
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 1);
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, DisabledConseilDrawsHighlightAndFaceInHighlightText)
{
    QPalette pal = btn->palette();
    // Red makes the highlight text colour easy to recognise in the rendered pixels.
    pal.setColor(QPalette::HighlightedText, QColor(255, 0, 0));
    btn->setPalette(pal);
    // Equal ends give a flat grey of 128, and without a frame every other colour in the picture
    // must come from the caption.
    btn->setBeginColor(clGray);
    btn->setEndColor(clGray);
    btn->setBtnFrameSize(0);
    btn->setTextStyle(tsNormal);
    btn->setTxtHiliteClr(clHighlightText);
    btn->setDisabledColor(clHighlightText);
    btn->setCaption("Conseil");
    btn->setEnabled(false);
    const QImage face = btn->renderFace();
    int ink = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QRgb p = pixel(face, x, y);
            if (p == qRgb(128, 128, 128))
                continue;
            ++ink;
            // Only grey blended with the highlight text colour, nothing in the font colour.
            ASSERT_EQ(qGreen(p), qBlue(p)) << x << "," << y;
            // Mixing grey 128 with pure red raises red and lowers green and blue equally: half and
            // half gives about (192, 64, 64).
            ASSERT_GT(qRed(p), qGreen(p)) << x << "," << y;
        }
    // Guards against a caption that was not drawn at all, which would pass the loop unnoticed.
    EXPECT_GT(ink, 20);
}

// A window that opens while the left button is down takes the release (the
// bid windows and the score sheet open from timers): afterwards the pointer
// passing over the button must not press it again.
TEST_F(ButtonInput, ReleaseTakenByAModalWindowLeavesNoHeldPress)
{
    QWindow* win = window->windowHandle();
    ASSERT_NE(win, nullptr);
    const QPoint in = btn->mapTo(window.get(), inside);
    const QPoint out = btn->mapTo(window.get(), QPoint(40, 120));
    QTest::mouseMove(win, in);
    QTest::mousePress(win, Qt::LeftButton, {}, in);
    ASSERT_TRUE(pressedLook());

    {
        QDialog modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.resize(200, 100);
        modal.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
        // The release goes to the dialog's window, so btn is never told that the mouse button came
        // up.
        QTest::mouseRelease(modal.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
        QApplication::processEvents();
    }
    QApplication::processEvents();
    // Whatever the interrupted press logged is dropped; from here on only the passes count.
    log.clear();

    // The second pass checks that the first one left no press behind either.
    for (int pass = 0; pass < 2; ++pass) {
        QTest::mouseMove(win, out);
        QTest::mouseMove(win, in);
        QTest::mouseMove(win, in + QPoint(3, 2));
        EXPECT_TRUE(releasedLook()) << "pass " << pass;
    }
    QTest::mouseMove(win, out);
    // "@0" entries come from crossing the edge during a press, so none may appear now.
    EXPECT_EQ(std::count(log.begin(), log.end(), "down L held @0"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "up L held @0"), 0);
    EXPECT_GE(std::count(log.begin(), log.end(), "enter"), 1) << "the pointer came over the button";

    // The button still clicks as usual.
    QTest::mouseMove(win, in);
    QTest::mouseClick(win, Qt::LeftButton, {}, in);
    // The log was not cleared after the passes, so a count of one also shows that they produced no
    // click.
    EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 1);
    EXPECT_TRUE(releasedLook());
}

TEST_F(ButtonInput, DisabledByItsOwnMouseDownComesBackReleased)
{
    // Replaces the logging handler and disables the button in the middle of its own press.
    btn->OnMouseDown = [](TGradBtn* sender, Qt::MouseButton, TShiftState, int, int) { sender->setEnabled(false); };
    press(btn, inside);
    release(btn, inside); // a disabled button gets no release
    btn->setEnabled(true);
    EXPECT_TRUE(releasedLook());
    const QImage face = btn->renderFace();
    // The frame pixel is checked as well, since the up state and the gradient alone do not show
    // what is drawn.
    EXPECT_EQ(pixel(face, 0, 10), rgbOf(clYellow)) << "released frame";
    EXPECT_FALSE(btn->ClickDone());
}

// OnMouseMove fires for every move over the button, held or not.
TEST_F(ButtonInput, MouseMoveFiresWithoutAHeldButton)
{
    std::vector<QPoint> moves;
    btn->OnMouseMove = [&](TGradBtn*, TShiftState shift, int x, int y) {
        EXPECT_EQ(shift.buttons, Qt::NoButton);
        moves.emplace_back(x, y);
    };
    QWindow* win = window->windowHandle();
    // The point is mapped to the window for sending, and the handler must receive it in the
    // button's own coordinates again.
    QTest::mouseMove(win, btn->mapTo(window.get(), QPoint(5, 6)));
    QTest::mouseMove(win, btn->mapTo(window.get(), QPoint(40, 20)));
    EXPECT_EQ(moves, (std::vector<QPoint>{QPoint(5, 6), QPoint(40, 20)}));
}
