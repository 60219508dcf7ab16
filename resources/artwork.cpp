#include "resources/artwork.h"

#include "resources/picture_format.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <cstdio>

#include <jpeglib.h>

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

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void jpegQuiet(j_common_ptr) {}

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

QImage korvaneDecodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    // Only plain C data lives across the jump; the image is made after it.
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegFail;
    err.mgr.output_message = jpegQuiet;
    QImage* volatile result = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        delete result;
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // A picture of absurd size is refused rather than allocated.
    if (cinfo.output_width == 0 || cinfo.output_height == 0 || cinfo.output_width > 16384 ||
        cinfo.output_height > 16384 || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    result = new QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                        QImage::Format_RGB888);
    if (result->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        delete result;
        return {};
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = result->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    const QImage out = result->convertToFormat(QImage::Format_RGB32);
    delete result;
    return out;
}

} // namespace korvane
