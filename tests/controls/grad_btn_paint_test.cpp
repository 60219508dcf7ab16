// The gradient button's face: gradients, frame, focus rectangle, caption
// layers and placement, property rules.
#include "controls/fonts.h"
#include "controls/grad_btn.h"

#include "controls_test_support.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace korvane;

using namespace controls_test;

namespace {

// Builds a button with no parent and never shows it, so the paint tests that use it need neither a
// window nor an event loop: they call renderFace() and read pixels from the result. Caption, font
// and text style stay at their defaults for the caller to set.
std::unique_ptr<TGradBtn> makeButton(int w, int h, TGradientStyle style, TColor begin, TColor end, int frame)
{
    auto b = std::make_unique<TGradBtn>();
    // The frame size first, while the default 75 x 25 size admits it.
    b->setBtnFrameSize(frame);
    // The frame limit shrinks with the button: it is 7 at 75 x 25 and 5 at 20 x 80. After a resize
    // to 1 x 1 even a small frame would be refused and the default of 1 would stay, painting over
    // the gradient the tests want to read.
    b->resize(w, h);
    b->setGradientStyle(style);
    b->setBeginColor(begin);
    b->setEndColor(end);
    return b;
}

QRgb grey(int v) { return qRgb(v, v, v); }

// A button in a shown window, for looks that need the mouse or the focus.
class ShownButton : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on an
    // exposed window and a valid btn.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(320, 200);
        // The window is the Qt parent and deletes the button with itself, which is why btn is a
        // raw pointer that must not be deleted by a test.
        btn = new TGradBtn(window.get());
        btn->move(10, 10);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Gives the button real keyboard focus. The order matters: hasFocus() is true only in the
    // active window, so activation is awaited before setFocus(), and the pending events are
    // handled before the result is checked.
    void focusButton()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        btn->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(btn->hasFocus());
    }

    std::unique_ptr<QWidget> window;
    TGradBtn* btn = nullptr;
};

} // namespace

// Checks the arithmetic on which the expected colours below rest: a * b / c with a wide product,
// the fraction dropped toward zero, and 0 as the answer for a zero divisor.
TEST(MulDivInt, TruncatesTowardZeroWithA64BitProduct)
{
    EXPECT_EQ(MulDivInt(1, -127, 37), -3); // -3.43 -> -3, not -4
    EXPECT_EQ(MulDivInt(1, 127, 37), 3);
    // 225 / 256 is below 1. In a 256-band gradient 75 pixels wide, band 3 therefore still starts
    // at column 0, which leaves bands 0 to 2 with no width.
    EXPECT_EQ(MulDivInt(3, 75, 256), 0);
    // The product is 6000000000, while the quotient fits an int again.
    EXPECT_EQ(MulDivInt(2000000000, 3, 4), 1500000000); // overflows 32 bits in between
    EXPECT_EQ(MulDivInt(5, 5, 0), 0);
}

// The main window's bar button: 75 wide, gsHorizCenter, clGray to clWhite.
TEST(GradBtnPaint, HorizCenterBarButtonColumns)
{
    // 75 / 2 gives 37 steps from the edge to the middle, over a channel range of 255 - 128 = 127.
    // Column 1 is 128 + 127 / 37 = 128 + 3 = 131, and column 36 is 128 + 36 * 127 / 37 = 128 + 123
    // = 251.
    auto b = makeButton(75, 33, gsHorizCenter, clGray, clWhite, 0);
    const QImage& face = b->renderFace();
    ASSERT_EQ(face.size(), QSize(75, 33));
    EXPECT_EQ(pixel(face, 0, 16), grey(128));
    EXPECT_EQ(pixel(face, 74, 16), grey(128));
    EXPECT_EQ(pixel(face, 1, 16), grey(131));
    EXPECT_EQ(pixel(face, 73, 16), grey(131));
    EXPECT_EQ(pixel(face, 36, 16), grey(251)); // step 36 of 37
    EXPECT_EQ(pixel(face, 37, 16), grey(255));
    EXPECT_EQ(pixel(face, 38, 16), grey(251));
    // Each column is one colour from top to bottom; both halves mirror.
    for (int x = 0; x < 75; ++x) {
        for (int y = 1; y < 33; ++y)
            ASSERT_EQ(pixel(face, x, y), pixel(face, x, 0)) << x << "," << y;
        ASSERT_EQ(pixel(face, x, 0), pixel(face, 74 - x, 0)) << x;
    }

    // With the default frame, the outer columns and rows are frame colours.
    b->setBtnFrameSize(1);
    const QImage& framed = b->renderFace();
    // System colours depend on the palette, so the expected values are resolved through the
    // button's own palette instead of being written as constants.
    const QRgb light = resolveColour(clBtnHighlight, b->palette()).rgb();
    const QRgb dark = resolveColour(clBtnShadow, b->palette()).rgb();
    EXPECT_EQ(pixel(framed, 0, 16), light);
    EXPECT_EQ(pixel(framed, 74, 16), dark);
    EXPECT_EQ(pixel(framed, 37, 0), light);
    EXPECT_EQ(pixel(framed, 37, 32), dark);
    // Still the value of column 1 without a frame: the frame is painted over the gradient and does
    // not push it inward or shorten it.
    EXPECT_EQ(pixel(framed, 1, 16), grey(131));
}

