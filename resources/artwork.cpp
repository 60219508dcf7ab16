#include "resources/artwork.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QtGlobal>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// Outside any namespace: the macro declares the resource's init function.
static void initArtResource()
{
    // The resource lives in a static library; registering it here keeps the
    // linker from dropping it and does nothing when it is already registered.
    static const bool done = [] {
        Q_INIT_RESOURCE(korvane_art);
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
    for (const char* ext : {".ppm", ".png", ".jpg"}) {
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

// Our own binary PPM files: "P6\n<w> <h>\n255\n" then the pixels. Read
// straight from the resource's memory, without a decoder.
QImage readPixmap(const uchar* data, qint64 size)
{
    int w = 0, h = 0, maxval = 0, consumed = 0;
    const QByteArray head(reinterpret_cast<const char*>(data), static_cast<int>(std::min<qint64>(size, 32)));
    if (std::sscanf(head.constData(), "P6 %d %d %d%n", &w, &h, &maxval, &consumed) != 3)
        return {};
    ++consumed; // the single white space after the maximum value
    if (w <= 0 || h <= 0 || maxval != 255 || size - consumed < qint64(w) * h * 3)
        return {};
    const QImage wrapped(data + consumed, w, h, w * 3, QImage::Format_RGB888);
    return wrapped.convertToFormat(QImage::Format_RGB32);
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
    if (path.endsWith(QLatin1String(".ppm"))) {
        const QResource res(path);
        if (res.compressionAlgorithm() == QResource::NoCompression)
            return readPixmap(res.data(), res.size());
        const QByteArray bytes = res.uncompressedData();
        return readPixmap(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    }
    QImage img(path);
    if (img.isNull())
        return {};
    return img.convertToFormat(QImage::Format_RGB32);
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
