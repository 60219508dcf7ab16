#include "platform/jpeg.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace korvane;

namespace {

// Four flat quadrants: red, green, blue, white.
QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return img;
}

QByteArray encode(const QImage& img, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter writer(&buf, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(img)) << writer.errorString().toStdString();
    return bytes;
}

// A flat picture of w x h pixels of that stored colour, written with libjpeg
// itself.
QByteArray encodeFlat(int w, int h, J_COLOR_SPACE space, const std::vector<unsigned char>& stored,
                      bool progressive = false)
{
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &mem, &size);
    const int components = static_cast<int>(stored.size());
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(w * components);
    for (int x = 0; x < w; ++x)
        for (int k = 0; k < components; ++k)
            row[x * components + k] = stored[k];
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    QByteArray out(reinterpret_cast<const char*>(mem), static_cast<int>(size));
    jpeg_destroy_compress(&c);
    std::free(mem);
    return out;
}

// Adobe-style CMYK (stored inverted).
QByteArray encodeCmyk(int w, int h, const unsigned char stored[4])
{
    return encodeFlat(w, h, JCS_CMYK, {stored[0], stored[1], stored[2], stored[3]});
}

void expectNear(QRgb got, QColor want, const char* what)
{
    EXPECT_NEAR(qRed(got), want.red(), 10) << what;
    EXPECT_NEAR(qGreen(got), want.green(), 10) << what;
    EXPECT_NEAR(qBlue(got), want.blue(), 10) << what;
}

TEST(DecodeJpeg, ColourPicturesBaselineAndProgressive)
{
    for (bool progressive : {false, true}) {
        const QImage decoded = decodeJpeg(encode(quadrants(90, 60), progressive));
        ASSERT_FALSE(decoded.isNull()) << progressive;
        EXPECT_EQ(decoded.size(), QSize(90, 60));
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        expectNear(decoded.pixel(10, 10), Qt::red, "red");
        expectNear(decoded.pixel(80, 10), Qt::green, "green");
        expectNear(decoded.pixel(10, 50), Qt::blue, "blue");
        expectNear(decoded.pixel(80, 50), Qt::white, "white");
        EXPECT_EQ(qAlpha(decoded.pixel(80, 50)), 255);
    }
}

TEST(DecodeJpeg, GreyAndCmykPictures)
{
    QImage grey(16, 8, QImage::Format_Grayscale8);
    grey.fill(QColor(100, 100, 100));
    const QImage g = decodeJpeg(encode(grey));
    ASSERT_FALSE(g.isNull());
    expectNear(g.pixel(3, 3), QColor(100, 100, 100), "grey");

    const unsigned char green[4] = {0, 255, 0, 255}; // inks C and Y, no black
    const QImage c = decodeJpeg(encodeCmyk(16, 16, green));
    ASSERT_FALSE(c.isNull());
    expectNear(c.pixel(8, 8), QColor(0, 255, 0), "cmyk green");
}

TEST(DecodeJpeg, BadDataGivesANullImage)
{
    const QByteArray good = encode(quadrants(64, 64));
    QByteArray garbage;
    for (int i = 0; i < 2000; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) & 0xFF));
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        quadrants(8, 8).save(&b, "PNG");
    }
    QByteArray badMarker = good;
    badMarker[3] = static_cast<char>(0x01); // first marker after SOI no longer valid

    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"start marker only", QByteArray("\xFF\xD8", 2)},
        {"garbage", garbage},
        {"png", png},
        {"header cut", good.left(120)},
        {"body cut", good.left(good.size() * 6 / 10)},
        {"end marker missing", good.left(good.size() - 2)},
        {"bad marker", badMarker},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(decodeJpeg(c.data).isNull()) << c.what;
}

// Cut anywhere, the data never crashes the decoder: it gives either nothing or
// the whole picture.
TEST(DecodeJpeg, EveryTruncationIsSafe)
{
    const QByteArray good = encode(quadrants(40, 24), true);
    for (int n = 0; n <= good.size(); ++n) {
        const QImage img = decodeJpeg(good.left(n));
        if (!img.isNull()) {
            EXPECT_EQ(img.size(), QSize(40, 24)) << n;
        }
    }
    EXPECT_FALSE(decodeJpeg(good).isNull());
}

// The picture's size as its header gives it, read with libjpeg; an empty
// size when the header does not read.
QSize headerSize(const QByteArray& data)
{
    struct Err {
        jpeg_error_mgr pub;
        std::jmp_buf jump;
    } err;
    jpeg_decompress_struct d;
    d.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Err*>(c->err)->jump, 1); };
    jpeg_create_decompress(&d);
    QSize size;
    if (!setjmp(err.jump)) {
        jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        if (jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK)
            size = QSize(static_cast<int>(d.image_width), static_cast<int>(d.image_height));
    }
    jpeg_destroy_decompress(&d);
    return size;
}

