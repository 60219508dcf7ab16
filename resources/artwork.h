#pragma once
// The game's pictures, drawn at build time and linked into the program.
//
// Names, as the windows know them:
//   CAR8B (848 x 664, the 32 card faces), Tableres (1380 x 688), fond (1380 x 854),
//   ImageCiel (441 x 451), the sprites with their masks
//   ImageResPasse / ImagePasseMask, ImageResPrends / ImageprendsMask,
//   ImageResBelote / ImageBeloteMask, ImageresRebelote / ImageReBeloteMask,
//   FlecheBas / FlechebasMask, FlecheDroite / FlecheDroiteMask,
//   flecheHaut / FlecheHautMask, Flechegauche / flecheGaucheMask,
//   the suit icons coeur, carreau, pique, trefle, Image_Logo_Internet (30 x 30),
//   KorvaneIcon (32 x 32) and Logo (the about window's JPEG, 200 x 53).
// Beside the program (copied into the program's folder by the build):
//   "Carte.wav", "intro.gif", "splash.jpg".
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace korvane {

// The picture as Format_RGB32, or a null image when there is no such name.
// All but Logo are made over the program's own stored bytes, without a copy:
// the image is read-only, and painting into it first copies it (QImage does
// so by itself on any write).
QImage korvaneArt(const QString& name);

// The stored bytes, or an empty array: JPEG for Logo, the rows of the picture
// behind a small header (picture_format.h) for the others, stored
// uncompressed, so the start decodes nothing.
QByteArray korvaneArtData(const QString& name);

// Every stored name, sorted.
QStringList korvaneArtNames();

// Decodes a JPEG into Format_RGB32 with the about window's decoder
// (platform/jpeg.h): a null image for data that does not decode cleanly,
// a truncated picture included; never aborts the program.
QImage korvaneDecodeJpeg(const QByteArray& data);

} // namespace korvane
