/*
 * Derives the table's layout from the window's size alone, working up from the bar to the hand and
 * out from the centre to the four played cards.
 */
#include "table/geometry.h"

#include "table/table_constants.h"

namespace korvane {

TableGeometry TableGeometry::forWindow(int width, int height)
{
    TableGeometry g;
    g.windowWidth = width;
    g.windowHeight = height;
    g.largeurecran = width;
    g.hauteurecran = height;
    g.hauteurtable = height - kBarHeight;
    g.largeurtable = width;
    // The cards' lower edge ends up kHandUnderBar below the top of the bar.
    g.hautmain = g.hauteurtable - kCardHeight + kHandUnderBar;
    g.centrex = width / 2;
    g.centrey = kCentreY;
    const int cx = g.centrex;
    const int halfW = kCardWidth / 2, halfH = kCardHeight / 2;
    g.placepli[2] = QPoint(cx + halfW - 50, kCentreY - halfH + 20);
    g.placepli[3] = QPoint(cx - halfW - 30, kCentreY - kCardHeight + 40);
    g.placepli[4] = QPoint(cx - kCardWidth - 70, kCentreY - halfH + 20);
    g.placepli[1] = QPoint(cx - halfW - 30, kCentreY + 20);
    return g;
}

} // namespace korvane