// With a negative range the dropped fraction leaves the channel higher. Column 1 is 255 + (-127 /
// 37) = 255 - 3 = 252, where rounding down would give 251; column 2 is 255 - 6 = 249, from -254 /
// 37 = -6.86.
TEST(GradBtnPaint, FallingChannelRoundsUp)
{
    auto b = makeButton(75, 25, gsHorizCenter, clWhite, clGray, 0);
    const QImage& face = b->renderFace();
    EXPECT_EQ(pixel(face, 0, 5), grey(255));
    EXPECT_EQ(pixel(face, 1, 5), grey(252));
    EXPECT_EQ(pixel(face, 2, 5), grey(249));
    EXPECT_EQ(pixel(face, 37, 5), grey(128));
}

// One table for the six styles, at sizes the program uses or the default
// size; every expected colour is worked out by hand from the band and step
// arithmetic (navy = (0, 0, 128), aqua = (0, 255, 255)).
TEST(GradBtnPaint, EveryStyleAtItsKeyPixels)
{
    struct Probe {
        int x, y;
        QRgb rgb;
    };
    struct Case {
        const char* name;
        TGradientStyle style;
        int w, h;
        TColor begin, end;
        // Most probes sit where a neighbouring band or step would give another colour. For the
        // rectangles, number i is drawn after i + 1 steps of 37.5 / 255 = 0.147 across: number 5
        // has its left side at 0.88, which truncates to 0, and number 6 at 1.03, so the corner
        // pixel keeps step 5.
        std::vector<Probe> probes;
    };
    // Band i of the horizontal style starts at i * 75 / 256. Bands 4, 5 and 6 all start at column
    // 1 and band 7 at column 2, so band 6 is what remains visible in column 1. Its colour is begin
    // + 6 * range / 255 for each channel: green 0 + 6, blue 128 + 6 * 127 / 255 = 128 + 2 = 130.
    // The centre styles divide by half the size instead: row 1 of 25 has green 255 / 12 = 21 and
    // blue 128 + 127 / 12 = 138.
    const std::vector<Case> cases = {
        // Bands 0 to 2 are empty at 75 wide: column 0 is step 3, column 1 step 6.
        {"horizontal",
         gsHorizontal,
         75,
         25,
         clNavy,
         clAqua,
         {{0, 12, qRgb(0, 3, 129)}, {1, 12, qRgb(0, 6, 130)}, {74, 12, qRgb(0, 255, 255)}}},
        // 25 high: row 0 belongs to band 10, row 24 to band 255.
        {"vertical",
         gsVertical,
         75,
         25,
         clNavy,
         clAqua,
         {{37, 0, qRgb(0, 10, 132)}, {0, 0, qRgb(0, 10, 132)}, {37, 24, qRgb(0, 255, 255)}}},
        // half = 12: begin at both edges, end in the middle row.
        {"vertcenter",
         gsVertCenter,
         75,
         25,
         clNavy,
         clAqua,
         {{10, 0, qRgb(0, 0, 128)},
          {10, 24, qRgb(0, 0, 128)},
          {10, 1, qRgb(0, 21, 138)},
          {10, 23, qRgb(0, 21, 138)},
          {10, 12, qRgb(0, 255, 255)}}},
        // Rectangles start at W + 2, H + 2: the top-left corner is last
        // covered by rectangle 5, the bottom-right one by rectangle 12.
        {"rectangle",
         gsRectangle,
         75,
         25,
         clNavy,
         clAqua,
         {{0, 0, qRgb(0, 5, 130)},
          {74, 24, qRgb(0, 12, 133)},
          {37, 12, qRgb(0, 255, 255)},
          // Rectangle 101 starts after 102 steps, 102 x 37.5 / 255 = 15 and 102 x 12.5 / 255 = 5
          // exactly; added up, the running left and top fall just short of them and truncate
          // to 14 and 4, so this pixel is in step 101 (recomputed from i it would be in 100).
          {14, 4, qRgb(0, 101, 178)}}},
        // Ellipse 50 is a single pixel at the centre.
        {"elliptic", gsElliptic, 75, 25, clNavy, clAqua, {{37, 12, qRgb(0, 255, 255)}}},
        // The options window's button: half = 84.
        {"horizcenter 169",
         gsHorizCenter,
         169,
         50,
         clGray,
         clWhite,
         {{0, 20, grey(128)}, {1, 20, grey(129)}, {84, 20, grey(255)}, {168, 20, grey(128)}}},
        // Even width, half = 38: the two middle columns both end at step 38,
        // their neighbours are step 36 (128 + 36 * 127 / 38 = 248.3).
        {"horizcenter 76",
         gsHorizCenter,
         76,
         34,
         clGray,
         clWhite,
         {{37, 9, grey(255)}, {38, 9, grey(255)}, {36, 9, grey(248)}, {39, 9, grey(248)}}},
        // A system colour is used by its low bytes: clBtnFace gives (15, 0, 0).
        {"system begin", gsHorizCenter, 75, 25, clBtnFace, clWhite, {{0, 3, qRgb(15, 0, 0)}}},
    };
    for (const Case& c : cases) {
        // A new button for each case, so no property carries over, and frame size 0, because
        // several probes lie on the outermost pixels that a frame would cover.
        auto b = makeButton(c.w, c.h, c.style, c.begin, c.end, 0);
        const QImage& face = b->renderFace();
        // A fatal check, since the probes below would read outside an image of a smaller size.
        ASSERT_EQ(face.size(), QSize(c.w, c.h)) << c.name;
        for (const Probe& p : c.probes) {
            const QRgb got = pixel(face, p.x, p.y);
            EXPECT_EQ(got, p.rgb) << c.name << " at " << p.x << "," << p.y << ": got " << qRed(got) << ","
                                  << qGreen(got) << "," << qBlue(got);
        }
    }
}

