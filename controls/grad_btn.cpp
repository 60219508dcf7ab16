/*
 * Paints a push button into an off-screen picture and turns Qt input into press, release and
 * click. Paint lays down the gradient, then the frame, the caption and the focus outline, and
 * paintEvent copies the result to the screen. The event handlers feed MouseDown, MouseUp, Click
 * and KeyPress, which share FButtonUp for the look, FLeftHeld, FClickArmed and FPointerInside for
 * the mouse, and FClickDone between a click and its release. A press can exchange the two gradient
 * colours, so it has to end through restoreReleased, which exchanges them back.
 */
#include "controls/grad_btn.h"

#include "controls/fonts.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include <algorithm>
#include <cmath>

namespace korvane {

// The product is taken in 64 bits so that it cannot overflow before the division. A channel that
// falls by 100 over 255 steps is still unchanged at step 1 (-100 / 255 is 0) and 1 lower at step 3
// (-300 / 255 is -1).
int MulDivInt(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // C++ integer division truncates toward zero, as wanted.
    return int((std::int64_t(a) * std::int64_t(b)) / std::int64_t(c));
}

namespace {

// Colour of step i out of n between a begin colour and its differences.
QRgb stepColour(int r, int g, int b, int dr, int dg, int db, int i, int n)
{
    // Step 0 gives the begin colour and step n exactly the end colour. From clNavy to clAqua the
    // differences are 0, 255 and 127, so step 128 of 255 is red 0, green 128, blue 128 + 63 = 191.
    return qRgb(r + MulDivInt(i, dr, n), g + MulDivInt(i, dg, n), b + MulDivInt(i, db, n));
}

// Fills columns x0..x1-1 and rows y0..y1-1, clipped to the picture.
void fillSpan(QImage& img, int x0, int y0, int x1, int y1, QRgb colour)
{
    // Callers pass spans that reach past the picture, such as the outer ellipses and rectangles,
    // and the loop below writes straight into pixel memory, so the clipping has to come first.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line + x0, line + x1, colour);
    }
}

void setPixelClipped(QImage& img, int x, int y, QRgb colour)
{
    // setBtnFrameSize checks the frame against the size at that moment; a button made smaller
    // later can have frame levels beyond its edges, and those pixels are dropped here.
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height())
        reinterpret_cast<QRgb*>(img.scanLine(y))[x] = colour;
}

// Fills the ellipse inscribed in left..right-1, top..bottom-1: every pixel
// whose centre lies inside it.
void fillEllipse(QImage& img, int left, int top, int right, int bottom, QRgb colour)
{
    if (right <= left || bottom <= top)
        return;
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double ax = (right - left) / 2.0;
    const double ay = (bottom - top) / 2.0;
    const int y0 = std::max(top, 0);
    const int y1 = std::min(bottom, img.height());
    for (int y = y0; y < y1; ++y) {
        const double dy = (y + 0.5 - cy) / ay;
        const double t = 1.0 - dy * dy;
        if (t < 0)
            continue;
        const double half = ax * std::sqrt(t);
        // First and last column whose centre x + 0.5 lies within half of cx. In a 4 by 4 box at 0,
        // 0 the top row has half = 1.32 and fills columns 1 and 2; the next has 1.94 and fills 0
        // to 3.
        const int xs = int(std::ceil(cx - half - 0.5));
        const int xe = int(std::floor(cx + half - 0.5));
        fillSpan(img, xs, y, xe + 1, y + 1, colour);
    }
}

// Qt's buttons() is the state after the event, so a release does not list the button that was let
// go.
TShiftState shiftOf(const QMouseEvent* e) { return {e->buttons(), e->modifiers()}; }

} // namespace

