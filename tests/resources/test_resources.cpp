// The pictures and the sound the build draws: sizes, masks, card faces, the
// files beside the program, and that the generator gives the same bytes twice.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QResource>
#include <QSet>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "resources/artwork.h"
#include "resources/picture_format.h"

using namespace korvane;

namespace picture = korvane::picture;

using korvane::korvaneArt;
using korvane::korvaneArtData;
using korvane::korvaneArtNames;
using korvane::korvaneDecodeJpeg;

namespace {

// Three tests walk this table, one of them to compare it with the full list of stored names, so a
// picture added to or dropped from the resources needs its row changed here too.
struct Expected {
    const char* name;
    int width, height;
};

// The sizes the windows are laid out for.
const Expected kPictures[] = {
    {"CAR8B", 848, 664},
    {"Tableres", 1380, 688},
    {"fond", 1380, 854},
    {"ImageCiel", 441, 451},
    {"ImageResPasse", 120, 50},
    {"ImagePasseMask", 120, 50},
    {"ImageResPrends", 130, 50},
    {"ImageprendsMask", 130, 50},
    {"ImageResBelote", 121, 50},
    {"ImageBeloteMask", 121, 50},
    {"ImageresRebelote", 170, 50},
    {"ImageReBeloteMask", 170, 50},
    {"FlecheBas", 67, 66},
    {"FlechebasMask", 67, 66},
    {"FlecheDroite", 67, 68},
    {"FlecheDroiteMask", 67, 68},
    {"flecheHaut", 67, 65},
    {"FlecheHautMask", 67, 65},
    {"Flechegauche", 67, 69},
    {"flecheGaucheMask", 67, 69},
    {"coeur", 36, 31},
    {"carreau", 36, 35},
    {"pique", 36, 37},
    {"trefle", 35, 39},
    {"Image_Logo_Internet", 30, 30},
    {"KorvaneIcon", 32, 32},
    {"Logo", 200, 53},
};

struct SpritePair {
    const char* image;
    const char* mask;
};
const SpritePair kSprites[] = {
    {"ImageResPasse", "ImagePasseMask"},   {"ImageResPrends", "ImageprendsMask"},
    {"ImageResBelote", "ImageBeloteMask"}, {"ImageresRebelote", "ImageReBeloteMask"},
    {"FlecheBas", "FlechebasMask"},        {"FlecheDroite", "FlecheDroiteMask"},
    {"flecheHaut", "FlecheHautMask"},      {"Flechegauche", "flecheGaucheMask"},
};

// qRgb sets the alpha byte to 0xff, so these equal what QImage::pixel returns for an opaque
// picture; where colour alone counts, the tests mask both sides with 0xffffff.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

QString besideProgram(const char* file) { return QDir(KORVANE_BIN_DIR_PATH).filePath(QString::fromLatin1(file)); }

// A file that cannot be opened gives the same empty array as an empty one, so each caller has to
// check the size or the decoded result.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Cards count from 1 and run down a column of four before the next column starts: card 6 gives
// column 5 / 4 = 1 and row 5 % 4 = 1, so its cell begins at (106, 166). Eight columns and four
// rows fill the 848 by 664 sheet.
QImage cell(const QImage& sheet, int card)
{
    return sheet.copy(106 * ((card - 1) / 4), 166 * ((card - 1) % 4), 106, 166);
}

int countPixels(const QImage& img, bool (*pred)(QRgb))
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += pred(img.pixel(x, y)) ? 1 : 0;
    return n;
}

// One channel below 200 is enough, so pure red (255, 0, 0) is ink, while a pale edge grey such as
// (220, 220, 220) is not.
bool isInk(QRgb c) { return qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200; }
bool isRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }

} // namespace

