/*
 * Composes the card table in memory from two pictures: virtuel_, which the drawing methods paint,
 * and fond_, the background behind it. Each drawing method marks what it touches, and inside the
 * table area the two pictures agree wherever nothing is marked. ecrandefond uses those marks to
 * erase drawings by copying fond_ back, while sauvefond copies the other way and makes them part
 * of the background. create comes first; the work picture and the card sheet are then built on
 * first use, by settle and planchecartes.
 */
#include "table/table_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "table/table_constants.h"

namespace korvane {

namespace {

constexpr QRgb kBlack = 0xFF000000u;

// The format counts as much as the size: the row copies in this file assume four bytes per pixel.
// A null image fails here too.
bool covers(const QImage& source, int w, int h)
{
    return source.format() == QImage::Format_RGB32 && source.width() >= w && source.height() >= h;
}

// A picture that covers at least w x h, black where the source does not reach.
// A source that already covers it in the right format is shared, not copied
// (the pictures are read-only views of the program's stored bytes; the first
// write makes the copy).
QImage coveringCopy(const QImage& source, int w, int h)
{
    if (covers(source, w, h))
        return source;
    // The larger size wins on each axis, so nothing of the source is cut: 800 x 500 asked to cover
    // 1024 x 400 gives 1024 x 500.
    const int width = std::max(w, source.width());
    const int height = std::max(h, source.height());
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::black);
    if (!source.isNull()) {
        QPainter p(&out);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, source.convertToFormat(QImage::Format_RGB32));
    }
    return out;
}

// Exactly w x h: the source's top left part, black where it does not reach.
QImage croppedCopy(const QImage& source, int w, int h)
{
    if (!covers(source, w, h))
        return coveringCopy(source, w, h).copy(0, 0, w, h);
    QImage out(w, h, QImage::Format_RGB32);
    // Row by row, because a source row can be longer than w pixels.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.scanLine(y), source.constScanLine(y), static_cast<std::size_t>(w) * 4);
    return out;
}

void frameCell(QImage& sheet, const QRect& cell, QRgb colour)
{
    const QRect r = cell.intersected(sheet.rect());
    if (r.isEmpty())
        return;
    for (int y : {r.top(), r.bottom()}) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        // QRect::right() is the last column inside, hence the + 1: a cell at 0 that is 10 wide has
        // right() 9, and columns 0 to 9 are filled.
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        line[r.left()] = colour;
        line[r.right()] = colour;
    }
}

} // namespace

void TableCanvas::create(const TableGeometry& geometry, const QImage& backdrop, const QImage& cardFaces)
{
    geometry_ = geometry;
    const int w = geometry.windowWidth, h = geometry.windowHeight;

    // The card sheet is made from these faces when a card is first drawn.
    planchecartes_ = QImage();
    cardFaces_ = cardFaces;
    sheetPending_ = true;

    fond_ = coveringCopy(backdrop, w, h);
    virtuel_ = QImage();
    virtuelPending_ = true;
    markClean();
}

// Must run before virtuel_ is read or painted, and before fond_ changes, since it copies fond_ as
// it stands at that moment.
void TableCanvas::settle() const
{
    if (!virtuelPending_)
        return;
    virtuelPending_ = false;
    const int w = geometry_.windowWidth, h = geometry_.windowHeight;
    // The work picture: black, with the background's table area. Each pixel
    // is written once.
    virtuel_ = QImage(w, h, QImage::Format_RGB32);
    const QRect area = tableArea().intersected(virtuel_.rect()).intersected(fond_.rect());
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(virtuel_.scanLine(y));
        if (area.isEmpty() || y < area.top() || y > area.bottom()) {
            std::fill(line, line + w, kBlack);
            continue;
        }
        std::fill(line, line + area.left(), kBlack);
        std::memcpy(line + area.left(), fond_.constScanLine(y) + area.left() * 4,
                    static_cast<std::size_t>(area.width()) * 4);
        std::fill(line + area.right() + 1, line + w, kBlack);
    }
}

const QImage& TableCanvas::planchecartes() const
{
    if (sheetPending_) {
        sheetPending_ = false;
        // The faces with a one-pixel grey frame around every cell.
        planchecartes_ = croppedCopy(cardFaces_, kSheetWidth, kSheetHeight);
        for (int column = 0; column < 8; ++column)
            for (int row = 0; row < 4; ++row)
                frameCell(planchecartes_, QRect(kCardWidth * column, kCardHeight * row, kCardWidth, kCardHeight),
                          0xFF000000u | kCardFrameRgb);
        // Drops this object's hold on the faces, which only the sheet needed.
        cardFaces_ = QImage();
    }
    return planchecartes_;
}