TGradBtn::TGradBtn(QWidget* parent)
    : QWidget(parent), FDisabledColor(clGrayText), FBtnHiliteClr(clBtnHighlight), FBtnShadowClr(clBtnShadow),
      FBtnFrameSize(1), FTxtHiliteClr(clBtnHighlight), FTxtShadowClr(clBtnShadow), FBeginColor(clNavy),
      FEndColor(clAqua)
{
    resize(75, 25);
    // The face covers every pixel itself: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    // OnMouseMove reports every move over the button, not only held ones.
    setMouseTracking(true);
}

TGradBtn::~TGradBtn() = default;

// Property setters: store a real change and ask for one deferred repaint.

#define KORVANE_REPAINT_SETTER(Name, Type)                                                                             \
    void TGradBtn::set##Name(Type value)                                                                               \
    {                                                                                                                  \
        if (F##Name == value)                                                                                          \
            return;                                                                                                    \
        F##Name = value;                                                                                               \
        update();                                                                                                      \
    }

KORVANE_REPAINT_SETTER(DisabledColor, TColor)
KORVANE_REPAINT_SETTER(BtnHiliteClr, TColor)
KORVANE_REPAINT_SETTER(BtnShadowClr, TColor)
KORVANE_REPAINT_SETTER(TxtHiliteClr, TColor)
KORVANE_REPAINT_SETTER(TxtShadowClr, TColor)
KORVANE_REPAINT_SETTER(BeginColor, TColor)
KORVANE_REPAINT_SETTER(EndColor, TColor)
KORVANE_REPAINT_SETTER(GradientStyle, TGradientStyle)
KORVANE_REPAINT_SETTER(TextStyle, TTextStyle)
KORVANE_REPAINT_SETTER(TextShadeType, TShadeType)
KORVANE_REPAINT_SETTER(Justification, TJustification)
KORVANE_REPAINT_SETTER(FontColor, TColor)

#undef KORVANE_REPAINT_SETTER

void TGradBtn::setBtnFrameSize(int value)
{
    if (value == FBtnFrameSize)
        return;
    // A frame too thick for the button is refused and the old one stays: at 75 by 25 the height
    // allows 25 / 2 - 5 = 7, so 8 changes nothing. The current size decides, so the button is
    // sized before its frame is set. Zero or less passes and draws no frame.
    if (value > width() / 2 - 5 || value > height() / 2 - 5)
        return;
    FBtnFrameSize = value;
    update();
}

// Read at the next press, so no repaint is needed. A press that has already exchanged the colours
// is undone by FColoursSwapped, even if this is turned off meanwhile.
void TGradBtn::setSwapColors(bool value) { FSwapColors = value; }

void TGradBtn::setShowFocus(bool value) { FShowFocus = value; }

void TGradBtn::setPresets(TPreset value)
{
    if (!FDesigning)
        return;
    applyPreset(value);
    FPresets = value;
    update();
}

void TGradBtn::setCaption(const QString& value)
{
    if (value == FCaption)
        return;
    FCaption = value;
    updateShortcut();
    update();
}

void TGradBtn::setHint(const QString& value)
{
    FHint = value;
    updateHint();
}

void TGradBtn::setShowHint(bool value)
{
    FShowHint = value;
    updateHint();
}

void TGradBtn::updateHint() { setToolTip(FShowHint ? FHint : QString()); }

void TGradBtn::setTabStop(bool value)
{
    FTabStop = value;
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
}

void TGradBtn::setDesigning(bool value)
{
    if (value == FDesigning)
        return;
    FDesigning = value;
    update();
}

QChar TGradBtn::accelerator() const
{
    // Finds the first single '&': in "R&&D &Print" the pair is stepped over and the result is 'P'.
    // A '&' at the very end marks nothing, and a caption without a mark gives a null character,
    // which DialogChar turns away.
    for (int i = 0; i + 1 < FCaption.size(); ++i) {
        if (FCaption[i] != QLatin1Char('&'))
            continue;
        if (FCaption[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain '&'
            continue;
        }
        return FCaption[i + 1];
    }
    return QChar();
}

void TGradBtn::updateShortcut()
{
    // An id of 0 means that no key is held. The old key is released first, or it would stay
    // grabbed after the caption changed.
    if (FShortcutId != 0) {
        releaseShortcut(FShortcutId);
        FShortcutId = 0;
    }
    const QKeySequence seq = QKeySequence::mnemonic(FCaption);
    if (!seq.isEmpty())
        FShortcutId = grabShortcut(seq, Qt::WindowShortcut);
}

// Presets: the design-time looks. Fields are set directly, not through
// their setters; one repaint follows in setPresets.
void TGradBtn::applyPreset(TPreset value)
{
    struct Row {
        TColor disabled, begin, end;
        int fontPoints;
        const char* fontName;
        TColor fontColour;
        bool bold;
        TGradientStyle gradient;
        TShadeType shade;
        TTextStyle text;
        int swap; // -1 unchanged
        TColor txtHilite, txtShadow, btnHilite, btnShadow;
    };
    // A row is picked by the numeric value of TPreset, so moving or inserting one changes which
    // look a preset gives.
    static const Row rows[] = {
        {clGray, clNavy, clAqua, 8, "MS Sans Serif", clBlack, false, gsVertCenter, stLight, tsRaised, -1,
         clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow},
        {0x00BBBB, clYellow, clOlive, 10, "Arial", 0x00BBBB, true, gsVertical, stHeavy, tsRaised, -1, 0xBFFFFF,
         0x007171, 0xB3FFFF, 0x616161},
        {clOlive, clBlack, clLime, 8, "Courier", clGreen, false, gsRectangle, stLight, tsRaised, -1, 0xACFFAC, 0x004000,
         clBtnHighlight, clBtnShadow},
        {clGray, 0xCECECE, 0x5F5F5F, 10, "Times New Roman", clBlack, true, gsVertical, stHeavy, tsInset, -1,
         clBtnHighlight, clBtnShadow, clWhite, clBlack},
        {clGray, clYellow, clRed, 8, "MS Sans Serif", 0x000040, true, gsHorizontal, stHeavy, tsRaised, -1, 0xCFE7E6,
         0x0058B0, clBtnHighlight, clBtnShadow},
        {clOlive, 0xCEFFFF, 0x92C2C2, 9, "Verdana", clMaroon, false, gsElliptic, stLight, tsNormal, 0, 0xEFFFFF,
         0x92C2C2, 0xEFFFFF, 0x92C2C2},
    };
    const auto index = std::size_t(value);
    if (index >= std::size(rows))
        return;
    const Row& r = rows[index];
    FDisabledColor = r.disabled;
    FBeginColor = r.begin;
    FEndColor = r.end;
    setFont(faceFontPoints(QString::fromLatin1(r.fontName), r.fontPoints, r.bold));
    FFontColor = r.fontColour;
    FGradientStyle = r.gradient;
    FTextShadeType = r.shade;
    FTextStyle = r.text;
    if (r.swap >= 0)
        FSwapColors = r.swap != 0;
    FTxtHiliteClr = r.txtHilite;
    FTxtShadowClr = r.txtShadow;
    FBtnHiliteClr = r.btnHilite;
    FBtnShadowClr = r.btnShadow;
}

// ---------------------------------------------------------------- painting

const QImage& TGradBtn::renderFace()
{
    Paint();
    return FBufferBitmap;
}

void TGradBtn::paintEvent(QPaintEvent*)
{
    Paint();
    if (FBufferBitmap.isNull())
        return;
    QPainter screen(this);
    screen.drawImage(0, 0, FBufferBitmap);
}

void TGradBtn::Paint()
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0) {
        FBufferBitmap = QImage();
        FPlainCaption.clear();
        return;
    }
    // The picture is kept between paints and never cleared, as each gradient style below covers
    // all of it.
    if (FBufferBitmap.size() != QSize(W, H) || FBufferBitmap.format() != QImage::Format_RGB32)
        FBufferBitmap = QImage(W, H, QImage::Format_RGB32);

    // The gradient ends are used by their low three bytes only.
    const int r = redOf(FBeginColor);
    const int g = greenOf(FBeginColor);
    const int b = blueOf(FBeginColor);
    const int dr = redOf(FEndColor) - r;
    const int dg = greenOf(FEndColor) - g;
    const int db = blueOf(FEndColor) - b;
    switch (FGradientStyle) {
    case gsHorizontal: PaintHorizontal(r, g, b, dr, dg, db); break;
    case gsVertical: PaintVertical(r, g, b, dr, dg, db); break;
    case gsElliptic: PaintElliptic(r, g, b, dr, dg, db); break;
    case gsRectangle: PaintRectangle(r, g, b, dr, dg, db); break;
    case gsVertCenter: PaintVertCenter(r, g, b, dr, dg, db); break;
    case gsHorizCenter: PaintHorizCenter(r, g, b, dr, dg, db); break;
    default: fillSpan(FBufferBitmap, 0, 0, W, H, qRgb(r, g, b)); break;
    }

    drawFrame();
    const int offset = FButtonUp ? 0 : 1;

    // PlainCaption: the caption without its accelerator marks; a final '&'
    // stays, since nothing follows it.
    FPlainCaption.clear();
    if (!FCaption.isEmpty()) {
        // In "R&&D" the first '&' is kept because another follows and the second is dropped before
        // the 'D', which gives "R&D". This text serves for measuring; drawLayer draws FCaption
        // itself.
        for (int i = 0; i + 1 < FCaption.size(); ++i) {
            if (FCaption[i] == QLatin1Char('&') && FCaption[i + 1] != QLatin1Char('&'))
                continue;
            FPlainCaption.append(FCaption[i]);
        }
        FPlainCaption.append(FCaption.back());
    }

    if (!FCaption.isEmpty()) {
        QPainter canvas(&FBufferBitmap);
        canvas.setFont(font());
        canvas.setBrush(Qt::NoBrush);
        canvas.setRenderHint(QPainter::TextAntialiasing);
        // setEnabled(false) on the button itself sets this attribute. A disabled parent does not,
        // so the caption then keeps its normal colours although isEnabled() is false.
        const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
        if (!enabled)
            DrawInsetText(canvas, offset);
        else if (FTextStyle == tsNormal)
            DrawNormalText(canvas, offset);
        else if (FTextStyle == tsRaised)
            DrawRaisedText(canvas, offset);
        else
            DrawInsetText(canvas, offset);
    }

    // Comes last because it inverts the pixels already there, caption included.
    if (!FDesigning && FShowFocus && hasFocus())
        drawFocusRect();
}

