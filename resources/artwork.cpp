#include "resources/artwork.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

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
    for (const char* ext : {".png", ".jpg"}) {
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
