#pragma once
// The off-screen pictures of the table and the copies between them: the work
// picture Virtuel, the background fond and the card sheet planchecartes.
// Every copy moves exactly the table area, one-to-one.
#include <QImage>
#include <QPoint>
#include <QRect>

#include "table/geometry.h"

namespace korvane::table {

class TableCanvas {
public:
    QImage Virtuel;
    QImage fond;
    QImage planchecartes;

    // Start-up: the card sheet with its grey cell frames, the background from
    // the title backdrop, and the work picture black, then the backdrop.
    void create(const TableGeometry& geometry, const QImage& backdrop, const QImage& cardFaces);

    const TableGeometry& geometry() const { return geometry_; }
    QRect tableArea() const { return geometry_.tableArea(); }

    // The card's cell in the sheet.
    static QRect rectcarte(int card);

    void ecrandefond(); // background -> work picture
    void sauvefond();   // work picture -> background

    // The table picture into the work picture, centred on the window.
    void dessinetapis(const QImage& tableres);
    // New game: work picture black then the table; background black.
    void resetPictures(const QImage& tableres);

    // One card face into a rectangle of the work picture (stretched to fit).
    void drawCard(int card, const QRect& dest);
    // Mask with AND, then the image with OR: the table stays where the mask is white.
    void drawMaskedSprite(const QImage& image, const QImage& mask, QPoint at);
    void fillBlack(const QRect& rect);

    // Plain copy of the table area between two pictures of the same format.
    static void copyArea(QImage& dst, const QImage& src, const QRect& area);

private:
    TableGeometry geometry_;
};

} // namespace korvane::table