// The same file with its frame header (FF C0 baseline, FF C2 progressive:
// length, precision, height, width) claiming another size.
QByteArray claimingSize(QByteArray jpeg, int w, int h)
{
    for (int i = 2; i + 9 <= jpeg.size();) {
        const auto byte = [&](int k) { return static_cast<unsigned char>(jpeg[k]); };
        if (byte(i) != 0xFF)
            break;
        if (byte(i + 1) == 0xC0 || byte(i + 1) == 0xC2) {
            jpeg[i + 5] = static_cast<char>(h >> 8);
            jpeg[i + 6] = static_cast<char>(h & 0xFF);
            jpeg[i + 7] = static_cast<char>(w >> 8);
            jpeg[i + 8] = static_cast<char>(w & 0xFF);
            return jpeg;
        }
        i += 2 + (byte(i + 2) << 8 | byte(i + 3));
    }
    ADD_FAILURE() << "no frame header";
    return {};
}

struct PeakDecode {
    bool ran = false;
    bool decoded = false;        // a picture came out
    long long peakGrowthKb = -1; // how much the address space grew at most
};

// Decodes in a fresh process (tests/platform/jpeg_peak_main.cpp), whose peak
// address space says what decoding allocated at most: large blocks are
// mappings of their own there, with the system's allocator and the memory
// checker's alike.
PeakDecode decodeInFreshProcess(const QByteArray& data)
{
    QTemporaryFile file;
    if (!file.open() || file.write(data) != data.size() || !file.flush())
        return {};
    QProcess child;
    child.start(QStringLiteral(KORVANE_JPEG_PEAK), {file.fileName()});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    return {true, fields[0] == "1", fields[1].toLongLong()};
}

// The program's largest picture is 1380 x 854: up to 2048 on each side a
// picture decodes, beyond that it is refused.
TEST(DecodeJpeg, TakesPicturesOfAtMost2048PixelsOnEachSide)
{
    const std::vector<unsigned char> teal = {0, 128, 128};
    const struct {
        int w, h;
        bool decodes;
    } cases[] = {
        {1380, 854, true}, {2048, 2048, true}, {2048, 8, true},  {8, 2048, true},
        {2049, 8, false},  {8, 2049, false},   {4000, 8, false}, {2049, 2049, false},
    };
    for (const auto& c : cases) {
        for (const bool progressive : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (progressive ? " progressive" : " baseline"));
            const QImage img = decodeJpeg(encodeFlat(c.w, c.h, JCS_RGB, teal, progressive));
            EXPECT_EQ(img.isNull(), !c.decodes);
            if (c.decodes) {
                EXPECT_EQ(img.size(), QSize(c.w, c.h));
                expectNear(img.pixel(c.w - 1, c.h - 1), QColor(0, 128, 128), "teal");
            }
        }
    }
}

// A few hundred bytes whose header claims a huge picture: refused from the
// header, before the picture's rows (or a progressive picture's coefficients)
// are allocated. Taken whole, 8192 x 8192 would be 256 MiB of rows alone.
TEST(DecodeJpeg, AHeaderClaimingAHugePictureIsRefusedBeforeAnyAllocation)
{
    const std::vector<unsigned char> grey = {90, 90, 90};
    // The measure sees a picture's memory: 2048 x 2048 rows are 16 MiB.
    const PeakDecode whole = decodeInFreshProcess(encodeFlat(2048, 2048, JCS_RGB, grey));
    ASSERT_TRUE(whole.ran);
    EXPECT_TRUE(whole.decoded);
    EXPECT_GE(whole.peakGrowthKb, 16 * 1024);

    const QSize claims[] = {{8192, 8192}, {65500, 65500}, {2049, 2049}, {65500, 16}, {16, 65500}, {2049, 1}};
    for (const bool progressive : {false, true}) {
        const QByteArray small = encodeFlat(16, 16, JCS_RGB, grey, progressive);
        ASSERT_LT(small.size(), 1024);
        ASSERT_FALSE(decodeJpeg(small).isNull());
        for (const QSize& claim : claims) {
            SCOPED_TRACE(testing::Message()
                         << claim.width() << " x " << claim.height() << (progressive ? " progressive" : " baseline"));
            const QByteArray data = claimingSize(small, claim.width(), claim.height());
            ASSERT_EQ(headerSize(data), claim);
            const PeakDecode d = decodeInFreshProcess(data);
            ASSERT_TRUE(d.ran);
            EXPECT_FALSE(d.decoded);
            // The decoder's own tables only.
            EXPECT_LT(d.peakGrowthKb, 1024);
        }
    }
}

} // namespace