TEST(Artwork, EveryPictureIsStoredAtItsSizeIn24Bits)
{
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(e.name);
        const QImage img = korvaneArt(QString::fromLatin1(e.name));
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), e.width);
        EXPECT_EQ(img.height(), e.height);
        EXPECT_EQ(img.format(), QImage::Format_RGB32);
        const QByteArray data = korvaneArtData(QString::fromLatin1(e.name));
        // The logo is kept as JPEG data instead of raw rows, so it has no header or pixel rows to
        // compare and only the decoded picture is checked.
        if (QByteArray(e.name) == "Logo") {
            const QImage stored = QImage::fromData(data);
            ASSERT_FALSE(stored.isNull());
            EXPECT_FALSE(stored.hasAlphaChannel());
            EXPECT_EQ(stored.size(), img.size());
            continue;
        }
        // The stored rows are the picture's, every pixel opaque: the stored
        // picture itself carries no alpha channel.
        ASSERT_EQ(data.size(), qsizetype(picture::kHeaderSize) + qsizetype(e.width) * e.height * 4);
        // The header holds eight magic bytes, then the width at offset 8 and the height at 12,
        // both little-endian; the rows start at kHeaderSize. The size assertion has to come first,
        // because the reads below go through a bare pointer.
        EXPECT_EQ(data.left(8), QByteArray(picture::kMagic, 8));
        const auto* head = reinterpret_cast<const unsigned char*>(data.constData());
        EXPECT_EQ(picture::readLe32(head + 8), std::uint32_t(e.width));
        EXPECT_EQ(picture::readLe32(head + 12), std::uint32_t(e.height));
        int translucent = 0, wrong = 0;
        for (int y = 0; y < e.height; ++y)
            for (int x = 0; x < e.width; ++x) {
                // A pixel is four bytes read as 0xAARRGGBB and rows have no padding: in the 36 by
                // 31 coeur, pixel (5, 2) lies 4 * (2 * 36 + 5) = 308 bytes after the header.
                const std::uint32_t px = picture::readLe32(head + picture::kHeaderSize + 4 * (y * e.width + x));
                translucent += (px >> 24) != 0xff ? 1 : 0;
                wrong += px != img.pixel(x, y) ? 1 : 0;
            }
        EXPECT_EQ(translucent, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Artwork, PicturesAreMadeOverTheStoredBytesAndCopiedOnlyWhenPaintedInto)
{
    for (const Expected& e : kPictures) {
        if (QByteArray(e.name) == "Logo")
            continue;
        SCOPED_TRACE(e.name);
        const QResource stored(QStringLiteral(":/art/") + QString::fromLatin1(e.name)
                               + QLatin1String(picture::kSuffix));
        ASSERT_TRUE(stored.isValid());
        EXPECT_EQ(stored.compressionAlgorithm(), QResource::NoCompression);
        const QImage img = korvaneArt(QString::fromLatin1(e.name));
        // No decoding, no copy: the rows are the resource's own bytes.
        EXPECT_EQ(img.constBits(), stored.data() + picture::kHeaderSize);
        EXPECT_EQ(img.bytesPerLine(), e.width * 4);

        // Painting into it leaves the stored picture as it was.
        const QImage before = img.copy();
        // This copy shares its pixels with img until something writes to it. Painting must detach
        // it to a buffer of its own; a write in place would reach the stored bytes and spoil later
        // fetches of the picture.
        QImage painted = img;
        QPainter(&painted).fillRect(painted.rect(), Qt::magenta);
        EXPECT_NE(painted.constBits(), img.constBits());
        EXPECT_EQ(painted.pixel(0, 0), QColor(Qt::magenta).rgb());
        EXPECT_EQ(img, before);
        EXPECT_EQ(korvaneArt(QString::fromLatin1(e.name)), before);
    }
}

TEST(Artwork, StoredNamesAreExactlyTheKnownOnes)
{
    QStringList expected;
    for (const Expected& e : kPictures)
        expected << QString::fromLatin1(e.name);
    // Sorting is by character code, capitals before small letters, so Tableres comes before
    // carreau; korvaneArtNames has to return the same order.
    expected.sort();
    EXPECT_EQ(korvaneArtNames(), expected);
}