void TGradBtn::PaintHorizontal(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    for (int i = 0; i <= 255; ++i) {
        // Each band ends where the next begins, so there are no gaps, and the last ends at W.
        // Under 256 pixels many bands are empty: at a width of 75, bands 0 to 2 have no columns
        // and column 0 takes the colour of step 3.
        fillSpan(FBufferBitmap, MulDivInt(i, W, 256), 0, MulDivInt(i + 1, W, 256), H,
                 stepColour(r, g, b, dr, dg, db, i, 255));
    }
}

void TGradBtn::PaintVertical(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    for (int i = 0; i <= 255; ++i) {
        fillSpan(FBufferBitmap, 0, MulDivInt(i, H, 256), W, MulDivInt(i + 1, H, 256),
                 stepColour(r, g, b, dr, dg, db, i, 255));
    }
}

void TGradBtn::PaintElliptic(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    // A button so wide that the first ellipse misses its corners shows the
    // begin colour there.
    fillSpan(FBufferBitmap, 0, 0, W, H, qRgb(r, g, b));
    const int x0 = -(W / 3);
    const int x1 = W + W / 3;
    const int y0 = -(H / 3);
    const int y1 = H + H / 3;
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    for (int i = 0; i <= 50; ++i) {
        // Each ellipse is painted over the middle of the one before. At 75 by 25 the first box
        // runs from -25, -8 to 100, 33; at step 50 ox is 62 and oy is 20, which leaves the single
        // pixel 37, 12 for the end colour.
        const int ox = dx * i / 100;
        const int oy = dy * i / 100;
        fillEllipse(FBufferBitmap, x0 + ox, y0 + oy, x1 - ox, y1 - oy, stepColour(r, g, b, dr, dg, db, i, 50));
    }
}

