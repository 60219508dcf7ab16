/*
 * Supplies the seeded noise, shapes, lettering and card drawing that the picture makers share. A
 * title goes from text to outline in lettering(), is sized by fitPath(), and is then painted in
 * layers by drawTitle(). Faces are cut from the finished sheet by cardFace() and laid on a picture
 * by drawCard(). Both painting helpers save and restore the painter, so callers keep their pen,
 * clip and transform. The font families are the one piece of state kept between calls.
 */
#include "artgen.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace korvane {

// One random value per lattice point, stored row by row. The generator starts from the seed alone,
// so equal periods and seed give the same pattern.
PeriodicNoise::PeriodicNoise(int periodX, int periodY, std::uint32_t seed)
    : px_(periodX), py_(periodY), values_(periodX * periodY)
{
    Rng rng(seed);
    for (double& v : values_)
        v = rng.uniform();
}

double PeriodicNoise::at(double u, double v) const
{
    // Floor, not a plain cast, keeps the cells continuous below zero: u = -0.5 falls in cell -1
    // with a fraction of 0.5. makeSky() relies on this when it samples four pixels above the top
    // row.
    const double fu = std::floor(u), fv = std::floor(v);
    // The % operator keeps the sign of a negative number, hence the second addition and remainder:
    // with 48 columns, cell -1 becomes 47.
    const int x0 = ((static_cast<int>(fu) % px_) + px_) % px_;
    const int y0 = ((static_cast<int>(fv) % py_) + py_) % py_;
    const int x1 = (x0 + 1) % px_, y1 = (y0 + 1) % py_;
    double tx = u - fu, ty = v - fv;
    // Easing the fractions makes the slope zero at each lattice line; plain linear weights would
    // show creases along the cells.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = values_[y0 * px_ + x0], b = values_[y0 * px_ + x1];
    const double c = values_[y1 * px_ + x0], d = values_[y1 * px_ + x1];
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

TileableFbm::TileableFbm(int width, int height, int baseCellsX, int baseCellsY, int octaves, std::uint32_t seed)
    : w_(width), h_(height)
{
    // Each octave doubles the cell counts and takes its own seed, so the layers don't repeat one
    // another. Starting at 3 by 5, six octaves end at 96 by 160 cells.
    int cx = baseCellsX, cy = baseCellsY;
    for (int o = 0; o < octaves; ++o) {
        layers_.append(PeriodicNoise(cx, cy, seed + 977u * static_cast<std::uint32_t>(o)));
        cellsX_.append(cx);
        cellsY_.append(cy);
        cx *= 2;
        cy *= 2;
    }
}

double TileableFbm::at(double x, double y) const
{
    double sum = 0, norm = 0, amp = 1;
    for (int o = 0; o < layers_.size(); ++o) {
        // Scaling by cells over size makes the far edge land exactly on the layer's period: x =
        // width gives u = the cell count, which wraps to 0. That is what makes the tile seamless.
        sum += amp * layers_[o].at(x * cellsX_[o] / w_, y * cellsY_[o] / h_);
        norm += amp;
        amp *= 0.5;
    }
    // Dividing by the summed weights keeps the result in the range of a single layer; three
    // octaves weigh 1 + 0.5 + 0.25 = 1.75.
    return sum / norm;
}

QColor mixColor(const QColor& a, const QColor& b, double t)
{
    // A t outside 0 to 1 gives the nearer end colour, which keeps the channels in range for
    // fromRgbF().
    t = clamp01(t);
    return QColor::fromRgbF(static_cast<float>(mix(a.redF(), b.redF(), t)),
                            static_cast<float>(mix(a.greenF(), b.greenF(), t)),
                            static_cast<float>(mix(a.blueF(), b.blueF(), t)));
}

QImage blankImage(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

Sprite spriteFromCanvas(const QImage& canvasIn)
{
    // The fixed 32-bit format lets the rows below be read as QRgb, whatever format the canvas came
    // in.
    const QImage canvas = canvasIn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Sprite s{QImage(canvas.size(), QImage::Format_RGB32), QImage(canvas.size(), QImage::Format_RGB32)};
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        QRgb* img = reinterpret_cast<QRgb*>(s.image.scanLine(y));
        QRgb* msk = reinterpret_cast<QRgb*>(s.mask.scanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // Coverage becomes all or nothing here: alpha 128 is inside, 127 outside. Inside, the
            // mask is black; outside, the mask is white and the image black, so the two halves
            // always agree.
            if (qAlpha(src[x]) >= 128) {
                // Premultiplied colour is the colour laid over black: the
                // antialiased inner edges stay, the outer edge is cut by the mask.
                img[x] = qRgb(qRed(src[x]), qGreen(src[x]), qBlue(src[x]));
                msk[x] = qRgb(0, 0, 0);
            } else {
                img[x] = qRgb(0, 0, 0);
                msk[x] = qRgb(255, 255, 255);
            }
        }
    }
    return s;
}

// Falls back when the file can't be loaded or holds no family, so a missing font changes the look
// but doesn't stop the run.
static QString loadFamily(const QString& file, const QString& fallback)
{
    const int id = QFontDatabase::addApplicationFont(file);
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    return fallback;
}

const Fonts& fonts()
{
    // Built on the first call and kept for the rest of the run. That call must come after the
    // application object exists, since the font database needs it.
    static const Fonts f = [] {
        const QString dir = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
        Fonts r;
        r.sansBold = loadFamily(dir + "DejaVuSans-Bold.ttf", "Sans Serif");
        r.sansCondensedBold = loadFamily(dir + "DejaVuSansCondensed-Bold.ttf", r.sansBold);
        r.serifBold = loadFamily(dir + "DejaVuSerif-Bold.ttf", "Serif");
        return r;
    }();
    return f;
}

// Outlines fill a unit square with y pointing down, so callers translate to the top-left corner
// and scale to the size they want. Numbers other than 1 to 3 give the trèfle.
QPainterPath suitPath(int suit)
{
    QPainterPath p;
    switch (suit) {
    case 1: // coeur
        p.moveTo(0.5, 1.0);
        p.cubicTo(0.22, 0.76, 0.0, 0.56, 0.0, 0.3);
        p.cubicTo(0.0, 0.1, 0.14, 0.0, 0.27, 0.0);
        p.cubicTo(0.39, 0.0, 0.47, 0.07, 0.5, 0.19);
        p.cubicTo(0.53, 0.07, 0.61, 0.0, 0.73, 0.0);
        p.cubicTo(0.86, 0.0, 1.0, 0.1, 1.0, 0.3);
        p.cubicTo(1.0, 0.56, 0.78, 0.76, 0.5, 1.0);
        p.closeSubpath();
        return p;
    case 2: // carreau
        p.moveTo(0.5, 0.0);
        p.quadTo(0.7, 0.3, 1.0, 0.5);
        p.quadTo(0.7, 0.7, 0.5, 1.0);
        p.quadTo(0.3, 0.7, 0.0, 0.5);
        p.quadTo(0.3, 0.3, 0.5, 0.0);
        p.closeSubpath();
        return p;
    case 3: { // pique
        QPainterPath leaf;
        leaf.moveTo(0.5, 0.0);
        leaf.cubicTo(0.36, 0.2, 0.0, 0.36, 0.0, 0.6);
        leaf.cubicTo(0.0, 0.76, 0.12, 0.84, 0.25, 0.84);
        leaf.cubicTo(0.36, 0.84, 0.44, 0.79, 0.5, 0.7);
        leaf.cubicTo(0.56, 0.79, 0.64, 0.84, 0.75, 0.84);
        leaf.cubicTo(0.88, 0.84, 1.0, 0.76, 1.0, 0.6);
        leaf.cubicTo(1.0, 0.36, 0.64, 0.2, 0.5, 0.0);
        leaf.closeSubpath();
        QPainterPath stem;
        stem.moveTo(0.47, 0.66);
        stem.quadTo(0.45, 0.9, 0.3, 1.0);
        stem.lineTo(0.7, 1.0);
        stem.quadTo(0.55, 0.9, 0.53, 0.66);
        stem.closeSubpath();
        // United rather than added: under the default odd-even fill, the overlap of leaf and stem
        // would otherwise come out as a hole.
        return leaf.united(stem);
    }
    default: { // trèfle
        QPainterPath leaves;
        leaves.addEllipse(QPointF(0.5, 0.235), 0.225, 0.225);
        QPainterPath l2, l3, mid, stem;
        l2.addEllipse(QPointF(0.235, 0.58), 0.225, 0.225);
        l3.addEllipse(QPointF(0.765, 0.58), 0.225, 0.225);
        mid.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
        stem.moveTo(0.46, 0.6);
        stem.quadTo(0.44, 0.9, 0.28, 1.0);
        stem.lineTo(0.72, 1.0);
        stem.quadTo(0.56, 0.9, 0.54, 0.6);
        stem.closeSubpath();
        return leaves.united(l2).united(l3).united(mid).united(stem);
    }
    }
}

QColor suitColor(int suit) { return (suit == 1 || suit == 2) ? QColor(212, 18, 30) : QColor(22, 22, 26); }

// Returns the outlines centred on the origin, not on a baseline, ready to be moved into place.
QPainterPath lettering(const QString& text, const QString& family, double pixelSize, double tiltDegrees, double wave,
                       double spacing)
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(pixelSize));
    font.setBold(true);
    const QFontMetricsF fm(font);
    QPainterPath all;
    double x = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QString ch = text.mid(i, 1);
        QPainterPath glyph;
        glyph.addText(0, 0, font, ch);
        const double advance = fm.horizontalAdvance(ch);
        // Tilt each letter about its own centre; alternate the direction for life.
        const double sign = (i % 2 == 0) ? -1.0 : 1.0;
        const double y = wave * std::sin(i * 1.3);
        QTransform t;
        // The glyph sits on a baseline at y = 0 with its capitals above, so its centre is half the
        // advance across and half the capital height up. The transforms apply to points in reverse
        // order: centre the glyph, rotate it, then move it to its place.
        t.translate(x + advance / 2, y - fm.capHeight() / 2);
        t.rotate(sign * tiltDegrees);
        t.translate(-advance / 2, fm.capHeight() / 2);
        all.addPath(t.map(glyph));
        x += advance + spacing;
    }
    // Winding fill keeps neighbouring letters solid where they overlap, as tilt or tight spacing
    // can make them do.
    all.setFillRule(Qt::WindingFill);
    const QRectF b = all.boundingRect();
    return QTransform::fromTranslate(-b.center().x(), -b.center().y()).map(all);
}

