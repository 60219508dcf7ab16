#include "controls/fonts.h"

#include <algorithm>
#include <cstdlib>

namespace korvane {

namespace {

struct Substitute {
    const char* face;
    const char* family;
    QFont::StyleHint hint;
    bool forceBold;
    // Pixel size of the substitute for each design pixel, as num / den:
    // where no face with the design face's widths is at hand, a measured
    // size gives the captions the width the windows were laid out for.
    int num;
    int den;
};

// "MS Sans Serif" is a narrow, tall-x-height UI face: DejaVu Sans Condensed
// at 10/11 of the size has its cap and x heights and its widths ("Nouvelle
// Partie" 68 pixels at 11, where Liberation Sans takes 74 and overflows the
// 76-pixel button). "Arial Black" is heavy and wide: DejaVu Sans Bold at
// 17/18 matches its cap height and widths. The others have metric-compatible
// faces (Liberation) or close cousins (DejaVu for Verdana and Georgia).
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans Condensed", QFont::SansSerif, false, 10, 11},
    {"Arial", "Liberation Sans", QFont::SansSerif, false, 1, 1},
    {"Arial Black", "DejaVu Sans", QFont::SansSerif, true, 17, 18},
    {"Courier New", "Liberation Mono", QFont::TypeWriter, false, 1, 1},
    {"Courier", "Liberation Mono", QFont::TypeWriter, false, 1, 1},
    {"Times New Roman", "Liberation Serif", QFont::Serif, false, 1, 1},
    {"Georgia", "DejaVu Serif", QFont::Serif, false, 1, 1},
    {"Verdana", "DejaVu Sans", QFont::SansSerif, false, 1, 1},
};

constexpr Substitute kOtherFaces = {"", "Liberation Sans", QFont::SansSerif, false, 1, 1};

// Rounded to the nearest pixel, never below 1.
int substitutePixels(const Substitute& s, int px) { return std::max(1, (px * s.num + s.den / 2) / s.den); }

const Substitute& substituteFor(const QString& face)
{
    for (const Substitute& s : kSubstitutes) {
        if (face.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return s;
    }
    return kOtherFaces;
}

} // namespace

int substitutePixels(const QString& face, int designPixels)
{
    return substitutePixels(substituteFor(face), std::abs(designPixels));
}

QString installedFamily(const QString& face) { return QString::fromLatin1(substituteFor(face).family); }

bool faceForcesBold(const QString& face) { return substituteFor(face).forceBold; }

QFont faceFont(const QString& face, int pixelHeight, bool bold, bool underline)
{
    const Substitute& s = substituteFor(face);
    QFont f(QString::fromLatin1(s.family));
    f.setStyleHint(s.hint);
    int px = std::abs(pixelHeight);
    if (px == 0)
        px = 11;
    f.setPixelSize(substitutePixels(s, px));
    f.setBold(bold || s.forceBold);
    f.setUnderline(underline);
    return f;
}

QFont faceFontPoints(const QString& face, int points, bool bold, bool underline)
{
    // points * 96 / 72, rounded half away from zero.
    const int px = (std::abs(points) * 96 + 36) / 72;
    return faceFont(face, px, bold, underline);
}

} // namespace korvane