void TGradBtn::PaintRectangle(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    // The strip outside the first rectangle (only on very large buttons)
    // shows the begin colour.
    fillSpan(FBufferBitmap, 0, 0, W, H, qRgb(r, g, b));
    // The edges are doubles because a step is often less than a pixel: 37.5 / 255 = 0.15 at a
    // width of 75. Whole numbers would lose it and the rectangles would not shrink.
    double left = 0;
    double top = 0;
    double right = W + 2;
    double bottom = H + 2;
    const double sx = (W / 2.0) / 255.0;
    const double sy = (H / 2.0) / 255.0;
    for (int i = 0; i <= 255; ++i) {
        left += sx;
        right -= sx;
        top += sy;
        bottom -= sy;
        // At 75 by 25 the last rectangle has left 37.5, right 39.5, top 12.5 and bottom 14.5,
        // which fills columns 37 and 38 in rows 12 and 13.
        fillSpan(FBufferBitmap, int(left), int(top), int(right), int(bottom), stepColour(r, g, b, dr, dg, db, i, 255));
    }
}

void TGradBtn::PaintVertCenter(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    const int half = H / 2;
    if (half == 0) { // under 2 rows: no steps to take
        fillSpan(FBufferBitmap, 0, 0, W, H, qRgb(r, g, b));
        return;
    }
    // Works inwards from both edges to the end colour in the middle. The bound is inclusive: of 25
    // rows half is 12, and row 12 is reached at the last step alone; of 24, rows 11 and 12 are
    // painted at step 11 and again at step 12.
    for (int i = 0; i <= half; ++i) {
        const QRgb c = stepColour(r, g, b, dr, dg, db, i, half);
        fillSpan(FBufferBitmap, 0, i, W, i + 1, c);
        fillSpan(FBufferBitmap, 0, H - 1 - i, W, H - i, c);
    }
}