// Checks properties of the shape, not exact colours: equal corners, and a middle row that rises
// toward the centre. With gray to white the red channel alone tells how far the gradient has come,
// from 128 to 255.
TEST(GradBtnPaint, EllipticIsSymmetricAndRisesTowardTheCentre)
{
    auto b = makeButton(75, 25, gsElliptic, clGray, clWhite, 0);
    const QImage& face = b->renderFace();
    const QRgb corner = pixel(face, 0, 0);
    EXPECT_EQ(pixel(face, 74, 0), corner);
    EXPECT_EQ(pixel(face, 0, 24), corner);
    EXPECT_EQ(pixel(face, 74, 24), corner);
    // The first ellipses reach past the corners: no begin colour left there.
    EXPECT_GT(qRed(corner), 128);
    EXPECT_LT(qRed(corner), 255);
    int last = 0;
    for (int x = 0; x <= 37; ++x) {
        const int v = qRed(pixel(face, x, 12));
        // Equal neighbours are allowed, because two adjacent columns may lie in the same ellipse;
        // only a fall in brightness is an error.
        EXPECT_GE(v, last) << x;
        last = v;
    }
    // The loop ends on column 37, the middle of 75, so last now holds the centre pixel, which must
    // have reached the end colour.
    EXPECT_EQ(last, 255);
}

TEST(GradBtnPaint, DegenerateSizesNeverFail)
{
    for (TGradientStyle s : {gsHorizontal, gsVertical, gsElliptic, gsRectangle, gsVertCenter, gsHorizCenter}) {
        // The sizes cover a half of zero in one or both directions (1 / 2 = 0) and, with 600 x
        // 600, a face with more pixels along each side than the 256 bands of the plain gradients.
        for (QSize size : {QSize(1, 1), QSize(1, 25), QSize(75, 1), QSize(600, 600)}) {
            auto b = makeButton(size.width(), size.height(), s, clGray, clWhite, 0);
            // An empty caption draws nothing, so a text is set to take the caption code through
            // the tiny sizes as well, where it is far wider than the face.
            b->setCaption("Nouvelle Partie");
            const QImage& face = b->renderFace();
            ASSERT_EQ(face.size(), size);
        }
    }
    // A one-pixel-wide centre style shows the begin colour.
    auto narrow = makeButton(1, 25, gsHorizCenter, clGray, clWhite, 0);
    EXPECT_EQ(pixel(narrow->renderFace(), 0, 10), grey(128));
    // Zero size: nothing to compose.
    auto none = makeButton(0, 0, gsHorizCenter, clGray, clWhite, 0);
    EXPECT_TRUE(none->renderFace().isNull());
}

// Paints the same button up, pressed and up again, and probes both outlines of a two-pixel frame
// each time. The colours at the top-left and bottom-right must change places while the gradient
// ends are exchanged too; SwapColors is left at its default, true.
TEST_F(ShownButton, FrameSwapsItsSidesWhilePressed)
{
    btn->resize(75, 25);
    btn->setGradientStyle(gsHorizCenter);
    btn->setBeginColor(clGray);
    btn->setEndColor(clWhite);
    // Yellow and navy do not occur in a gray to white gradient, so a probe cannot mistake the
    // gradient for the frame.
    btn->setBtnHiliteClr(clYellow);
    btn->setBtnShadowClr(clNavy);
    btn->setBtnFrameSize(2);
    // The mouse press may bring the focus, and a focus rectangle would invert pixels close to the
    // frame, where this test expects plain gradient values.
    btn->setShowFocus(false);
    const QRgb Y = rgbOf(clYellow);
    const QRgb N = rgbOf(clNavy);
    struct Probe {
        int x, y;
        // True where the pixel has the top-left colour: yellow while the button is up, navy while
        // it is pressed.
        bool top;
    };
    // Outline 0 and outline 1; the top-right and bottom-left corners of each
    // outline belong to the bottom-right colour.
    const Probe probes[] = {
        {0, 0, true},    {0, 23, true},   {73, 0, true},   {0, 24, false},  {74, 0, false},
        {74, 24, false}, {74, 12, false}, {30, 24, false}, {1, 1, true},    {1, 22, true},
        {72, 1, true},   {1, 23, false},  {73, 1, false},  {73, 23, false}, {30, 23, false},
    };
    // Held by value, so that it stays as it was while the button is rendered again; the last
    // comparison after the release needs it.
    const QImage up = btn->renderFace();
    // Column 2 is the first one inside a frame of 2. Its value is 128 + 2 * 127 / 37 = 128 + 6 =
    // 134; in the pressed state below the same step gives 255 - 6 = 249.
    EXPECT_EQ(pixel(up, 2, 12), grey(128 + MulDivInt(2, 127, 37))); // inside the frame
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(up, p.x, p.y), p.top ? Y : N) << "up " << p.x << "," << p.y;

    QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(30, 12));
    ASSERT_FALSE(btn->ButtonUp());
    const QImage down = btn->renderFace();
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(down, p.x, p.y), p.top ? N : Y) << "down " << p.x << "," << p.y;
    // The gradient ends are exchanged: white at the edges, grey in the middle.
    EXPECT_EQ(pixel(down, 2, 12), grey(255 + MulDivInt(2, -127, 37)));
    EXPECT_EQ(pixel(down, 37, 12), grey(128));
    QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(30, 12));
    // Compares the whole image, so anything the pressed state left behind would show, not only at
    // the probed pixels.
    EXPECT_EQ(btn->renderFace(), up);

    // Zero and negative frame sizes draw no frame.
    for (int size : {0, -3}) {
        btn->setBtnFrameSize(size);
        // Such a value is stored as given, not clamped to 0, although it paints the same as 0: the
        // gradient's begin colour reaches the corner.
        EXPECT_EQ(btn->BtnFrameSize(), size);
        EXPECT_EQ(pixel(btn->renderFace(), 0, 0), grey(128)) << size;
    }
}