TEST(Artwork, UnknownNamesGiveNothing)
{
    // Besides the empty name and wrong letter case, the list tries names with a suffix, names of
    // files beside the program (Carte, intro) and paths: "../art/CAR8B" would lead back to a
    // stored picture if it were simply joined to the resource prefix.
    for (const char* name : {"", "car8b", "CAR8B.png", "CAR8B.rgb32", "Carte", "../art/CAR8B", "art/CAR8B", "intro"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(korvaneArt(QString::fromLatin1(name)).isNull());
        EXPECT_TRUE(korvaneArtData(QString::fromLatin1(name)).isEmpty());
    }
}

TEST(Sprites, MasksArePureAndImagesAreBlackWhereTheTableShows)
{
    for (const SpritePair& s : kSprites) {
        SCOPED_TRACE(s.image);
        const QImage image = korvaneArt(QString::fromLatin1(s.image));
        const QImage mask = korvaneArt(QString::fromLatin1(s.mask));
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), mask.size());
        // Black mask pixels are the shape. A leak is a coloured image pixel under white mask,
        // which the OR step would add to the table around the sprite; an impure mask pixel is
        // neither black nor white, so the AND step would let part of the table's colour through.
        int shape = 0, colouredInShape = 0, impure = 0, leaks = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const QRgb m = mask.pixel(x, y) & 0xffffff;
                const QRgb i = image.pixel(x, y) & 0xffffff;
                if (m == (kBlack & 0xffffff)) {
                    ++shape;
                    if (i != (kBlack & 0xffffff))
                        ++colouredInShape;
                } else if (m == (kWhite & 0xffffff)) {
                    if (i != (kBlack & 0xffffff))
                        ++leaks;
                } else {
                    ++impure;
                }
            }
        const int area = mask.width() * mask.height();
        EXPECT_EQ(impure, 0);
        EXPECT_EQ(leaks, 0);
        // A real shape: neither empty nor the whole box, and mostly coloured.
        EXPECT_GT(shape, area / 5);
        EXPECT_LT(shape, area * 9 / 10);
        EXPECT_GT(colouredInShape, shape / 3);
        // The table shows through at the corners of every sprite.
        for (QPoint corner : {QPoint(0, 0), QPoint(mask.width() - 1, 0), QPoint(0, mask.height() - 1),
                              QPoint(mask.width() - 1, mask.height() - 1)})
            EXPECT_EQ(mask.pixel(corner), kWhite) << corner.x() << "," << corner.y();
    }
}