void TGradBtn::PaintHorizCenter(int r, int g, int b, int dr, int dg, int db)
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    const int half = W / 2;
    if (half == 0) {
        fillSpan(FBufferBitmap, 0, 0, W, H, qRgb(r, g, b));
        return;
    }
    for (int i = 0; i <= half; ++i) {
        const QRgb c = stepColour(r, g, b, dr, dg, db, i, half);
        fillSpan(FBufferBitmap, i, 0, i + 1, H, c);
        fillSpan(FBufferBitmap, W - 1 - i, 0, W - i, H, c);
    }
}

void TGradBtn::drawFrame()
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    const QRgb light = resolveColour(FBtnHiliteClr, palette()).rgb();
    const QRgb dark = resolveColour(FBtnShadowClr, palette()).rgb();
    const QRgb T = FButtonUp ? light : dark;
    const QRgb B = FButtonUp ? dark : light;
    for (int k = 0; k < FBtnFrameSize; ++k) {
        // The top and left lines stop one pixel short, leaving the top right and bottom left
        // corners to the other colour. Each k draws one ring further in.
        for (int y = k; y <= H - 2 - k; ++y)
            setPixelClipped(FBufferBitmap, k, y, T);
        for (int x = k; x <= W - 2 - k; ++x)
            setPixelClipped(FBufferBitmap, x, k, T);
        for (int y = k; y <= H - 1 - k; ++y)
            setPixelClipped(FBufferBitmap, W - 1 - k, y, B);
        for (int x = W - 1 - k; x >= k; --x)
            setPixelClipped(FBufferBitmap, x, H - 1 - k, B);
    }
}

