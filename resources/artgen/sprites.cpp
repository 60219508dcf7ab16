// The masked sprites (bubbles, belote labels, trick arrows) and the small icons.
#include "artgen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace korvane {

namespace {

QImage transparentCanvas(int w, int h)
{
    // QImage leaves its pixels uninitialised, so the fill is needed before anything is painted
    // over them.
    QImage canvas(w, h, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

Sprite makeBubble(const QString& text, int w, int h, const QColor& fill, const QColor& fillLow)
{
    QImage canvas = transparentCanvas(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF body(2.0, 1.6, w - 4.0, h - 13.0);
    QPainterPath shape;
    shape.addEllipse(body);
    QPainterPath tail;
    // Both ends of the tail start a few pixels above the body's lowest point, so that they overlap
    // the ellipse and the union has no gap.
    tail.moveTo(w * 0.22, body.bottom() - 6);
    tail.quadTo(w * 0.20, h - 6.0, w * 0.09, h - 1.8);
    tail.quadTo(w * 0.27, h - 5.0, w * 0.40, body.bottom() - 4);
    tail.closeSubpath();
    shape = shape.united(tail);

    // The gradient runs to the canvas bottom rather than the body's, so the tail carries on the
    // darkening instead of being one flat colour.
    QLinearGradient g(0, body.top(), 0, h);
    g.setColorAt(0.0, fill.lighter(112));
    g.setColorAt(0.55, fill);
    g.setColorAt(1.0, fillLow);
    p.fillPath(shape, g);
    // A comic gloss along the upper left.
    p.save();
    p.setClipPath(shape);
    p.setPen(QPen(QColor(255, 255, 255, 190), 2.4, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock: this arc
    // runs from 105 to 160 degrees, the upper left.
    p.drawArc(body.adjusted(6, 4, -6, -4), 105 * 16, 55 * 16);
    p.restore();
    // Stroked after the restore, because the clip would cut away the outer half of the outline.
    p.strokePath(shape, QPen(Qt::black, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    const QPainterPath word = fitPath(lettering(text, fonts().sansBold, 64, 0, 0, 1.5),
                                      body.adjusted(13, 7.5, -13, -7.5));
    p.fillPath(word, Qt::black);
    p.strokePath(word, QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); // heavier letters
    // The painter has to let go of the canvas before the canvas is handed on.
    p.end();
    return spriteFromCanvas(canvas);
}

Sprite makeLabel(const QString& text, int w, int h, const QColor& top, const QColor& bottom)
{
    QImage canvas = transparentCanvas(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    // The rectangle leaves 4.5 pixels at the left and top but 6.5 at the right and bottom. A word
    // inside it has room there for the shadow: an offset of up to 2.6 plus 2 for half the pen
    // makes 4.6.
    const QPainterPath word = fitPath(lettering(text, fonts().sansBold, 64, 7, 5, 0.5),
                                      QRectF(4.5, 4.5, w - 11.0, h - 11.0));
    const QRectF b = word.boundingRect();
    // Drop shadow, then a thick dark outline, then the bright body.
    p.fillPath(QTransform::fromTranslate(2.2, 2.6).map(word), QColor(0, 0, 0));
    p.strokePath(QTransform::fromTranslate(2.2, 2.6).map(word),
                 QPen(QColor(0, 0, 0), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The pen is centred on the edge and the body is filled over its inner half, so 2 pixels of
    // the outline stay visible.
    p.strokePath(word, QPen(QColor(70, 8, 0), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The gradient spans the word's own bounds, not the canvas, so the letters show the full range
    // of colours.
    QLinearGradient g(0, b.top(), 0, b.bottom());
    g.setColorAt(0.0, top.lighter(135));
    g.setColorAt(0.45, top);
    g.setColorAt(1.0, bottom);
    p.fillPath(word, g);
    p.save();
    p.setClipPath(word);
    // The copy is shifted down and right and clipped to the word: only its upper and left edges
    // fall inside, as a thin highlight.
    p.strokePath(QTransform::fromTranslate(0.8, 1.4).map(word), QPen(QColor(255, 255, 255, 110), 1.2));
    p.restore();
    p.end();
    return spriteFromCanvas(canvas);
}

// The direction must be 0 to 3, as it indexes the table of turns: 0 points down, 1 right, 2 up, 3
// left.
Sprite makeArrow(int direction, int w, int h)
{
    QImage canvas = transparentCanvas(w, h);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);

    const double margin = 2.2;
    const bool vertical = direction == 0 || direction == 2;
    // Length is measured along the pointing axis, so the turned arrow fits the canvas. With w =
    // 40, h = 30 and direction 1, len is 35.6 and wid 25.6.
    const double len = (vertical ? h : w) - 2 * margin;
    const double wid = (vertical ? w : h) - 2 * margin;
    // Drawn pointing down (+y) about its centre, then turned.
    const double shaft = wid * 0.42, headAt = len * 0.44;
    QPainterPath arrow;
    arrow.moveTo(-shaft / 2, -len / 2);
    arrow.lineTo(shaft / 2, -len / 2);
    arrow.lineTo(shaft / 2, -len / 2 + headAt);
    arrow.lineTo(wid / 2, -len / 2 + headAt);
    arrow.lineTo(0, len / 2);
    arrow.lineTo(-wid / 2, -len / 2 + headAt);
    arrow.lineTo(-shaft / 2, -len / 2 + headAt);
    arrow.closeSubpath();

    static const double turn[4] = {0, -90, 180, 90};
    // Points are turned first and moved second, the reverse of the calls, so the arrow turns about
    // its own centre and lands in the middle of the canvas.
    p.translate(w / 2.0, h / 2.0);
    p.rotate(turn[direction]);

    // Set in the arrow's own coordinates, the gradient turns with it and runs across the shaft in
    // all four directions.
    QLinearGradient g(-wid / 2, 0, wid / 2, 0);
    g.setColorAt(0.0, QColor(235, 90, 0));
    g.setColorAt(0.38, QColor(255, 226, 40));
    g.setColorAt(0.5, QColor(255, 244, 120));
    g.setColorAt(0.62, QColor(255, 206, 20));
    g.setColorAt(1.0, QColor(220, 70, 0));
    p.fillPath(arrow, g);
    // A light stripe down the shaft for a rounded look.
    p.save();
    p.setClipPath(arrow);
    p.setPen(QPen(QColor(255, 255, 255, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-shaft * 0.22, -len / 2 + 4), QPointF(-shaft * 0.22, -len / 2 + headAt - 3));
    p.restore();
    // Half the pen, 1.5 pixels, lies outside the path and fits in the 2.2 margin; round joins keep
    // the tip from spiking past it.
    p.strokePath(arrow, QPen(Qt::black, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.end();
    return spriteFromCanvas(canvas);
}

QImage makeSuitIcon(int suit, int w, int h)
{
    QImage img = blankImage(w, h, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, h);
    bg.setColorAt(0, QColor(255, 254, 248));
    bg.setColorAt(1, QColor(228, 224, 210));
    p.fillRect(img.rect(), bg);
    // Scaling acts before the shift: for w = 30, x = 0 in the suit's path lands at 3.5 and x = 1
    // at 26.5.
    QTransform t;
    t.translate(3.5, 3.5);
    t.scale(w - 7.0, h - 7.0);
    const QPainterPath shape = t.map(suitPath(suit));
    QLinearGradient g(0, 3, 0, h - 3);
    const QColor c = suitColor(suit);
    g.setColorAt(0, c.lighter(150));
    g.setColorAt(0.4, c);
    g.setColorAt(1, c.darker(150));
    p.fillPath(shape, g);
    p.strokePath(shape, QPen(c.darker(200), 0.8));
    return img;
}

QImage makeConnectionIcon()
{
    QImage img = blankImage(30, 30, QColor(140, 185, 235));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(15, 15);
    const double r = 12.6;
    // The gradient is centred up and left of the globe, at (11, 11), so the light seems to come
    // from there and the lower right edge is darkest.
    QRadialGradient sea(c - QPointF(4, 4), r * 1.6);
    sea.setColorAt(0, QColor(150, 215, 255));
    sea.setColorAt(0.5, QColor(40, 120, 215));
    sea.setColorAt(1, QColor(10, 40, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(c, r, r);
    QPainterPath globe;
    globe.addEllipse(c, r, r);
    // The clip trims the land and the grid to the disc; the two middle lines run slightly past its
    // edge.
    p.setClipPath(globe);
    // Land, then the grid of meridians and parallels.
    p.setBrush(QColor(70, 170, 70));
    QPainterPath land;
    land.moveTo(8, 9);
    land.cubicTo(12, 5, 17, 7, 16, 11);
    land.cubicTo(15, 15, 11, 14, 12, 19);
    land.cubicTo(12, 23, 8, 22, 7, 17);
    land.closeSubpath();
    land.moveTo(19, 15);
    land.cubicTo(23, 13, 27, 17, 24, 21);
    land.cubicTo(22, 25, 18, 22, 19, 15);
    land.closeSubpath();
    p.drawPath(land);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.9));
    // Ellipses of full height but reduced width look like meridians seen at an angle.
    p.drawEllipse(c, r * 0.42, r);
    p.drawEllipse(c, r * 0.82, r);
    p.drawLine(QPointF(15, 2), QPointF(15, 28));
    p.drawLine(QPointF(2, 15), QPointF(28, 15));
    p.drawLine(QPointF(4.5, 9), QPointF(25.5, 9));
    p.drawLine(QPointF(4.5, 21), QPointF(25.5, 21));
    // The rim is drawn without the clip, which would halve its width.
    p.setClipping(false);
    p.setPen(QPen(QColor(8, 30, 80), 1.4));
    p.drawEllipse(c, r, r);
    return img;
}

QImage makeWindowIcon()
{
    // Two colours only, no antialiasing: a white card with a black spade.
    QImage img = blankImage(32, 32, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // With no pen the rectangle fills exactly columns 6 to 25 and rows 1 to 30. The four single
    // black pixels then round its corners.
    p.drawRect(6, 1, 20, 30);
    p.setBrush(Qt::black);
    p.drawRect(6, 1, 1, 1);
    p.drawRect(25, 1, 1, 1);
    p.drawRect(6, 30, 1, 1);
    p.drawRect(25, 30, 1, 1);
    QTransform t;
    // The 14 by 18 box at (9, 7) has its centre at (16, 16), the same as the card's.
    t.translate(9, 7);
    t.scale(14, 18);
    p.drawPath(t.map(suitPath(3)));
    p.end();
    // Any stray tone from the path's edge goes to the nearer of the two colours.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.setPixel(x, y, qGray(img.pixel(x, y)) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

} // namespace korvane