// Renders the button without and with the focus and compares every pixel, so the test finds
// missing dots as well as inverted pixels outside the outline.
TEST_F(ShownButton, FocusRectangleInvertsEveryOtherOutlinePixel)
{
    btn->resize(75, 25);
    btn->setGradientStyle(gsHorizCenter);
    btn->setBeginColor(clGray);
    btn->setEndColor(clWhite);
    // Showing the window may already have focused its only child, so the focus is taken away
    // before the reference image is made.
    btn->clearFocus();
    ASSERT_FALSE(btn->hasFocus());
    const QImage plain = btn->renderFace();
    focusButton();
    const QImage focused = btn->renderFace();
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 75; ++x) {
            // The outline lies two pixels inside the face: columns 2 to 75 - 3 = 72 and rows 2 to
            // 25 - 3 = 22, both ends included.
            const bool onOutline = ((y == 2 || y == 22) && x >= 2 && x <= 72)
                                   || ((x == 2 || x == 72) && y >= 2 && y <= 22);
            const QRgb before = pixel(plain, x, y);
            const QRgb after = pixel(focused, x, y);
            // The dots follow the parity of x + y, not a count along the line: (2, 2) is inverted,
            // (3, 2) is not, (4, 2) is. All four corners have an even sum. As an example, (2, 12)
            // is grey 134 before and 255 - 134 = 121 after.
            if (onOutline && (x + y) % 2 == 0)
                ASSERT_EQ(after, qRgb(255 - qRed(before), 255 - qGreen(before), 255 - qBlue(before))) << x << "," << y;
            else
                ASSERT_EQ(after, before) << x << "," << y;
        }
    }
    // ShowFocus off: the next paint leaves the rectangle out.
    btn->setShowFocus(false);
    EXPECT_EQ(btn->renderFace(), plain);
    btn->setShowFocus(true);
    // The button still has the focus and ShowFocus is on again, so only the designing state can
    // keep the rectangle away here.
    btn->setDesigning(true);
    EXPECT_EQ(btn->renderFace(), plain);
}

// ------------------------------------------------------------------ caption

namespace {

// A flat white face without frame, so that any other pixel is ink.
std::unique_ptr<TGradBtn> captionButton(int w, int h, const QString& caption, const QFont& font)
{
    auto b = makeButton(w, h, gsHorizCenter, clWhite, clWhite, 0);
    b->setFont(font);
    // The default style is tsRaised, which adds a highlight layer; tsNormal leaves the face of the
    // letters as the only ink.
    b->setTextStyle(tsNormal);
    b->setCaption(caption);
    return b;
}

// Counts any pixel that is not exactly white, so the faint smoothed edges of letters belong to the
// box too. It needs a white face: a frame or a focus rectangle would count as ink.
QRect inkOf(const QImage& face)
{
    return boundsWhere(face, [](QRgb p) { return p != qRgb(255, 255, 255); });
}

// These four tests accept nearly pure colours and exclude one another, so a pixel belongs to one
// layer at most. Smoothed edges drop out: red blended half and half with white is about (255, 128,
// 128), and its green is not below 90.
bool reddish(QRgb p) { return qRed(p) > 190 && qGreen(p) < 90 && qBlue(p) < 90; }
bool greenish(QRgb p) { return qGreen(p) > 190 && qRed(p) < 90 && qBlue(p) < 90; }
bool bluish(QRgb p) { return qBlue(p) > 190 && qRed(p) < 90 && qGreen(p) < 90; }
bool magentaish(QRgb p) { return qRed(p) > 190 && qBlue(p) > 190 && qGreen(p) < 90; }

// The number of matching pixels and their mean position. With no match the centre stays (0, 0), so
// count has to be looked at before cx and cy mean anything.
struct InkStats {
    int count = 0;
    double cx = 0, cy = 0;
};

InkStats statsOf(const QImage& img, bool (*pred)(QRgb))
{
    InkStats s;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(pixel(img, x, y))) {
                ++s.count;
                // cx and cy hold plain sums during the loop and become means only after it.
                s.cx += x;
                s.cy += y;
            }
    // Avoids 0 / 0 when the colour does not occur, which is the expected outcome for a layer that
    // a style does not draw.
    if (s.count) {
        s.cx /= s.count;
        s.cy /= s.count;
    }
    return s;
}

} // namespace

TEST(GradBtnCaption, PlainCaptionAndAccelerator)
{
    struct Case {
        const char* caption;
        const char* plain;
        QChar accel;
    };
    // A null QChar means no accelerator. A '&' marks the character after it, so one at the very
    // end has nothing to mark and stays in the text; for the same reason "&&" alone is kept whole,
    // while "A&&B" becomes "A&B".
    const Case cases[] = {
        {"&Ok", "Ok", QChar('O')},
        {"A&&B", "A&B", QChar()},
        {"Ok&", "Ok&", QChar()},
        {"&", "&", QChar()},
        {"&&", "&&", QChar()},
        {"", "", QChar()},
        // Measured as "A&&B" though shown as "A&B": only "&&" before a
        // non-'&' collapses.
        {"A&&&B", "A&&B", QChar('B')},
        {"Nouvelle Partie", "Nouvelle Partie", QChar()},
        {"Voir &Score", "Voir Score", QChar('S')},
    };
    for (const Case& c : cases) {
        auto b = makeButton(75, 25, gsHorizCenter, clGray, clWhite, 1);
        b->setCaption(QString::fromUtf8(c.caption));
        b->renderFace();
        EXPECT_EQ(b->PlainCaption(), QString::fromUtf8(c.plain)) << c.caption;
        EXPECT_EQ(b->accelerator(), c.accel) << c.caption;
    }
}