TEST(Sprites, ArrowsPointTheWayTheirNamesSay)
{
    // The tip is the narrow end: compare the shape's extent across the first
    // and last quarter along the arrow's axis.
    struct Case {
        const char* mask;
        bool vertical;
        bool tipAtEnd; // tip at the bottom or right
    };
    const Case cases[] = {{"FlechebasMask", true, true},
                          {"FlecheDroiteMask", false, true},
                          {"FlecheHautMask", true, false},
                          {"flecheGaucheMask", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const QImage m = korvaneArt(QString::fromLatin1(c.mask));
        ASSERT_FALSE(m.isNull());
        const int len = c.vertical ? m.height() : m.width();
        const int across = c.vertical ? m.width() : m.height();
        auto widthAt = [&](int along) {
            int n = 0;
            for (int k = 0; k < across; ++k)
                n += (c.vertical ? m.pixel(k, along) : m.pixel(along, k)) == kBlack ? 1 : 0;
            return n;
        };
        // In FlechebasMask, 66 pixels high, the rows compared are 66 / 8 = 8 and 462 / 8 = 57; the
        // arrow points down, so row 8 must hold more black than row 57.
        const int nearStart = widthAt(len * 1 / 8), nearEnd = widthAt(len * 7 / 8);
        if (c.tipAtEnd)
            EXPECT_GT(nearStart, nearEnd);
        else
            EXPECT_LT(nearStart, nearEnd);
    }
}

TEST(Sprites, AndThenOrKeepsTheTableOutsideTheShape)
{
    // The table draws a sprite as mask with AND, then image with OR.
    const QImage table = korvaneArt(QStringLiteral("Tableres"));
    ASSERT_FALSE(table.isNull());
    for (const SpritePair& s : kSprites) {
        SCOPED_TRACE(s.image);
        const QImage image = korvaneArt(QString::fromLatin1(s.image));
        const QImage mask = korvaneArt(QString::fromLatin1(s.mask));
        // The patch has to lie wholly inside the 1380 by 688 table, since QImage::copy fills
        // pixels beyond the edge with zero; the widest sprite, 170 pixels, ends at 770.
        const QImage under = table.copy(600, 300, image.width(), image.height());
        QImage frame = under;
        QPainter p(&frame);
        // White in the mask keeps the table's bits and black clears them, leaving a hole the image
        // is then ORed into. The order matters: with OR first, the AND would clear the sprite
        // again.
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p.drawImage(0, 0, mask);
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawImage(0, 0, image);
        p.end();
        int wrong = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb want = mask.pixel(x, y) == kWhite ? under.pixel(x, y) : image.pixel(x, y);
                wrong += (frame.pixel(x, y) & 0xffffff) != (want & 0xffffff) ? 1 : 0;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(CardSheet, EveryCellHoldsItsOwnFaceOnWhite)
{
    const QImage sheet = korvaneArt(QStringLiteral("CAR8B"));
    ASSERT_FALSE(sheet.isNull());
    QSet<QByteArray> hashes;
    for (int card = 1; card <= 32; ++card) {
        SCOPED_TRACE(card);
        const QImage c = cell(sheet, card);
        const int ink = countPixels(c, isInk);
        // A cell has 106 * 166 = 17596 pixels, so at least 880 must be inked; a blank or nearly
        // blank face fails.
        EXPECT_GT(ink, 106 * 166 / 20);
        // The rounded corners of the face leave the white ground showing.
        EXPECT_EQ(c.pixel(0, 0), kWhite);
        EXPECT_EQ(c.pixel(105, 165), kWhite);
        hashes.insert(QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char*>(c.constBits()), static_cast<int>(c.sizeInBytes())),
            QCryptographicHash::Sha1));
    }
    EXPECT_EQ(hashes.size(), 32);
}

TEST(CardSheet, FacesFollowTheCardNumbering)
{
    // Card = (suit - 1) * 8 + rank; suits coeur, carreau, pique, trèfle;
    // ranks Sept, Huit, Neuf, Dix, Valet, Dame, Roi, As.
    const QImage sheet = korvaneArt(QStringLiteral("CAR8B"));
    ASSERT_FALSE(sheet.isNull());
    for (int suit = 1; suit <= 4; ++suit) {
        SCOPED_TRACE(suit);
        const bool redSuit = suit <= 2;
        // The pip cards and the ace are drawn in the suit's colour only.
        for (int rank : {1, 2, 3, 4, 8}) {
            // Ranks 5 to 7, the court cards, are left out because the colour rule covers only the
            // pip cards and the ace. Suit 2, rank 8 is card 16, in column 3, row 3 of the sheet,
            // both counted from 0.
            const int reds = countPixels(cell(sheet, (suit - 1) * 8 + rank), isRed);
            if (redSuit)
                EXPECT_GT(reds, 300) << "rank " << rank;
            else
                EXPECT_EQ(reds, 0) << "rank " << rank;
        }
        // Sept, Huit, Neuf, Dix: one more pip each time.
        int previous = 0;
        // previous restarts at 0 for each suit, so ink is compared within a suit and not between
        // suits, whose pips have other shapes.
        for (int rank = 1; rank <= 4; ++rank) {
            const int ink = countPixels(cell(sheet, (suit - 1) * 8 + rank), isInk);
            EXPECT_GT(ink, previous) << "rank " << rank;
            previous = ink;
        }
    }
}

TEST(Icons, WindowIconHasTwoColours)
{
    const QImage icon = korvaneArt(QStringLiteral("KorvaneIcon"));
    ASSERT_FALSE(icon.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            colours.insert(icon.pixel(x, y));
    EXPECT_EQ(colours.size(), 2);
}

TEST(Icons, SuitIconsShowTheirSuitColourOnALightGround)
{
    struct Case {
        const char* name;
        bool red;
    };
    for (const Case& c : {Case{"coeur", true}, Case{"carreau", true}, Case{"pique", false}, Case{"trefle", false}}) {
        SCOPED_TRACE(c.name);
        const QImage icon = korvaneArt(QString::fromLatin1(c.name));
        ASSERT_FALSE(icon.isNull());
        EXPECT_GT(qGray(icon.pixel(0, 0)), 200);
        const QRgb middle = icon.pixel(icon.width() / 2, icon.height() / 2);
        if (c.red)
            EXPECT_TRUE(isRed(middle));
        else
            EXPECT_LT(qGray(middle), 70);
    }
}

TEST(Jpeg, LogoDecodesAndBrokenDataIsRefused)
{
    const QByteArray logo = korvaneArtData(QStringLiteral("Logo"));
    ASSERT_GT(logo.size(), 4);
    EXPECT_EQ(static_cast<unsigned char>(logo[0]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(logo[1]), 0xd8);
    const QImage decoded = korvaneDecodeJpeg(logo);
    EXPECT_EQ(decoded.size(), QSize(200, 53));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);

    EXPECT_TRUE(korvaneDecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(korvaneDecodeJpeg(QByteArray("not a picture at all")).isNull());
    EXPECT_TRUE(korvaneDecodeJpeg(logo.left(40)).isNull());
    // coeur is stored as raw rows behind a header of its own, so this is a valid picture in a
    // format the JPEG decoder has to refuse.
    QByteArray png = korvaneArtData(QStringLiteral("coeur"));
    EXPECT_TRUE(korvaneDecodeJpeg(png).isNull());
}

// A cut picture is refused, never decoded as a whole one with grey rows.
TEST(Jpeg, ATruncatedLogoGivesNoPicture)
{
    const QByteArray logo = korvaneArtData(QStringLiteral("Logo"));
    ASSERT_GT(logo.size(), 400);
    // FF DA opens the compressed picture data; headers and tables come before it, and several cuts
    // below are measured from this offset.
    const qsizetype scan = logo.indexOf(QByteArray("\xFF\xDA", 2)); // start of the scan
    ASSERT_GT(scan, 0);
    struct Cut {
        const char* what;
        qsizetype length;
    };
    // The first cuts stop before or early in the picture data. The last two remove only the
    // closing bytes: JPEG decoders commonly treat that as a warning and still deliver all rows,
    // yet here the result must be null.
    const Cut cuts[] = {
        {"start marker only", 2},
        {"tables, no scan", scan},
        {"scan header only", scan + 14},
        {"a tenth of the scan", scan + (logo.size() - scan) / 10},
        {"half", logo.size() / 2},
        {"end marker missing", logo.size() - 2},
        {"last byte missing", logo.size() - 1},
    };
    for (const Cut& c : cuts)
        EXPECT_TRUE(korvaneDecodeJpeg(logo.left(c.length)).isNull()) << c.what;
    // Decoding the whole logo last shows that the refusals come from the cuts, not from a decoder
    // that refuses everything or stays in a failed state.
    EXPECT_EQ(korvaneDecodeJpeg(logo).size(), QSize(200, 53));
}

TEST(BesideProgram, CardSoundIsAShortPcmSnap)
{
    const QByteArray wav = readAll(besideProgram("Carte.wav"));
    // The plain header takes 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk, 8 for the data
    // chunk's tag and length. The fixed offsets below rely on it.
    ASSERT_GE(wav.size(), 44);
    // char may be signed, hence the casts before widening: 44100 is stored as 44 AC 00 00, and a
    // negative AC byte would fill the higher bits with ones.
    auto u32 = [&](int at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at]))
               | static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at + 1])) << 8
               | static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at + 2])) << 16
               | static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at + 3])) << 24;
    };
    auto u16 = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(wav[at]) | static_cast<unsigned char>(wav[at + 1]) << 8);
    };
    EXPECT_EQ(wav.mid(0, 4), QByteArray("RIFF"));
    EXPECT_EQ(u32(4), static_cast<std::uint32_t>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1); // PCM
    EXPECT_EQ(u16(22), 1); // mono
    EXPECT_EQ(u32(24), 22050u);
    // Bytes per second must follow from the other fields: 22050 samples * 1 channel * 2 bytes =
    // 44100.
    EXPECT_EQ(u32(28), 44100u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    ASSERT_EQ(wav.mid(36, 4), QByteArray("data"));
    const int bytes = static_cast<int>(u32(40));
    ASSERT_EQ(bytes, wav.size() - 44);
    const int n = bytes / 2;
    const double ms = n * 1000.0 / 22050;
    EXPECT_GE(ms, 80.0);
    EXPECT_LE(ms, 120.0);

    auto sample = [&](int i) { return static_cast<std::int16_t>(u16(44 + 2 * i)); };
    int peak = 0, peakAt = 0;
    for (int i = 0; i < n; ++i)
        if (std::abs(sample(i)) > peak)
            peak = std::abs(sample(i)), peakAt = i;
    EXPECT_GT(peak, 16000);
    // Fast attack: the loudest moment lies in the first 10 ms.
    EXPECT_LT(peakAt, 22050 / 100);
    // It dies away: the last 20 ms hold far less energy than the first 20 ms.
    auto energy = [&](int from, int to) {
        // A double, because 441 samples near 30000 have squares adding up to about 4e11, beyond a
        // 32-bit int.
        double e = 0;
        for (int i = from; i < to; ++i)
            e += static_cast<double>(sample(i)) * sample(i);
        return e;
    };
    // 22050 / 50 = 441 samples, or 20 ms; even at the shortest accepted length, 80 ms or 1764
    // samples, the first and last windows do not overlap.
    const int w = 22050 / 50;
    EXPECT_GT(energy(0, w), 50 * energy(n - w, n));
    // Noise, not a tone: the sign changes often and irregularly.
    int crossings = 0;
    // A steady tone crosses zero twice a period, so 60 crossings in 20 ms match a pitch of 1500
    // Hz; the noise must exceed that.
    for (int i = 1; i < w; ++i)
        crossings += (sample(i - 1) < 0) != (sample(i) < 0) ? 1 : 0;
    EXPECT_GT(crossings, 60);
}

