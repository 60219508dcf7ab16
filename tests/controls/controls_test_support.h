// Small helpers shared by the controls tests.
#pragma once

#include "controls/colour.h"

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <functional>

namespace controls_test {

using namespace korvane;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

inline QRgb rgbOf(TColor c) { return qRgb(redOf(c), greenOf(c), blueOf(c)); }

inline QRgb pixel(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

// Bounding box of the pixels matching a predicate; null if none.
inline QRect boundsWhere(const QImage& img, const std::function<bool(QRgb)>& pred)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (pred(pixel(img, x, y)))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Bounding box of the pixels that differ between two pictures of one size.
inline QRect diffBounds(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (pixel(a, x, y) != pixel(b, x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace controls_test
