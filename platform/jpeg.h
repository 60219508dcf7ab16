#pragma once
// Decoding of a JPEG picture held in memory (the about window's picture).

#include <QByteArray>
#include <QImage>

namespace korvane {

// The longest side of a picture the decoder takes. The program's largest
// picture is the 1380 x 854 backdrop; its JPEG ones are far smaller (the about
// logo 200 x 53, the help page's 600 x 300): 2048 leaves a margin, and holds
// a picture to 16 MiB.
inline constexpr int kMaxJpegSide = 2048;

// Returns the picture in Format_RGB32, or a null image when the data is not
// a JPEG picture that decodes cleanly (corrupt, truncated, unsupported, or
// wider or taller than kMaxJpegSide, refused from its header before anything
// is allocated for it). Never crashes, never prints.
QImage decodeJpeg(const QByteArray& data);

} // namespace korvane