TEST(BesideProgram, IntroGifDecodes)
{
    int err = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(besideProgram("intro.gif")).constData(), &err);
    ASSERT_NE(gif, nullptr) << GifErrorString(err);
    // Opening reads only the screen description; DGifSlurp decodes the frames, so ImageCount and
    // SavedImages are of use only after it.
    EXPECT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, 640);
    EXPECT_EQ(gif->SHeight, 400);
    ASSERT_GE(gif->ImageCount, 1);
    // The title is drawn on black: the corner is black, the middle is not.
    const SavedImage& frame = gif->SavedImages[0];
    // A frame's own colour table overrides the shared one, and a GIF may lack either, so the
    // pointer is checked before colourAt uses it.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    ASSERT_NE(map, nullptr);
    auto colourAt = [&](int x, int y) { return map->Colors[frame.RasterBits[y * 640 + x]]; };
    const GifColorType corner = colourAt(2, 2);
    EXPECT_LT(corner.Red + corner.Green + corner.Blue, 30);
    int bright = 0;
    for (int y = 0; y < 400; y += 4)
        for (int x = 0; x < 640; x += 4) {
            const GifColorType c = colourAt(x, y);
            bright += c.Red + c.Green + c.Blue > 300 ? 1 : 0;
        }
    EXPECT_GT(bright, 200);
    DGifCloseFile(gif, &err);
}

