#pragma once
// Shared pieces of the artwork generator: a seeded random source, noise,
// masked sprites, and the drawings that several pictures reuse.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>

namespace korvane {

// Fixed-seed generator: the pictures must come out identical on every build.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    std::uint32_t next()
    {
        // xorshift32
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); } // [0, 1)
    double signedUnit() { return uniform() * 2.0 - 1.0; }           // [-1, 1)

private:
    std::uint32_t state_;
};

// Value noise on a lattice that wraps after periodX x periodY cells, so a
// picture built from it tiles without seams.
class PeriodicNoise {
public:
    PeriodicNoise(int periodX, int periodY, std::uint32_t seed);
    // u, v in lattice units; result in [0, 1].
    double at(double u, double v) const;

private:
    int px_, py_;
    QVector<double> values_;
};

// Sum of octaves of periodic noise over a w x h picture, in [0, 1].
class TileableFbm {
public:
    TileableFbm(int width, int height, int baseCellsX, int baseCellsY, int octaves, std::uint32_t seed);
    double at(double x, double y) const;

private:
    int w_, h_;
    QVector<PeriodicNoise> layers_;
    QVector<int> cellsX_, cellsY_;
};

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smoothstep(double e0, double e1, double x)
{
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
QColor mixColor(const QColor& a, const QColor& b, double t);

QImage blankImage(int width, int height, const QColor& fill); // Format_RGB32

// A masked sprite: the image is black wherever the mask is white, the mask is
// pure black over the shape and pure white elsewhere.
struct Sprite {
    QImage image;
    QImage mask;
};

// Builds a sprite from a drawing on a transparent ARGB32_Premultiplied
// canvas: coverage of at least one half belongs to the shape.
Sprite spriteFromCanvas(const QImage& canvas);

// Fonts of the build machine's DejaVu package, loaded from their files so that
// the lettering does not depend on the font configuration.
struct Fonts {
    QString sansBold;
    QString sansCondensedBold;
    QString serifBold;
};
const Fonts& fonts();

// Suit shapes in a unit box (0..1 both ways); suit 1 coeur, 2 carreau,
// 3 pique, 4 trèfle.
QPainterPath suitPath(int suit);
QColor suitColor(int suit);

// Text as an outline, centred on (0, 0), letter by letter with optional
// per-letter tilt and baseline wave.
QPainterPath lettering(const QString& text, const QString& family, double pixelSize, double tiltDegrees, double wave,
                       double spacing);
// Scales and moves a path so that it fills box (keeping its aspect ratio).
QPainterPath fitPath(const QPainterPath& path, const QRectF& box);

// One card face cut from the card sheet (1..32).
QImage cardFace(const QImage& sheet, int card);
// Draws a card face with a soft shadow, centred at `centre`, turned by `angle` degrees.
void drawCard(QPainter& p, const QImage& face, QPointF centre, double angle, double scale);
// Large gold title lettering with a dark outline and a bevel light.
void drawTitle(QPainter& p, const QString& text, const QRectF& box);

// The pictures.
QImage renderCardSheet(const QString& svgPath, QString* error);
QImage makeTable();
QImage makeBackdrop(const QImage& sheet);
QImage makeSky();
Sprite makeBubble(const QString& text, int width, int height, const QColor& fill, const QColor& fillLow);
Sprite makeLabel(const QString& text, int width, int height, const QColor& top, const QColor& bottom);
// direction: 0 down, 1 right, 2 up, 3 left.
Sprite makeArrow(int direction, int width, int height);
QImage makeSuitIcon(int suit, int width, int height);
QImage makeConnectionIcon();
QImage makeWindowIcon();
QImage makeLogo();
QImage makeIntro(const QImage& sheet);
QImage makeSplash(const QImage& sheet, const QImage& table);

// Writers: false on any failure, with a message.
// The program's own stored form (resources/picture_format.h), 24-bit colour.
bool writePicture(const QImage& image, const QString& path, QString* error);
bool writeJpeg(const QImage& image, const QString& path, int quality, QString* error);
bool writeGif(const QImage& image, const QString& path, QString* error);
bool writeCardSound(const QString& path, QString* error);

} // namespace korvane
