#pragma once
// Decoding of a JPEG picture held in memory (the about window's picture).

#include <QByteArray>
#include <QImage>

// Returns the picture in Format_RGB32, or a null image when the data is not
// a JPEG picture that decodes cleanly (corrupt, truncated, unsupported or
// absurdly large). Never crashes, never prints.
QImage decodeJpeg(const QByteArray& data);