// Renders one caption with each justification and checks it twice: the weighted centre against a
// left-justified reference, which catches a shift of one pixel, and the bounding box against the
// measured text box.
TEST(GradBtnCaption, PlacementFollowsJustification)
{
    const QFont font = faceFont("MS Sans Serif", 18);
    const QFontMetrics fm(font);
    const int W = 169, H = 50;
    const QString text = QString::fromUtf8("Revenir au jeu");
    const int TW = fm.horizontalAdvance(text);
    const int TH = fm.height();
    // The text has to fit with room to spare. If it were cut at an edge, some ink would be lost
    // and its centre would no longer move by the same amount as the caption.
    ASSERT_LT(TW, W - 10);
    // The same caption drawn left-justified, at x = 2: any other justification is
    // this ink moved right by its own x less 2, by whole pixels: the ink's weighted
    // centre moves by exactly that.
    auto inkCentreX = [](const QImage& img) {
        double sum = 0, weight = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Darkness serves as the weight, so a half-covered edge pixel counts about half
                // and the smoothed outline adds to the centre in proportion.
                const int ink = 255 - qGray(pixel(img, x, y));
                sum += double(ink) * x;
                weight += ink;
            }
        // An image with no ink gives -1 instead of a division by zero.
        return weight > 0 ? sum / weight : -1.0;
    };
    auto reference = captionButton(W, H, text, font);
    reference->setJustification(jLeft);
    const double leftCentre = inkCentreX(reference->renderFace());
    for (TJustification j : {jLeft, jCenter, jRight}) {
        auto b = captionButton(W, H, text, font);
        b->setJustification(j);
        const QImage face = b->renderFace();
        // Left and right keep a margin of 2 pixels. If the text were 101 wide, left would give 2,
        // right 169 - 101 - 2 = 66 and centre 68 / 2 = 34.
        const int x = j == jLeft ? 2 : j == jRight ? W - TW - 2 : (W - TW) / 2;
        // The tolerance only absorbs floating-point rounding; a caption one pixel off would differ
        // by 1.
        EXPECT_LT(std::abs(inkCentreX(face) - leftCentre - (x - 2)), 0.01) << int(j);
        const QRect ink = inkOf(face);
        ASSERT_FALSE(ink.isNull()) << int(j);
        // The height used for centring is that of the font, not of the letters drawn, so the
        // vertical checks below only ask that the ink stays inside this box.
        const int y = (H - TH) / 2;
        // The ink lies in the caption's box and starts near its left edge.
        EXPECT_GE(ink.left(), x) << int(j);
        // The measured width includes the blank space beside the first and last letters, so the
        // ink may begin or end a few pixels inside the box, but not outside it.
        EXPECT_LE(ink.left(), x + 3) << int(j);
        EXPECT_LE(ink.right(), x + TW - 1) << int(j);
        EXPECT_GE(ink.right(), x + TW - 4) << int(j);
        EXPECT_GE(ink.top(), y) << int(j);
        EXPECT_LE(ink.bottom(), y + TH - 1) << int(j);
        if (j == jLeft) {
            EXPECT_LE(ink.left(), 5);
        } else if (j == jRight) {
            EXPECT_GE(ink.right(), W - 7);
        } else {
            // Compares the left margin with the right one, W - 1 - ink.right(); a small difference
            // is allowed because the blank space at the two ends of the text need not be equal.
            EXPECT_LE(std::abs(ink.left() - (W - 1 - ink.right())), 3);
        }
    }
}

TEST_F(ShownButton, PressingMovesTheCaptionOnePixelRightAndDown)
{
    btn->resize(169, 50);
    btn->setGradientStyle(gsHorizCenter);
    btn->setBeginColor(clWhite);
    // Equal ends make the exchange of gradient colours on a press invisible, so the caption is the
    // only thing that can differ between the two images.
    btn->setEndColor(clWhite);
    btn->setBtnFrameSize(0);
    btn->setFont(faceFont("Arial Black", 18));
    // A focus rectangle would put pixels that are not white on the face and stretch the ink box.
    btn->setShowFocus(false);
    for (TTextStyle style : {tsNormal, tsRaised, tsInset}) {
        btn->setTextStyle(style);
        // The heavy shade adds the shadow layer to the raised and inset styles, so the test also
        // shows that all layers move together.
        btn->setTextShadeType(stHeavy);
        btn->setBtnFrameSize(0);
        btn->setCaption("Ok");
        const QImage up = btn->renderFace();
        QTest::mousePress(btn, Qt::LeftButton, {}, QPoint(5, 5));
        const QImage down = btn->renderFace();
        // (500, 500) lies outside the 169 x 50 button. The release ends the press, since the next
        // style must begin with the button up.
        QTest::mouseRelease(btn, Qt::LeftButton, {}, QPoint(500, 500));
        const QRect a = inkOf(up);
        const QRect b = inkOf(down);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(b, a.translated(1, 1)) << int(style);
        // The whole picture moved, not just its outline.
        EXPECT_EQ(down.copy(a.translated(1, 1)), up.copy(a)) << int(style);
    }
}

