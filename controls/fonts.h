// The font faces the windows were designed with, mapped to fonts installed
// here (Liberation, DejaVu). Every window asks for its fonts through these
// helpers so that one table decides the substitutes.
#pragma once

#include <QFont>
#include <QString>

namespace korvane {

// The installed family that stands in for a design face, and its size:
//   "MS Sans Serif"               -> DejaVu Sans Condensed at 10/11 of the size
//   "Arial"                       -> Liberation Sans (Arial metrics)
//   "Arial Black"                 -> DejaVu Sans, always bold, at 17/18
//   "Courier New", "Courier"      -> Liberation Mono
//   "Times New Roman"             -> Liberation Serif
//   "Georgia"                     -> DejaVu Serif
//   "Verdana"                     -> DejaVu Sans
// Faces compare without regard to case; any other face gets Liberation Sans.
// The families come from fonts-liberation2, fonts-dejavu-core and
// fonts-dejavu-extra (the condensed faces).
QString installedFamily(const QString& face);

// The substitute's pixel size for a design face's character height.
int substitutePixels(const QString& face, int designPixels);

// True when the face is drawn heavier than its style says ("Arial Black").
bool faceForcesBold(const QString& face);

// A font for a design face with a character height in pixels (the em size,
// without internal leading), in the substitute's family and size. A window definition's height of -18 is a
// character height of 18 pixels; negative heights are taken by their
// absolute value, so the design value can be passed as it stands. A height
// of 0 gives 11 pixels, the default 8-point font of the windows.
QFont faceFont(const QString& face, int pixelHeight, bool bold = false, bool underline = false);

// The same for a size in points, converted at 96 pixels per inch and rounded
// half up (8 pt -> 11 px, 10 pt -> 13 px).
QFont faceFontPoints(const QString& face, int points, bool bold = false, bool underline = false);

} // namespace korvane
