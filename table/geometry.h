#pragma once
// The table's geometry, fixed for the whole run by the main window's creation.
#include <QPoint>
#include <QRect>

#include "cards/one_based.h"

namespace korvane {

struct TableGeometry {
    int windowWidth = 0;
    int windowHeight = 0;
    int largeurecran = 0;
    int hauteurecran = 0;
    int hauteurtable = 0; // top of the button bar
    int largeurtable = 0;
    int hautmain = 0; // top edge of the human's hand
    int centrex = 0;
    int centrey = 0;
    OneBased<QPoint, 4> placepli; // resting corner of each seat's played card

    // Geometry of a window (windowed: its client area) of the given size.
    static TableGeometry forWindow(int width, int height);

    // (1, 1) to (largeurtable, hauteurtable), right and bottom edges excluded.
    QRect tableArea() const { return QRect(QPoint(1, 1), QPoint(largeurtable - 1, hauteurtable - 1)); }
};

} // namespace korvane
