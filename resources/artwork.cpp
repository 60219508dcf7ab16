#include "resources/artwork.h"

#include "platform/jpeg.h"
#include "resources/picture_format.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QtGlobal>

#include <cstdint>
#include <cstring>

// Outside any namespace: the macro declares the resource's init function.
static void initArtResource()
{
    // The resources live in a static library; registering them here keeps the
    // linker from dropping them and does nothing when already registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(korvane_art);
        Q_INIT_RESOURCE(korvane_logo);
        return true;
    }();
    (void)done;
}

namespace korvane {

namespace {

QString storedPath(const QString& name)
{
    initArtResource();
    if (name.isEmpty() || name.contains('/'))
        return {};
    for (const char* ext : {picture::kSuffix, ".jpg"}) {
        const QString path = QStringLiteral(":/art/") + name + QLatin1String(ext);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

// Our own stored pictures (picture_format.h): the image is made over the
// stored bytes themselves, read-only; whoever paints into it gets a copy.
QImage wrapPicture(const uchar* data, qint64 size)
{
    if (size < qint64(picture::kHeaderSize) || std::memcmp(data, picture::kMagic, sizeof picture::kMagic) != 0)
        return {};
    const std::uint32_t w = picture::readLe32(data + 8), h = picture::readLe32(data + 12);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || size - qint64(picture::kHeaderSize) < qint64(w) * h * 4)
        return {};
    const uchar* rows = data + picture::kHeaderSize;
    if (reinterpret_cast<quintptr>(rows) % alignof(quint32) == 0)
        return QImage(rows, int(w), int(h), qsizetype(w) * 4, QImage::Format_RGB32);
    // Rows that do not start on a 32-bit boundary cannot be wrapped.
    QImage copy(int(w), int(h), QImage::Format_RGB32);
    if (copy.isNull())
        return {};
    for (int y = 0; y < int(h); ++y)
        std::memcpy(copy.scanLine(y), rows + qsizetype(y) * w * 4, std::size_t(w) * 4);
    return copy;
}

} // namespace

QByteArray korvaneArtData(const QString& name)
{
    const QString path = storedPath(name);
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage korvaneArt(const QString& name)
{
    const QString path = storedPath(name);
    if (path.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".jpg")))
        return korvaneDecodeJpeg(korvaneArtData(name));
    const QResource res(path);
    if (res.compressionAlgorithm() == QResource::NoCompression)
        return wrapPicture(res.data(), res.size());
    // A compressed resource has no lasting bytes to wrap: the image keeps its own copy.
    const QByteArray bytes = res.uncompressedData();
    return wrapPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()).copy();
}

QStringList korvaneArtNames()
{
    initArtResource();
    QStringList names;
    const QStringList files = QDir(QStringLiteral(":/art")).entryList(QDir::Files, QDir::Name);
    for (const QString& f : files)
        names << f.left(f.lastIndexOf('.'));
    names.sort();
    return names;
}

QImage korvaneDecodeJpeg(const QByteArray& data) { return decodeJpeg(data); }

} // namespace korvane