// The dotted focus outline on 2, 2, W - 2, H - 2: every other pixel of the
// outline inverted, each pixel once.
void TGradBtn::drawFocusRect()
{
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    const int l = 2, t = 2, r = W - 3, b = H - 3;
    if (r < l || b < t)
        return;
    auto invert = [this](int x, int y) {
        if ((x + y) % 2 != 0)
            return;
        QRgb* p = reinterpret_cast<QRgb*>(FBufferBitmap.scanLine(y)) + x;
        *p = qRgb(255 - qRed(*p), 255 - qGreen(*p), 255 - qBlue(*p));
    };
    for (int x = l; x <= r; ++x) {
        invert(x, t);
        // Inverting a pixel twice would bring back its old colour. At a height of 5 both edges are
        // row 2, so the second is skipped; the side columns below leave out the corners for the
        // same reason.
        if (b != t)
            invert(x, b);
    }
    for (int y = t + 1; y < b; ++y) {
        invert(l, y);
        if (r != l)
            invert(r, y);
    }
}

QPoint TGradBtn::captionBase(QPainter& canvas, int offset) const
{
    const QFontMetrics fm = canvas.fontMetrics();
    const int W = FBufferBitmap.width();
    const int H = FBufferBitmap.height();
    const int TW = fm.horizontalAdvance(FPlainCaption);
    const int TH = fm.height();
    const int y = (H - TH) / 2 + offset;
    switch (FJustification) {
    // The left and right cases keep 2 pixels from the edge: a 40-pixel caption set right on 75
    // pixels starts at 75 - 40 - 2 = 33, or 34 when pressed.
    case jLeft: return {2 + offset, y};
    case jRight: return {W - TW - 2 + offset, y};
    case jCenter:
    default: return {(W - TW) / 2 + offset, y};
    }
}

void TGradBtn::drawLayer(QPainter& canvas, TColor colour, int x, int y)
{
    const QFontMetrics fm = canvas.fontMetrics();
    // The box is measured without the marks while FCaption is drawn with them: TextShowMnemonic
    // hides a single '&' and underlines the letter after it.
    const QRect box(x, y, fm.horizontalAdvance(FPlainCaption), fm.height());
    canvas.setPen(resolveColour(colour, palette()));
    canvas.save();
    canvas.setClipRect(box);
    // x already places the caption for its justification: aligning again inside the box
    // would move it by the fraction that the whole-pixel advance rounded away.
    canvas.drawText(box, Qt::AlignTop | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine, FCaption);
    canvas.restore();
}

void TGradBtn::DrawNormalText(QPainter& canvas, int offset)
{
    const QPoint p = captionBase(canvas, offset);
    drawLayer(canvas, FFontColor, p.x(), p.y());
}

void TGradBtn::DrawRaisedText(QPainter& canvas, int offset)
{
    const QPoint p = captionBase(canvas, offset);
    // The highlight sits up and left, the shadow, for stHeavy alone, down and right, and the
    // caption comes last so that it covers both where they overlap.
    drawLayer(canvas, FTxtHiliteClr, p.x() - 1, p.y() - 1);
    if (FTextShadeType == stHeavy)
        drawLayer(canvas, FTxtShadowClr, p.x() + 1, p.y() + 1);
    drawLayer(canvas, FFontColor, p.x(), p.y());
}

void TGradBtn::DrawInsetText(QPainter& canvas, int offset)
{
    const QPoint p = captionBase(canvas, offset);
    // The raised look turned round: shadow up and left, highlight down and right. Paint also uses
    // this for a disabled button, whatever its text style.
    if (FTextShadeType == stHeavy)
        drawLayer(canvas, FTxtShadowClr, p.x() - 1, p.y() - 1);
    drawLayer(canvas, FTxtHiliteClr, p.x() + 1, p.y() + 1);
    const bool enabled = !testAttribute(Qt::WA_ForceDisabled);
    drawLayer(canvas, enabled ? FFontColor : FDisabledColor, p.x(), p.y());
}

