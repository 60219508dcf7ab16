/*
 * Paints picture tiles behind a window's controls. TileGraphic does the tiling for both widgets:
 * the panel lays down its bevels and face and then tiles its own copy over them, while the texture
 * control tiles whatever picture its TImage holds at that moment, or shows a framed white box. The
 * panel turns its bevels into contents margins, which an aligned texture control reads back
 * through contentsRect. An event filter on the parent repeats that alignment when the parent's
 * size or margins change.
 */
#include "controls/vlm_panel.h"

#include <QEvent>
#include <QPainter>

#include <exception>

namespace korvane {

void TileGraphic(const QRect& rect, QPainter& canvas, const QImage& graphic)
{
    int w = graphic.width();
    int h = graphic.height();
    if (w < 1 || h < 1)
        return;
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    // Each tile replaces what lies under it, whatever its alpha.
    const QPainter::CompositionMode mode = canvas.compositionMode();
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    int y = rect.y();
    while (y < bottom) {
        int x = rect.x();
        // Restored for each row because the last column cuts w. An area 250 wide and a picture 100
        // wide give tiles of 100, 100 and 50, the last ending exactly at right.
        w = graphic.width();
        h = graphic.height();
        while (x < right) {
            if (x + w > right)
                w = right - x;
            if (y + h > bottom)
                h = bottom - y;
            canvas.drawImage(QRect(x, y, w, h), graphic, QRect(0, 0, w, h));
            x += w;
        }
        y += h;
    }
    canvas.setCompositionMode(mode);
}

namespace {

// One-pixel rows and columns, exact on every device.
void hLine(QPainter& p, int x0, int x1, int y, const QColor& c)
{
    // Both ends are inclusive; frame3D passes x1 = x0 - 1 when its rectangle is one pixel wide,
    // and nothing is drawn.
    if (x1 >= x0)
        p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void vLine(QPainter& p, int x, int y0, int y1, const QColor& c)
{
    if (y1 >= y0)
        p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

// A 3D frame: `width` outlines from the outside in, top and left
// in `top`, right and bottom in `bottom`; the top-right and bottom-left
// corners belong to the bottom colour. Shrinks `r` (left, top, right, bottom
// with the right column and bottom row excluded) by the frame.
void frame3D(QPainter& p, int& l, int& t, int& r, int& b, const QColor& top, const QColor& bottom, int width)
{
    // Stops once the rectangle is used up, so a bevel wider than the panel stays inside it. On 200
    // x 200, width 2 leaves l = t = 2 and r = b = 198.
    for (int k = 0; k < width && r - l > 0 && b - t > 0; ++k) {
        vLine(p, l, t, b - 2, top);
        hLine(p, l, r - 2, t, top);
        vLine(p, r - 1, t, b - 1, bottom);
        hLine(p, l, r - 1, b - 1, bottom);
        ++l;
        ++t;
        --r;
        --b;
    }
}

} // namespace

// ----------------------------------------------------------------- TvlmPanel

TvlmPanel::TvlmPanel(QWidget* parent) : QWidget(parent)
{
    resize(200, 200);
    // Qt does not clear the background under this attribute, so paintPanel has to cover the whole
    // area: the frames take the edge and the face fill the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    updateClientArea();
}

// The client area lies inside the bevels: a
// control aligned to it leaves the raised edge showing. Children placed by
// coordinates still count from the panel's corner.
void TvlmPanel::updateClientArea()
{
    // bvSpace counts like a visible bevel. With both bevels on and a width of 3 the margin is 6 on
    // each side; the default single bevel gives 1.
    int m = 0;
    if (FBevelOuter != bvNone)
        m += FBevelWidth;
    if (FBevelInner != bvNone)
        m += FBevelWidth;
    setContentsMargins(m, m, m, m);
}

TvlmPanel::~TvlmPanel() = default;

void TvlmPanel::setTexture(const QImage& texture)
{
    // A deep copy: the caller's picture may change or go away.
    FTexture = texture.copy();
}

void TvlmPanel::setBevelInner(TPanelBevel value)
{
    if (value == FBevelInner)
        return;
    FBevelInner = value;
    updateClientArea();
    update();
}

void TvlmPanel::setBevelOuter(TPanelBevel value)
{
    if (value == FBevelOuter)
        return;
    FBevelOuter = value;
    updateClientArea();
    update();
}

void TvlmPanel::setBevelWidth(int value)
{
    if (value < 1 || value == FBevelWidth)
        return;
    FBevelWidth = value;
    updateClientArea();
    update();
}

void TvlmPanel::paintPanel(QPainter& canvas)
{
    const QPalette& pal = palette();
    const QColor face = resolveColour(FColor, pal);
    auto bevelColours = [&](TPanelBevel bevel, QColor& top, QColor& bottom) {
        const QColor light = resolveColour(clBtnHighlight, pal);
        const QColor dark = resolveColour(clBtnShadow, pal);
        if (bevel == bvLowered) {
            top = dark;
            bottom = light;
        } else if (bevel == bvRaised) {
            top = light;
            bottom = dark;
        } else {
            top = bottom = face;
        }
    };
    int l = 0, t = 0, r = width(), b = height();
    QColor top, bottom;
    if (FBevelOuter != bvNone) {
        bevelColours(FBevelOuter, top, bottom);
        frame3D(canvas, l, t, r, b, top, bottom, FBevelWidth);
    }
    if (FBevelInner != bvNone) {
        bevelColours(FBevelInner, top, bottom);
        frame3D(canvas, l, t, r, b, top, bottom, FBevelWidth);
    }
    if (r > l && b > t)
        canvas.fillRect(QRect(l, t, r - l, b - t), face);

    // Tiling starts one pixel in whatever the bevel width, so a texture covers the face and any
    // inner frame lines; on 200 x 200 it fills 198 x 198.
    if (!FTexture.isNull())
        TileGraphic(QRect(1, 1, width() - 2, height() - 2), canvas, FTexture);
}

void TvlmPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintPanel(p);
}

// --------------------------------------------------------------- TvlmTexture

TvlmTexture::TvlmTexture(QWidget* parent) : QWidget(parent)
{
    resize(200, 200);
    setAttribute(Qt::WA_OpaquePaintEvent);
    watchParent();
    lower();
}

TvlmTexture::~TvlmTexture() = default;

void TvlmTexture::setTexture(TImage* image)
{
    FTexture = image;
    if (isVisible())
        repaint();
}

void TvlmTexture::setAlign(TAlign value)
{
    if (value == FAlign)
        return;
    FAlign = value;
    applyAlign();
    lower();
}

void TvlmTexture::paintTexture(QPainter& canvas)
{
    if (FTexture) {
        bool drawn = false;
        const QImage& picture = FTexture->Picture();
        if (!picture.isNull()) {
            try {
                TileGraphic(QRect(0, 0, width(), height()), canvas, picture);
                drawn = true;
            } catch (const std::exception&) {
                drawn = false;
            }
        }
        if (drawn)
            return;
        // Nothing to tile: drop the texture and show the plain rectangle.
        FTexture = nullptr;
    }
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    canvas.fillRect(QRect(0, 0, w, h), Qt::white);
    hLine(canvas, 0, w - 1, 0, Qt::black);
    hLine(canvas, 0, w - 1, h - 1, Qt::black);
    vLine(canvas, 0, 0, h - 1, Qt::black);
    vLine(canvas, w - 1, 0, h - 1, Qt::black);
}

void TvlmTexture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintTexture(p);
}

// Moves the filter from the old parent to the new one, so only the current parent drives the
// alignment. FWatched turns null by itself if the old parent is destroyed.
void TvlmTexture::watchParent()
{
    if (FWatched)
        FWatched->removeEventFilter(this);
    FWatched = parentWidget();
    if (FWatched)
        FWatched->installEventFilter(this);
    applyAlign();
}

void TvlmTexture::applyAlign()
{
    QWidget* p = parentWidget();
    if (!p || FAlign == alNone)
        return;
    // contentsRect is in the parent's coordinates, as setGeometry expects. In a 200 x 200 panel
    // with margin 1 the area is (1, 1, 198, 198), so an alBottom control 20 high lands at y = 1 +
    // 198 - 20 = 179.
    const QRect area = p->contentsRect();
    switch (FAlign) {
    case alClient: setGeometry(area); break;
    case alTop: setGeometry(area.x(), area.y(), area.width(), height()); break;
    case alBottom: setGeometry(area.x(), area.y() + area.height() - height(), area.width(), height()); break;
    case alLeft: setGeometry(area.x(), area.y(), width(), area.height()); break;
    case alRight: setGeometry(area.x() + area.width() - width(), area.y(), width(), area.height()); break;
    case alNone: break;
    }
}

bool TvlmTexture::eventFilter(QObject* watched, QEvent* event)
{
    // A bevel change in TvlmPanel arrives as ContentsRectChange, sent by setContentsMargins. The
    // event is only observed: the base class result lets the parent go on to handle it.
    if (watched == FWatched && (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange))
        applyAlign();
    return QWidget::eventFilter(watched, event);
}

bool TvlmTexture::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        watchParent();
    return QWidget::event(event);
}

} // namespace korvane