// Gives each layer a colour of its own and tells from the pixels which layers were drawn and on
// which side of the letters they show. Only the visible parts are counted, as the face covers most
// of the layers beneath it.
TEST(GradBtnCaption, LayersOfEachTextStyle)
{
    struct Case {
        const char* name;
        TTextStyle style;
        TShadeType shade;
        bool enabled;
        bool hilite, shadow, face, disabledFace;
        // 0 means that the layer is not drawn and its direction is not checked.
        int hiliteDir; // -1 up-left of the face, +1 down-right
        int shadowDir;
    };
    const Case cases[] = {
        {"normal", tsNormal, stHeavy, true, false, false, true, false, 0, 0},
        {"raised light", tsRaised, stLight, true, true, false, true, false, -1, 0},
        {"raised heavy", tsRaised, stHeavy, true, true, true, true, false, -1, +1},
        {"inset light", tsInset, stLight, true, true, false, true, false, +1, 0},
        {"inset heavy", tsInset, stHeavy, true, true, true, true, false, +1, -1},
        // A disabled button is inset whatever its style, its face in DisabledColor.
        {"disabled normal", tsNormal, stLight, false, true, false, false, true, +1, 0},
        {"disabled raised heavy", tsRaised, stHeavy, false, true, true, false, true, +1, -1},
    };
    for (const Case& c : cases) {
        // Heavy letters at this size keep areas of pure colour in each layer, which the strict
        // colour tests need; thin strokes could consist of blends alone.
        auto b = captionButton(163, 41, "OHM", faceFont("Arial Black", 18));
        b->setTextStyle(c.style);
        b->setTextShadeType(c.shade);
        b->setTxtHiliteClr(clRed);
        b->setTxtShadowClr(clLime);
        b->setFontColor(clBlue);
        b->setDisabledColor(clFuchsia);
        b->setEnabled(c.enabled);
        const QImage face = b->renderFace();
        const InkStats hi = statsOf(face, reddish);
        const InkStats sh = statsOf(face, greenish);
        const InkStats fa = statsOf(face, bluish);
        const InkStats df = statsOf(face, magentaish);
        EXPECT_EQ(hi.count > 0, c.hilite) << c.name;
        EXPECT_EQ(sh.count > 0, c.shadow) << c.name;
        EXPECT_EQ(fa.count > 0, c.face) << c.name;
        EXPECT_EQ(df.count > 0, c.disabledFace) << c.name;
        // The positions are compared with the layer on top, which is the blue face on an enabled
        // button and the fuchsia one on a disabled button.
        const InkStats& top = c.enabled ? fa : df;
        if (c.hiliteDir != 0) {
            // Both sides are booleans: for +1 the highlight's centre must lie to the right of the
            // face's, for -1 it must not. The next check does the same downward.
            EXPECT_EQ(hi.cx > top.cx, c.hiliteDir > 0) << c.name;
            EXPECT_EQ(hi.cy > top.cy, c.hiliteDir > 0) << c.name;
        }
        if (c.shadowDir != 0) {
            EXPECT_EQ(sh.cx > top.cx, c.shadowDir > 0) << c.name;
            EXPECT_EQ(sh.cy > top.cy, c.shadowDir > 0) << c.name;
        }
    }
}

// Compares "Ok" with "&Ok". If the '&' were measured, the centred letters would move sideways and
// the difference would cover them as well, not just a line below the 'O'.
TEST(GradBtnCaption, AcceleratorUnderlinesButIsNotMeasured)
{
    const QFont font = faceFont("Arial Black", 18);
    auto plain = captionButton(163, 41, "Ok", font);
    auto marked = captionButton(163, 41, "&Ok", font);
    const QImage a = plain->renderFace();
    const QImage b = marked->renderFace();
    const QRect diff = diffBounds(a, b);
    ASSERT_FALSE(diff.isNull()); // the underline
    // Same place for the letters: the difference lies below the baseline,
    // under the 'O' only.
    const QFontMetrics fm(font);
    const int y = (41 - fm.height()) / 2;
    const int x = (163 - fm.horizontalAdvance("Ok")) / 2;
    // y + ascent is the baseline. One pixel of slack is left above it and to the left of the 'O'.
    EXPECT_GE(diff.top(), y + fm.ascent() - 1);
    EXPECT_GE(diff.left(), x - 1);
    EXPECT_LE(diff.right(), x + fm.horizontalAdvance("O"));
}

// With a text wider than the face, (W - TW) / 2 is negative, so the caption starts left of column
// 0 and runs past the right edge. Ink has to reach both sides; one pixel is left for a gap between
// two letters.
TEST(GradBtnCaption, TooWideCaptionIsCutAtBothEdges)
{
    auto b = captionButton(75, 25, "MMMMMMMMMMMMMMMM", faceFont("MS Sans Serif", 11));
    b->setJustification(jCenter);
    const QRect ink = inkOf(b->renderFace());
    EXPECT_LE(ink.left(), 1);
    EXPECT_GE(ink.right(), 73);
}

TEST(GradBtnCaption, EmptyCaptionDrawsNothing)
{
    auto b = makeButton(75, 25, gsHorizCenter, clGray, clWhite, 0);
    const QImage empty = b->renderFace();
    b->setTextStyle(tsRaised);
    // Raised and heavy would draw three layers for any text, so this is the strictest case for an
    // empty caption.
    b->setTextShadeType(stHeavy);
    EXPECT_EQ(b->renderFace(), empty);
    EXPECT_TRUE(b->PlainCaption().isEmpty());
    b->setCaption("X");
    // Shows that the equality above means something: with a text the same settings do change the
    // picture.
    EXPECT_NE(b->renderFace(), empty);
}