// ------------------------------------------------------------------- input

void TGradBtn::swapColours()
{
    FSwapTemp = FBeginColor;
    FBeginColor = FEndColor;
    FEndColor = FSwapTemp;
    FColoursSwapped = !FColoursSwapped;
}

// Back to the released look, undoing the exchange this press made.
void TGradBtn::restoreReleased()
{
    if (FColoursSwapped)
        swapColours();
    FButtonUp = true;
    update();
}

void TGradBtn::MouseDown(Qt::MouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    // A handler that disabled the button ended the press: no input reaches a
    // disabled control, so nothing would bring the released look back.
    if (!isEnabled())
        return;
    if (!FButtonUp)
        return;
    if (button == Qt::LeftButton) {
        FButtonUp = false;
        // A click made by a key leaves ClickDone set with no release to
        // clear it; a fresh press starts clean, or its release without a
        // click would leave the button looking pressed.
        FClickDone = false;
    }
    if (!FDesigning)
        setFocus(Qt::MouseFocusReason);
    if (button == Qt::LeftButton && FSwapColors && !FColoursSwapped)
        swapColours();
    update();
}

void TGradBtn::MouseUp(Qt::MouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    // Click has already restored the look, so this release clears the flag and is done. The call
    // order for a mouse click is OnClick, clicked(), then OnMouseUp.
    if (FClickDone) {
        FClickDone = false;
        return;
    }
    if (FButtonUp)
        return;
    restoreReleased();
}

void TGradBtn::Click()
{
    FClickDone = true;
    // Released look first, then one pass over the queue so that it reaches
    // the screen (and anything already queued runs) before the handler.
    restoreReleased();
    // Both the queue and OnClick can delete the button. The pointer then turns null, and no member
    // may be touched any more.
    QPointer<TGradBtn> self(this);
    QCoreApplication::processEvents();
    if (!self)
        return;
    if (OnClick)
        OnClick(this);
    if (!self)
        return;
    emit clicked();
}

bool TGradBtn::DialogChar(QChar ch)
{
    const QChar accel = accelerator();
    if (accel.isNull() || ch.isNull() || !isEnabled())
        return false;
    if (accel.toUpper() != ch.toUpper() && accel.toLower() != ch.toLower())
        return false;
    Click();
    return true;
}

void TGradBtn::KeyPress(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(this, key);
    // Tested after the handler, which gets the character by reference: setting it to something
    // else stops the click.
    if (key == QChar(13))
        Click();
}

bool TGradBtn::pressStillHeld(Qt::MouseButtons held)
{
    // Compares the press this button remembers with the buttons Qt reports now. The result is true
    // only for a left press that began here and still goes on.
    if (FLeftHeld && !(held & Qt::LeftButton)) {
        // The release went to another window (a modal one that opened
        // meanwhile): the press is over without a release of ours.
        FLeftHeld = false;
        FClickArmed = false;
        if (!FButtonUp)
            restoreReleased();
    }
    return FLeftHeld;
}

void TGradBtn::CMMouseEnter(Qt::MouseButtons held)
{
    // Dragging back in with the press still held sinks the button again, colours included. It goes
    // through MouseDown, so OnMouseDown is called once more, at 0, 0.
    if (pressStillHeld(held))
        MouseDown(Qt::LeftButton, {Qt::LeftButton, QGuiApplication::keyboardModifiers()}, 0, 0);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TGradBtn::CMMouseLeave(Qt::MouseButtons held)
{
    // Dragging out gives the released look but leaves FClickArmed set, so coming back and letting
    // go inside still clicks.
    if (pressStillHeld(held))
        MouseUp(Qt::LeftButton, {Qt::LeftButton, QGuiApplication::keyboardModifiers()}, 0, 0);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TGradBtn::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Both are set before MouseDown: if its handler disables the button, changeEvent clears
        // them, and setting them afterwards would revive a press that is over.
        FClickArmed = true;
        FLeftHeld = true;
    }
    FPointerInside = true;
    MouseDown(event->button(), shiftOf(event), pos.x(), pos.y());
    event->accept();
}

