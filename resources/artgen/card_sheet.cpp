// The 32 card faces, rendered once from the Paris-pattern deck.
#include "artgen.h"

#include <QPainter>
#include <QSvgRenderer>

namespace korvane {

// Returns a null image on any failure and puts the reason in error, so the caller tests isNull().
QImage renderCardSheet(const QString& svgPath, QString* error)
{
    QSvgRenderer svg(svgPath);
    if (!svg.isValid()) {
        *error = QStringLiteral("cannot read the card deck %1").arg(svgPath);
        return {};
    }
    // Suits in card order (coeur, carreau, pique, trèfle) and ranks Sept .. As.
    static const char* const suits[4] = {"heart", "diamond", "spade", "club"};
    static const char* const ranks[8] = {"7", "8", "9", "10", "jack", "queen", "king", "1"};

    QImage sheet = blankImage(848, 664, Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int card = 1; card <= 32; ++card) {
        // Both are zero-based: card 13 gives suit 1 and rank 4, so the element drawn is
        // "diamond_jack".
        const int suit = (card - 1) / 8, rank = (card - 1) % 8;
        const QString id = QStringLiteral("%1_%2").arg(suits[suit], ranks[rank]);
        if (!svg.elementExists(id)) {
            *error = QStringLiteral("the card deck has no element %1").arg(id);
            return {};
        }
        // Cards run down each column of four, so a suit fills two columns: card 13 lands at column
        // 3, row 0, x 318. cardFace() repeats this sum, and the two must change together.
        const int col = (card - 1) / 4, row = (card - 1) % 4;
        svg.render(&p, id, QRectF(col * 106, row * 166, 106, 166));
    }
    return sheet;
}

} // namespace korvane