QPainterPath fitPath(const QPainterPath& path, const QRectF& box)
{
    const QRectF b = path.boundingRect();
    // An empty path, such as that of a lone space, has no size to divide by and is returned as it
    // is.
    if (b.isEmpty())
        return path;
    // The smaller ratio keeps the proportions: a 400 by 100 path in a 580 by 118 box scales by
    // 1.18 to 472 by 118, centred.
    const double s = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

// Takes cards 1 to 32: card 29 is column 7, row 0, cut from x = 742.
QImage cardFace(const QImage& sheet, int card)
{
    const int col = (card - 1) / 4, row = (card - 1) % 4;
    return sheet.copy(col * 106, row * 166, 106, 166);
}

void drawCard(QPainter& p, const QImage& face, QPointF centre, double angle, double scale)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(centre);
    p.rotate(angle);
    p.scale(scale, scale);
    // The card is centred on the origin, so it turns and scales about its own middle.
    const QRectF r(-53, -83, 106, 166);
    // Soft shadow: a few widening rounded rectangles, faint each.
    p.setPen(Qt::NoPen);
    // The layers pile up: the area inside the smallest gets all six, the outermost band just one,
    // so the shadow fades outward.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(r.translated(3, 4).adjusted(-i, -i, i, i), 6 + i, 6 + i);
    }
    // The face's white corners are cut by a rounded clip, as a real card.
    QPainterPath clip;
    clip.addRoundedRect(r.adjusted(1, 1, -1, -1), 6, 6);
    p.setClipPath(clip);
    p.drawImage(r, face);
    p.restore();
}

