/*
 * Feeds decodeJpeg pictures built in memory and compares what comes back. Qt's image writer
 * supplies the RGB, grey and progressive data, while libjpeg itself writes the CMYK sample.
 * Colours are compared at single points with a tolerance, because JPEG is lossy. The damage tests
 * start from a good encoding, cut or alter its bytes, and expect a null image, or for arbitrary
 * cuts either that or the full size.
 */
#include "platform/jpeg.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// Four flat quadrants: red, green, blue, white.
QImage quadrants(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, Qt::red);
  // The right and lower parts take w - w / 2 and h - h / 2, so an odd size leaves no unpainted
  // strip in the uninitialised image.
  p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
  p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
  return img;
}

QByteArray encode(const QImage& img, bool progressive = false) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, "jpeg");
  writer.setQuality(95);
  writer.setProgressiveScanWrite(progressive);
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value;
  // after a failed write the bytes are still returned.
  EXPECT_TRUE(writer.write(img)) << writer.errorString().toStdString();
  return bytes;
}

// Adobe-style CMYK (stored inverted), written with libjpeg itself.
QByteArray encodeCmyk(int w, int h, const unsigned char stored[4]) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // Given a null pointer, jpeg_mem_dest allocates the buffer itself; mem and size are final only
  // after jpeg_finish_compress.
  unsigned char* mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 4;
  c.in_color_space = JCS_CMYK;
  // The defaults depend on in_color_space, so that must be set first; for CMYK input they also
  // turn on the Adobe marker.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  // The picture is one flat colour, so a single row serves every scanline.
  std::vector<unsigned char> row(w * 4);
  for (int x = 0; x < w; ++x)
    for (int k = 0; k < 4; ++k)
      row[x * 4 + k] = stored[k];
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  QByteArray out(reinterpret_cast<const char*>(mem), static_cast<int>(size));
  jpeg_destroy_compress(&c);
  // The library leaves this buffer to the caller; out already holds its own copy.
  std::free(mem);
  return out;
}

void expectNear(QRgb got, QColor want, const char* what) {
  EXPECT_NEAR(qRed(got), want.red(), 10) << what;
  EXPECT_NEAR(qGreen(got), want.green(), 10) << what;
  EXPECT_NEAR(qBlue(got), want.blue(), 10) << what;
}

TEST(DecodeJpeg, ColourPicturesBaselineAndProgressive) {
  for (bool progressive : {false, true}) {
    const QImage decoded = decodeJpeg(encode(quadrants(90, 60), progressive));
    ASSERT_FALSE(decoded.isNull()) << progressive;
    EXPECT_EQ(decoded.size(), QSize(90, 60));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // A 90x60 picture splits at x = 45 and y = 30, so these points lie well away from the edges,
    // where compression mixes colours.
    expectNear(decoded.pixel(10, 10), Qt::red, "red");
    expectNear(decoded.pixel(80, 10), Qt::green, "green");
    expectNear(decoded.pixel(10, 50), Qt::blue, "blue");
    expectNear(decoded.pixel(80, 50), Qt::white, "white");
    EXPECT_EQ(qAlpha(decoded.pixel(80, 50)), 255);
  }
}

TEST(DecodeJpeg, GreyAndCmykPictures) {
  QImage grey(16, 8, QImage::Format_Grayscale8);
  grey.fill(QColor(100, 100, 100));
  const QImage g = decodeJpeg(encode(grey));
  ASSERT_FALSE(g.isNull());
  expectNear(g.pixel(3, 3), QColor(100, 100, 100), "grey");

  // Inverted storage means 0 is full ink and 255 is none.
  const unsigned char green[4] = {0, 255, 0, 255};  // inks C and Y, no black
  const QImage c = decodeJpeg(encodeCmyk(16, 16, green));
  ASSERT_FALSE(c.isNull());
  expectNear(c.pixel(8, 8), QColor(0, 255, 0), "cmyk green");
}

TEST(DecodeJpeg, BadDataGivesANullImage) {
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
  // Bytes 0 and 1 are the start marker and byte 2 is the next marker's 0xFF, so byte 3 is its
  // code.
  QByteArray badMarker = good;
  badMarker[3] = static_cast<char>(0x01);  // first marker after SOI no longer valid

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
TEST(DecodeJpeg, EveryTruncationIsSafe) {
  const QByteArray good = encode(quadrants(40, 24), true);
  for (int n = 0; n <= good.size(); ++n) {
    const QImage img = decodeJpeg(good.left(n));
    if (!img.isNull()) {
      EXPECT_EQ(img.size(), QSize(40, 24)) << n;
    }
  }
  // Without this check a decoder that returned null for everything would pass the loop.
  EXPECT_FALSE(decodeJpeg(good).isNull());
}

}  // namespace