// --------------------------------------------------------------- properties

TEST(GradBtnProperties, Defaults)
{
    // Other tests build on these values without setting them: the size of 75 x 25, the centred
    // caption, SwapColors being on, and the first call of each setter in the repaint test.
    TGradBtn b;
    EXPECT_EQ(b.size(), QSize(75, 25));
    EXPECT_EQ(b.DisabledColor(), clGrayText);
    EXPECT_EQ(b.BtnHiliteClr(), clBtnHighlight);
    EXPECT_EQ(b.BtnShadowClr(), clBtnShadow);
    EXPECT_EQ(b.BtnFrameSize(), 1);
    EXPECT_EQ(b.TxtHiliteClr(), clBtnHighlight);
    EXPECT_EQ(b.TxtShadowClr(), clBtnShadow);
    EXPECT_EQ(b.BeginColor(), clNavy);
    EXPECT_EQ(b.EndColor(), clAqua);
    EXPECT_TRUE(b.SwapColors());
    EXPECT_TRUE(b.ShowFocus());
    EXPECT_EQ(b.GradientStyle(), gsVertCenter);
    EXPECT_EQ(b.TextStyle(), tsRaised);
    EXPECT_EQ(b.TextShadeType(), stLight);
    EXPECT_EQ(b.Presets(), TPreset::None);
    EXPECT_EQ(b.Justification(), jCenter);
    EXPECT_EQ(b.FontColor(), clBlack);
    EXPECT_TRUE(b.TabStop());
    EXPECT_TRUE(b.ButtonUp());
    EXPECT_FALSE(b.ClickDone());
    // This attribute tells Qt not to erase the background before a paint, so the face has to cover
    // the whole widget.
    EXPECT_TRUE(b.testAttribute(Qt::WA_OpaquePaintEvent));
}

TEST(GradBtnProperties, FrameSizeAboveTheLimitKeepsTheOldValue)
{
    struct Case {
        int w, h, value;
        bool accepted;
    };
    // The limit in these rows is half the smaller side, less 5, in whole numbers: 25 / 2 - 5 = 7,
    // 33 / 2 - 5 = 11, 20 / 2 - 5 = 5. There is no lower bound, so 0 and -5 are taken.
    const Case cases[] = {
        {75, 25, 7, true},  {75, 25, 8, false},  {75, 25, 100, false}, {75, 25, 0, true},  {75, 25, -5, true},
        {75, 33, 11, true}, {75, 33, 12, false}, {20, 80, 5, true},    {20, 80, 6, false},
    };
    for (const Case& c : cases) {
        TGradBtn b;
        b.resize(c.w, c.h);
        // Starts from 3 and not from the default of 1, so that keeping the old value can be told
        // from falling back to the default, and from clamping to the limit.
        b.setBtnFrameSize(3 <= c.w / 2 - 5 ? 3 : 1);
        const int before = b.BtnFrameSize();
        b.setBtnFrameSize(c.value);
        EXPECT_EQ(b.BtnFrameSize(), c.accepted ? c.value : before) << c.w << "x" << c.h << " " << c.value;
    }
}

TEST_F(ShownButton, OnlyARealChangeRepaintsAndSeveralChangesPaintOnce)
{
    PaintCounter paints(btn);
    // Lets the paints caused by showing the window run first, so they are not counted against the
    // first setter.
    QApplication::processEvents();
    struct Setter {
        const char* name;
        // Sets the value the button already has. This holds only while the property is untouched,
        // so it must run before other().
        std::function<void()> same;
        std::function<void()> other;
    };
    const std::vector<Setter> setters = {
        {"DisabledColor", [&] { btn->setDisabledColor(clGrayText); }, [&] { btn->setDisabledColor(clRed); }},
        {"BtnHiliteClr", [&] { btn->setBtnHiliteClr(clBtnHighlight); }, [&] { btn->setBtnHiliteClr(clRed); }},
        {"BtnShadowClr", [&] { btn->setBtnShadowClr(clBtnShadow); }, [&] { btn->setBtnShadowClr(clRed); }},
        {"BtnFrameSize", [&] { btn->setBtnFrameSize(1); }, [&] { btn->setBtnFrameSize(2); }},
        {"TxtHiliteClr", [&] { btn->setTxtHiliteClr(clBtnHighlight); }, [&] { btn->setTxtHiliteClr(clRed); }},
        {"TxtShadowClr", [&] { btn->setTxtShadowClr(clBtnShadow); }, [&] { btn->setTxtShadowClr(clRed); }},
        {"BeginColor", [&] { btn->setBeginColor(clNavy); }, [&] { btn->setBeginColor(clGray); }},
        {"EndColor", [&] { btn->setEndColor(clAqua); }, [&] { btn->setEndColor(clWhite); }},
        {"GradientStyle", [&] { btn->setGradientStyle(gsVertCenter); }, [&] { btn->setGradientStyle(gsHorizCenter); }},
        {"TextStyle", [&] { btn->setTextStyle(tsRaised); }, [&] { btn->setTextStyle(tsNormal); }},
        {"TextShadeType", [&] { btn->setTextShadeType(stLight); }, [&] { btn->setTextShadeType(stHeavy); }},
        {"Justification", [&] { btn->setJustification(jCenter); }, [&] { btn->setJustification(jLeft); }},
        {"Caption", [&] { btn->setCaption(""); }, [&] { btn->setCaption("Quitter"); }},
        {"FontColor", [&] { btn->setFontColor(clBlack); }, [&] { btn->setFontColor(clMaroon); }},
    };
    for (const Setter& s : setters) {
        const int before = paints.count;
        s.same();
        // Repaint requests wait in the event queue; without this call the counter would stay the
        // same even if the setter had asked for a paint.
        QApplication::processEvents();
        EXPECT_EQ(paints.count, before) << s.name << " (same value)";
        s.other();
        // The second call repeats the value just set, and both calls come before the events are
        // handled, so a single paint is expected.
        s.other();
        QApplication::processEvents();
        EXPECT_EQ(paints.count, before + 1) << s.name << " (new value)";
    }
    // Several changes in a row paint once.
    const int before = paints.count;
    btn->setBeginColor(clBlack);
    btn->setEndColor(clYellow);
    btn->setCaption("Page d'aide");
    btn->setGradientStyle(gsElliptic);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, before + 1);
    // Stored only: SwapColors and ShowFocus do not repaint; the enabled state does.
    btn->setSwapColors(false);
    btn->setShowFocus(false);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, before + 1);
    btn->setEnabled(false);
    QApplication::processEvents();
    EXPECT_EQ(paints.count, before + 2);
    // The screen shows exactly the composed face.
    EXPECT_EQ(btn->grab().toImage().convertToFormat(QImage::Format_RGB32), btn->BufferBitmap());
}