void drawTitle(QPainter& p, const QString& text, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The size 200 only sets the ratio of letters to spacing; fitPath() decides the final size.
    const QPainterPath path = fitPath(lettering(text, fonts().serifBold, 200, 0, 0, 6), box);
    const QRectF b = path.boundingRect();
    // Shadow, dark outline, gold body, then a light along the top.
    p.setPen(Qt::NoPen);
    for (int i = 5; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawPath(QTransform::fromTranslate(i * 0.9, i * 1.3).map(path));
    }
    // The stroke straddles the letter edge and the gold fill then hides its inner half: letters
    // 100 pixels high get a 7 pixel pen, of which 3.5 show.
    QPen outline(QColor(60, 26, 6), std::max(2.0, b.height() * 0.07), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(path, outline);
    QLinearGradient gold(b.topLeft(), b.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 246, 190));
    gold.setColorAt(0.35, QColor(246, 200, 70));
    gold.setColorAt(0.55, QColor(196, 132, 24));
    gold.setColorAt(0.8, QColor(240, 188, 64));
    gold.setColorAt(1.0, QColor(150, 92, 16));
    p.fillPath(path, gold);
    // Clipping to the letters keeps the shifted highlight from spilling over the dark outline.
    p.setClipPath(path);
    p.strokePath(QTransform::fromTranslate(0, b.height() * 0.03).map(path),
                 QPen(QColor(255, 255, 230, 90), std::max(1.0, b.height() * 0.025)));
    p.restore();
}

} // namespace korvane
