#include "platform/jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace korvane {

namespace {

// Checked on the header, before a byte of the picture is allocated: a few
// hundred bytes of header can claim 65500 x 65500.
constexpr unsigned long kMaxSide = kMaxJpegSide;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Warnings (corrupt data, premature end) are counted by the library; they
// are judged after decoding instead of being printed.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ++cinfo->err->num_warnings;
}

void onOutput(j_common_ptr) {}

// Everything the longjmp crosses must be plain data: no destructors run.
bool decodeInto(const QByteArray& data, QImage* out)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.emit_message = onMessage;
    err.pub.output_message = onOutput;
    jpeg_create_decompress(&cinfo);

    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 || cinfo.image_height == 0
        || cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
#ifdef JCS_EXTENSIONS
    // Decoded straight into the byte order of Format_RGB32 on this machine.
    cinfo.out_color_space = cmyk ? JCS_CMYK : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
#else
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
#endif
    jpeg_calc_output_dimensions(&cinfo);
    const unsigned long w = cinfo.output_width, h = cinfo.output_height;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // The image is made before decoding starts and filled row by row; QImage
    // owns its buffer, so nothing leaks if an error jumps out below.
    *out = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    // Row buffer for the converted spaces, owned by the library's pool.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, w * components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const int y = static_cast<int>(cinfo.output_scanline);
        auto* dest = reinterpret_cast<QRgb*>(out->scanLine(y));
        if (components == 4 && !cmyk) {
            JSAMPROW target = reinterpret_cast<JSAMPROW>(dest);
            jpeg_read_scanlines(&cinfo, &target, 1);
            for (unsigned long x = 0; x < w; ++x)
                dest[x] |= 0xFF000000u;
            continue;
        }
        jpeg_read_scanlines(&cinfo, row, 1);
        const JSAMPLE* s = row[0];
        for (unsigned long x = 0; x < w; ++x, s += components) {
            if (cmyk) {
                // Adobe writes CMYK inverted: the stored values are already 255 - ink.
                const int k = s[3];
                dest[x] = qRgb(s[0] * k / 255, s[1] * k / 255, s[2] * k / 255);
            } else if (components == 3) {
                dest[x] = qRgb(s[0], s[1], s[2]);
            } else {
                dest[x] = qRgb(s[0], s[0], s[0]);
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    const bool clean = err.pub.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return clean;
}

} // namespace

QImage decodeJpeg(const QByteArray& data)
{
    if (data.isEmpty())
        return QImage();
    QImage image;
    if (!decodeInto(data, &image))
        return QImage();
    return image;
}

} // namespace korvane