void TableCanvas::markDirty(const QRect& r)
{
    if (allDirty_)
        return;
    const QRect d = r.intersected(tableArea());
    if (d.isEmpty())
        return;
    // A rectangle already covered adds nothing. Partial overlaps are kept, and merely copy some
    // pixels twice.
    for (QRect& existing : dirty_)
        if (existing.contains(d))
            return;
    // A frame draws a handful of things; past that, one bounding box does.
    if (dirty_.size() >= 24) {
        // The box may take in pixels nobody drew; copying them is harmless because both pictures
        // agree there.
        QRect all = d;
        for (const QRect& existing : dirty_)
            all |= existing;
        dirty_.assign(1, all);
        return;
    }
    dirty_.push_back(d);
}

// Cards run from 1 to 32, four to a column: card 6 gives 5 / 4 = 1 and 5 % 4 = 1, the second
// column and second row.
QRect TableCanvas::rectcarte(int card)
{
    const int left = kCardWidth * ((card - 1) / 4);
    const int top = kCardHeight * ((card - 1) % 4);
    return QRect(left, top, kCardWidth, kCardHeight);
}

// The area has the same position in both pictures, and is clipped to both so that no row copy runs
// outside either.
void TableCanvas::copyArea(QImage& dst, const QImage& src, const QRect& area)
{
    const QRect r = area.intersected(dst.rect()).intersected(src.rect());
    if (r.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(dst.scanLine(y) + r.left() * 4, src.constScanLine(y) + r.left() * 4, bytes);
}

void TableCanvas::ecrandefond()
{
    settle();
    if (allDirty_)
        copyArea(virtuel_, fond_, tableArea());
    else
        for (const QRect& r : dirty_)
            copyArea(virtuel_, fond_, r);
    markClean();
}

void TableCanvas::sauvefond()
{
    settle();
    if (allDirty_)
        copyArea(fond_, virtuel_, tableArea());
    else
        for (const QRect& r : dirty_)
            copyArea(fond_, virtuel_, r);
    markClean();
}

void TableCanvas::dessinetapis(const QImage& tableres)
{
    settle();
    const QPoint at(geometry_.windowWidth / 2 - kTableWidth / 2, 1);
    QPainter p(&virtuel_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(at, tableres);
    markDirty(QRect(at, tableres.size()));
}

void TableCanvas::resetPictures(const QImage& tableres)
{
    const int w = geometry_.windowWidth, h = geometry_.windowHeight;
    // Cleared before fillBlack and dessinetapis, whose settle() would otherwise rebuild the work
    // picture over this one.
    virtuelPending_ = false; // replaced whole
    virtuel_ = coveringCopy(tableres, w, h);
    markAllDirty();
    fillBlack(tableArea());
    dessinetapis(tableres);
    if (fond_.width() < w || fond_.height() < h)
        fond_ = coveringCopy(fond_, w, h);
    // The table picture is now in virtuel_ only: sauvefond would keep it, ecrandefond would wipe
    // it to black.
    QPainter(&fond_).fillRect(tableArea(), Qt::black);
}

void TableCanvas::drawCard(int card, const QRect& dest)
{
    if (card < 1 || card > 32 || dest.isEmpty())
        return;
    settle();
    const QRect src = rectcarte(card);
    const QImage& sheet = planchecartes();
    if (dest.width() == src.width()) {
        // Full width (the hand, the turned-up card, a gliding card): one block
        // copy per row, rows picked nearest to their place when the height changes.
        const QRect d = dest.intersected(virtuel_.rect());
        if (d.isEmpty())
            return;
        markDirty(d);
        const std::size_t bytes = static_cast<std::size_t>(d.width()) * 4;
        // Skips the columns clipped off at the left: with dest starting at -5, copying starts five
        // pixels into the card.
        const int sx = src.left() + (d.left() - dest.left());
        const std::int64_t sh = src.height(), dh = dest.height();
        for (int y = d.top(); y <= d.bottom(); ++y) {
            const std::int64_t row = y - dest.top();
            // Takes the source row under the middle of the target row. From 100 rows to 50, row 0
            // reads 100 / 100 = 1 and row 49 reads 9900 / 100 = 99, so sy stays within the card;
            // at equal heights it is the row itself.
            const int sy = src.top() + static_cast<int>((2 * row + 1) * sh / (2 * dh));
            std::memcpy(virtuel_.scanLine(y) + d.left() * 4, sheet.constScanLine(sy) + sx * 4, bytes);
        }
        return;
    }
    markDirty(dest);
    QPainter p(&virtuel_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, sheet, src);
}

// The mask goes first: AND keeps the picture under white and clears it under black, then OR adds
// the image. Over 0x123456, white mask with black image leaves 0x123456; black mask with 0x00FF00
// gives 0x00FF00. The image must be black where the mask is white, or the colours mix.
void TableCanvas::drawMaskedSprite(const QImage& image, const QImage& mask, QPoint at)
{
    settle();
    markDirty(QRect(at, image.size()) | QRect(at, mask.size()));
    QPainter p(&virtuel_);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, mask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(at, image);
}

// The black counts as a drawing like any other, so the next ecrandefond brings the background
// back, within the table area.
void TableCanvas::fillBlack(const QRect& rect)
{
    settle();
    markDirty(rect);
    QPainter(&virtuel_).fillRect(rect, Qt::black);
}

} // namespace korvane