// The second press of a double click is a press that cannot become a click.
void TGradBtn::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        FClickArmed = false;
        FLeftHeld = true;
    }
    FPointerInside = true;
    MouseDown(event->button(), shiftOf(event), pos.x(), pos.y());
    event->accept();
}

void TGradBtn::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QPointer<TGradBtn> self(this);
    if (event->button() == Qt::LeftButton) {
        // The press is over before Click runs the queue and the handler, so an enter or leave that
        // arrives meanwhile finds no drag to act on.
        FLeftHeld = false;
        if (FClickArmed) {
            FClickArmed = false;
            if (rect().contains(pos))
                Click();
            if (!self)
                return;
        }
    }
    MouseUp(event->button(), shiftOf(event), pos.x(), pos.y());
    event->accept();
}

void TGradBtn::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, shiftOf(event), pos.x(), pos.y());
    // Qt holds back enter and leave while a button is down; the moves of the
    // held mouse tell us when the pointer crosses the edge.
    if (pressStillHeld(event->buttons())) {
        const bool inside = rect().contains(pos);
        // Many moves, one call for each crossing: the flag is changed before the call and compared
        // at the next move.
        if (inside != FPointerInside) {
            FPointerInside = inside;
            if (inside)
                CMMouseEnter(event->buttons());
            else
                CMMouseLeave(event->buttons());
        }
    }
    event->accept();
}

void TGradBtn::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (FPointerInside)
        return;
    FPointerInside = true;
    CMMouseEnter(QGuiApplication::mouseButtons());
}

void TGradBtn::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // After a drag that ended outside, the crossing has been handled and Qt's late leave is
    // dropped, so OnMouseLeave is not called twice.
    if (!FPointerInside)
        return;
    FPointerInside = false;
    CMMouseLeave(QGuiApplication::mouseButtons());
}

void TGradBtn::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, {QGuiApplication::mouseButtons(), event->modifiers()});
    QChar ch;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ch = QChar(13);
    else if (!event->text().isEmpty())
        ch = event->text().at(0);
    // Keys without text, such as arrows, do not reach KeyPress; ignoring the event passes it to
    // the parent.
    if (ch.isNull()) {
        event->ignore();
        return;
    }
    // Noted before KeyPress, whose handler can change ch: the key pressed decides who owns the
    // event.
    const bool wasReturn = ch == QChar(13);
    KeyPress(ch);
    // Enter belongs to the button; other characters go on to the window.
    if (wasReturn)
        event->accept();
    else
        event->ignore();
}

void TGradBtn::keyReleaseEvent(QKeyEvent* event)
{
    int key = event->key();
    if (OnKeyUp)
        OnKeyUp(this, key, {QGuiApplication::mouseButtons(), event->modifiers()});
    event->ignore();
}

void TGradBtn::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!FDesigning)
        update();
    if (OnEnter)
        OnEnter(this);
}

void TGradBtn::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!FDesigning)
        update();
    if (OnExit)
        OnExit(this);
}

void TGradBtn::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // A disabled button gets no more input: forget a press in progress.
            FClickArmed = false;
            FLeftHeld = false;
            if (!FButtonUp)
                restoreReleased();
        }
        update();
        break;
    case QEvent::FontChange:
    // Paint measures the caption and looks up system colours afresh each time, so a repaint is
    // enough.
    case QEvent::PaletteChange: update(); break;
    default: break;
    }
}

bool TGradBtn::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut) {
        auto* se = static_cast<QShortcutEvent*>(event);
        // The event carries an id and no character, so the caption's own accelerator is passed to
        // DialogChar, which clicks only if the button is enabled.
        if (FShortcutId != 0 && se->shortcutId() == FShortcutId) {
            DialogChar(accelerator());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace korvane
