#pragma once
// The off-screen pictures of the table and the copies between them: the work
// picture Virtuel, the background fond and the card sheet planchecartes.
// Every copy moves exactly the table area, one-to-one.
#include <QImage>
#include <QPoint>
#include <QRect>

#include <vector>

#include "table/geometry.h"

namespace korvane {

// The work picture differs from the background only where something was drawn
// since they were last made equal, so the restore copies just those places:
// the result is the whole-area copy, at the cost of what moved.
class TableCanvas {
public:
    const QImage& Virtuel() const
    {
        settle();
        return virtuel_;
    }
    const QImage& fond() const { return fond_; }
    // What the screen shows of the table area: the work picture, or, until
    // it is first used, the background it would be a copy of.
    const QImage& shown() const { return virtuelPending_ ? fond_ : virtuel_; }
    // Made at its first use: the first frame shows no card.
    const QImage& planchecartes() const;
    // Direct access for whoever writes the pictures without the routines below.
    QImage& editVirtuel()
    {
        settle();
        markAllDirty();
        return virtuel_;
    }
    QImage& editFond()
    {
        settle();
        markAllDirty();
        return fond_;
    }

    // Start-up: the card sheet with its grey cell frames, the background from
    // the title backdrop, and the work picture black, then the backdrop. The
    // work picture is made when it is first used: until then the first frames
    // show the same pixels from the background, and the start allocates and
    // fills no window-sized picture.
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
    // Makes the work picture if it is still to be made.
    void settle() const;
    void markDirty(const QRect& r);
    void markAllDirty()
    {
        allDirty_ = true;
        dirty_.clear();
    }
    void markClean()
    {
        allDirty_ = false;
        dirty_.clear();
    }

    mutable QImage virtuel_;
    mutable bool virtuelPending_ = false;
    QImage fond_;
    mutable QImage planchecartes_;
    mutable QImage cardFaces_; // the faces the sheet is made from, until it is made
    mutable bool sheetPending_ = false;
    TableGeometry geometry_;
    // Places where the work picture may differ from the background.
    std::vector<QRect> dirty_;
    bool allDirty_ = true;
};

} // namespace korvane
