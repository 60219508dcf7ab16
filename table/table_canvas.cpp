#include "table/table_canvas.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

#include "table/table_constants.h"

namespace korvane::table {

namespace {

// A picture that covers at least w x h, black where the source does not reach.
QImage coveringCopy(const QImage& source, int w, int h)
{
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

void frameCell(QImage& sheet, const QRect& cell, QRgb colour)
{
    const QRect r = cell.intersected(sheet.rect());
    if (r.isEmpty())
        return;
    for (int x = r.left(); x <= r.right(); ++x) {
        sheet.setPixel(x, r.top(), colour);
        sheet.setPixel(x, r.bottom(), colour);
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        sheet.setPixel(r.left(), y, colour);
        sheet.setPixel(r.right(), y, colour);
    }
}

} // namespace

void TableCanvas::create(const TableGeometry& geometry, const QImage& backdrop, const QImage& cardFaces)
{
    geometry_ = geometry;
    const int w = geometry.windowWidth, h = geometry.windowHeight;

    // The card sheet: the faces with a one-pixel grey frame around every cell.
    QImage faces = coveringCopy(cardFaces, kSheetWidth, kSheetHeight);
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 4; ++row)
            frameCell(faces, QRect(kCardWidth * column, kCardHeight * row, kCardWidth, kCardHeight),
                      0xFF000000u | kCardFrameRgb);
    planchecartes = faces.copy(0, 0, kSheetWidth, kSheetHeight);

    fond = coveringCopy(backdrop, w, h);
    Virtuel = coveringCopy(QImage(), w, h);
    fillBlack(tableArea());
    copyArea(Virtuel, fond, tableArea());
}

QRect TableCanvas::rectcarte(int card)
{
    const int left = kCardWidth * ((card - 1) / 4);
    const int top = kCardHeight * ((card - 1) % 4);
    return QRect(left, top, kCardWidth, kCardHeight);
}

void TableCanvas::copyArea(QImage& dst, const QImage& src, const QRect& area)
{
    const QRect r = area.intersected(dst.rect()).intersected(src.rect());
    if (r.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(r.width()) * 4;
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::memcpy(dst.scanLine(y) + r.left() * 4, src.constScanLine(y) + r.left() * 4, bytes);
}

void TableCanvas::ecrandefond() { copyArea(Virtuel, fond, tableArea()); }

void TableCanvas::sauvefond() { copyArea(fond, Virtuel, tableArea()); }

void TableCanvas::dessinetapis(const QImage& tableres)
{
    QPainter p(&Virtuel);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(geometry_.windowWidth / 2 - kTableWidth / 2, 1, tableres);
}

void TableCanvas::resetPictures(const QImage& tableres)
{
    const int w = geometry_.windowWidth, h = geometry_.windowHeight;
    Virtuel = coveringCopy(tableres, w, h);
    fillBlack(tableArea());
    dessinetapis(tableres);
    if (fond.width() < w || fond.height() < h)
        fond = coveringCopy(fond, w, h);
    QPainter(&fond).fillRect(tableArea(), Qt::black);
}

void TableCanvas::drawCard(int card, const QRect& dest)
{
    if (card < 1 || card > 32 || dest.isEmpty())
        return;
    const QRect src = rectcarte(card);
    if (dest.size() == src.size()) {
        // The common case: a plain block copy, clipped to the work picture.
        const QRect d = dest.intersected(Virtuel.rect());
        if (d.isEmpty())
            return;
        const std::size_t bytes = static_cast<std::size_t>(d.width()) * 4;
        const int sx = src.left() + (d.left() - dest.left());
        for (int y = d.top(); y <= d.bottom(); ++y) {
            const int sy = src.top() + (y - dest.top());
            std::memcpy(Virtuel.scanLine(y) + d.left() * 4, planchecartes.constScanLine(sy) + sx * 4, bytes);
        }
        return;
    }
    QPainter p(&Virtuel);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dest, planchecartes, src);
}

void TableCanvas::drawMaskedSprite(const QImage& image, const QImage& mask, QPoint at)
{
    QPainter p(&Virtuel);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(at, mask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(at, image);
}

void TableCanvas::fillBlack(const QRect& rect)
{
    QPainter(&Virtuel).fillRect(rect, Qt::black);
}

} // namespace korvane::table
