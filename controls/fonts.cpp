#include "controls/fonts.h"

#include <cstdlib>

namespace {

struct Substitute
{
    const char* face;
    const char* family;
    QFont::StyleHint hint;
    bool forceBold;
};

constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans", QFont::SansSerif, false},
    {"Arial", "Liberation Sans", QFont::SansSerif, false},
    {"Arial Black", "DejaVu Sans", QFont::SansSerif, true},
    {"Courier New", "Liberation Mono", QFont::TypeWriter, false},
    {"Courier", "Liberation Mono", QFont::TypeWriter, false},
    {"Times New Roman", "Liberation Serif", QFont::Serif, false},
    {"Georgia", "DejaVu Serif", QFont::Serif, false},
    {"Verdana", "DejaVu Sans", QFont::SansSerif, false},
};

const Substitute& substituteFor(const QString& face)
{
    for (const Substitute& s : kSubstitutes) {
        if (face.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return s;
    }
    return kSubstitutes[0];
}

} // namespace

QString installedFamily(const QString& face)
{
    return QString::fromLatin1(substituteFor(face).family);
}

bool faceForcesBold(const QString& face)
{
    return substituteFor(face).forceBold;
}

QFont partFont(const QString& face, int pixelHeight, bool bold, bool underline)
{
    const Substitute& s = substituteFor(face);
    QFont f(QString::fromLatin1(s.family));
    f.setStyleHint(s.hint);
    int px = std::abs(pixelHeight);
    f.setPixelSize(px > 0 ? px : 11);
    f.setBold(bold || s.forceBold);
    f.setUnderline(underline);
    return f;
}

QFont partFontPoints(const QString& face, int points, bool bold, bool underline)
{
    // MulDiv(points, 96, 72), rounded half away from zero.
    const int px = (std::abs(points) * 96 + 36) / 72;
    return partFont(face, px, bold, underline);
}