// Checks first that a preset is ignored outside the designing state, even for the Presets value
// itself, then applies each one to a designing button and reads back all it sets.
TEST(GradBtnProperties, PresetsApplyOnlyWhileDesigning)
{
    TGradBtn b;
    b.setPresets(TPreset::GoldCoast);
    EXPECT_EQ(b.Presets(), TPreset::None);
    EXPECT_EQ(b.BeginColor(), clNavy);
    EXPECT_EQ(b.GradientStyle(), gsVertCenter);

    struct Row {
        TPreset preset;
        // A TColor keeps red in its low byte and blue in the third: 0xBFFFFF is red 255, green
        // 255, blue 191, a pale yellow.
        TColor disabled, begin, end, fontColour;
        int fontPx;
        bool bold;
        TGradientStyle gradient;
        TShadeType shade;
        TTextStyle text;
        bool swap;
        TColor txtHilite, txtShadow, btnHilite, btnShadow;
    };
    // One button takes these rows in order, so each preset must overwrite what the one before it
    // left. Aluminum sets the frame to white and black, for example, and SunRise has to bring back
    // clBtnHighlight and clBtnShadow.
    const Row rows[] = {
        {TPreset::GoldCoast, 0x00BBBB, clYellow, clOlive, 0x00BBBB, 13, true, gsVertical, stHeavy, tsRaised, true,
         0xBFFFFF, 0x007171, 0xB3FFFF, 0x616161},
        {TPreset::LimeBox, clOlive, clBlack, clLime, clGreen, 11, false, gsRectangle, stLight, tsRaised, true, 0xACFFAC,
         0x004000, clBtnHighlight, clBtnShadow},
        {TPreset::Aluminum, clGray, 0xCECECE, 0x5F5F5F, clBlack, 13, true, gsVertical, stHeavy, tsInset, true,
         clBtnHighlight, clBtnShadow, clWhite, clBlack},
        // MS Sans Serif 8 pt: 11 design pixels, 10 in its substitute.
        {TPreset::SunRise, clGray, clYellow, clRed, 0x000040, 10, true, gsHorizontal, stHeavy, tsRaised, true, 0xCFE7E6,
         0x0058B0, clBtnHighlight, clBtnShadow},
        {TPreset::BrassedOff, clOlive, 0xCEFFFF, 0x92C2C2, clMaroon, 12, false, gsElliptic, stLight, tsNormal, false,
         0xEFFFFF, 0x92C2C2, 0xEFFFFF, 0x92C2C2},
        {TPreset::None, clGray, clNavy, clAqua, clBlack, 10, false, gsVertCenter, stLight, tsRaised, false,
         clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow},
    };
    TGradBtn d;
    d.setDesigning(true);
    // Frame size and justification are not part of a preset. They are moved off their defaults, 1
    // and jCenter, so that a preset resetting them would be noticed in the checks at the end of
    // the loop.
    d.setBtnFrameSize(3);
    d.setJustification(jRight);
    for (const Row& r : rows) {
        d.setPresets(r.preset);
        EXPECT_EQ(d.Presets(), r.preset);
        EXPECT_EQ(d.DisabledColor(), r.disabled);
        EXPECT_EQ(d.BeginColor(), r.begin);
        EXPECT_EQ(d.EndColor(), r.end);
        EXPECT_EQ(d.FontColor(), r.fontColour);
        EXPECT_EQ(d.font().pixelSize(), r.fontPx);
        EXPECT_EQ(d.font().bold(), r.bold);
        EXPECT_EQ(d.GradientStyle(), r.gradient);
        EXPECT_EQ(d.TextShadeType(), r.shade);
        EXPECT_EQ(d.TextStyle(), r.text);
        // Only BrassedOff touches SwapColors; None after it leaves it off.
        EXPECT_EQ(d.SwapColors(), r.swap) << int(r.preset);
        EXPECT_EQ(d.TxtHiliteClr(), r.txtHilite);
        EXPECT_EQ(d.TxtShadowClr(), r.txtShadow);
        EXPECT_EQ(d.BtnHiliteClr(), r.btnHilite);
        EXPECT_EQ(d.BtnShadowClr(), r.btnShadow);
        EXPECT_EQ(d.BtnFrameSize(), 3);
        EXPECT_EQ(d.Justification(), jRight);
    }
}