TEST(BesideProgram, SplashJpegDecodes)
{
    const QImage splash = korvaneDecodeJpeg(readAll(besideProgram("splash.jpg")));
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splash.size(), QSize(600, 300));
}

TEST(Generator, DrawsTheSameBytesEveryTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(KORVANE_ARTGEN_PATH), {QStringLiteral(KORVANE_CARD_DECK_PATH), dir.path()});
    // waitForFinished also returns false when the program could not start, so exitCode means
    // something only after this.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAll().constData();
    const QDir built(QStringLiteral(KORVANE_ART_DIR_PATH));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files.size(), 30) << qPrintable(files.join(' '));
    for (const QString& f : files) {
        SCOPED_TRACE(qPrintable(f));
        const QByteArray fresh = readAll(QDir(dir.path()).filePath(f));
        // Without this check, two unreadable files would both read as empty and pass as equal.
        EXPECT_FALSE(fresh.isEmpty());
        EXPECT_TRUE(fresh == readAll(built.filePath(f)));
    }
}

TEST(Generator, RefusesADeckItCannotRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.start(QStringLiteral(KORVANE_ARTGEN_PATH), {dir.filePath(QStringLiteral("missing.svgz")), dir.path()});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    // A refused deck must leave no card sheet behind, besides the non-zero exit code.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("CAR8B.rgb32"))));
}
