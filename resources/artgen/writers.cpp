// File writers: the program's own picture form, JPEG with libjpeg, GIF with giflib, and the
// synthesised card sound as a PCM WAV file.
#include "artgen.h"

#include "resources/picture_format.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

namespace korvane {

// The whole file is built in memory and written in one call. The error text is set only when false
// is returned, and the pointer must then be valid.
bool writePicture(const QImage& image, const QString& path, QString* error)
{
    // Through 24 bits, as the pictures always were stored: no alpha reaches
    // the program, and the pixels are those of the 24-bit files of old.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32);
    // The head pointer refers to this buffer, so the header is completed before the reserve and
    // the appends, which may move the buffer.
    QByteArray data(static_cast<int>(korvane::picture::kHeaderSize), '\0');
    auto* head = reinterpret_cast<unsigned char*>(data.data());
    std::copy(std::begin(korvane::picture::kMagic), std::end(korvane::picture::kMagic), head);
    korvane::picture::writeLe32(head + 8, static_cast<std::uint32_t>(rgb.width()));
    korvane::picture::writeLe32(head + 12, static_cast<std::uint32_t>(rgb.height()));
    // Four bytes a pixel after the header: a 30 x 30 icon makes 16 + 3600 = 3616 bytes.
    data.reserve(data.size() + rgb.width() * rgb.height() * 4);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            unsigned char px[4];
            // Writing each pixel through writeLe32 fixes the byte order in the file whatever the
            // order of the building machine.
            korvane::picture::writeLe32(px, line[x]);
            data.append(reinterpret_cast<const char*>(px), 4);
        }
    }
    QFile f(path);
    // The write is tried only once the file is open, and a short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool writeJpeg(const QImage& image, const QString& path, int quality, QString* error)
{
    // RGB888 holds red, green and blue as three successive bytes, which is the layout announced to
    // libjpeg below by three components and JCS_RGB.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error manager is attached before the compressor is created, since creation may already
    // report through it. It must live as long as cinfo, which keeps a pointer to it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // afterwards because the defaults would replace it. TRUE keeps the quantisation tables within
    // the baseline range.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, so the loop needs no counter. Rows are
    // fetched one by one because QImage pads them to 4 bytes: 30 pixels take 90 bytes, but the
    // next row starts at 92.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing writes the last data through the stream, so it has to come before the fclose.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Buffered data may reach the disk only at the close, so a full disk can first show here.
    const bool ok = std::fclose(out) == 0;
    if (!ok)
        *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

namespace {

// Median cut: split the box of colours with the widest channel range at its
// median until there are 256 boxes; each box's mean is a palette entry.
std::vector<QRgb> medianCutPalette(const QImage& img)
{
    // One flat array of all pixels, reordered in place. The boxes are ranges of it that never
    // overlap and together cover it.
    std::vector<QRgb> pixels;
    pixels.reserve(static_cast<size_t>(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        pixels.insert(pixels.end(), line, line + img.width());
    }
    // A half-open range of pixels: begin belongs to the box, end does not.
    struct Box {
        size_t begin, end;
    };
    auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    // Returns the channel with the largest spread and stores that spread in range. On a tie the
    // earlier channel wins, red before green before blue.
    auto widest = [&](const Box& b, int* range) {
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        for (size_t i = b.begin; i < b.end; ++i)
            for (int ch = 0; ch < 3; ++ch) {
                lo[ch] = std::min(lo[ch], channel(pixels[i], ch));
                hi[ch] = std::max(hi[ch], channel(pixels[i], ch));
            }
        int best = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (hi[ch] - lo[ch] > hi[best] - lo[best])
                best = ch;
        *range = hi[best] - lo[best];
        return best;
    };
    std::vector<Box> boxes{{0, pixels.size()}};
    while (boxes.size() < 256) {
        // As bestRange starts at 0 and must be exceeded, a box of a single colour is never chosen.
        // When no other kind is left, bestBox stays -1 and the splitting ends early.
        int bestBox = -1, bestRange = 0, bestCh = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2)
                continue;
            int range;
            const int ch = widest(boxes[i], &range);
            if (range > bestRange)
                bestRange = range, bestBox = static_cast<int>(i), bestCh = ch;
        }
        if (bestBox < 0)
            break;
        Box b = boxes[static_cast<size_t>(bestBox)];
        // A chosen box has at least two pixels, so neither half is empty: 10 to 15 splits at 12
        // into two and three pixels.
        const size_t mid = b.begin + (b.end - b.begin) / 2;
        // A full sort is not needed: nth_element only puts the values not above the median before
        // mid and those not below it from mid on. Pixels of equal value can land on both sides.
        std::nth_element(pixels.begin() + static_cast<long>(b.begin), pixels.begin() + static_cast<long>(mid),
                         pixels.begin() + static_cast<long>(b.end),
                         [&](QRgb a, QRgb c) { return channel(a, bestCh) < channel(c, bestCh); });
        boxes[static_cast<size_t>(bestBox)] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes) {
        // The mean is taken over pixels, not over distinct colours, so frequent colours pull the
        // entry towards themselves.
        double r = 0, g = 0, bl = 0;
        for (size_t i = b.begin; i < b.end; ++i)
            r += qRed(pixels[i]), g += qGreen(pixels[i]), bl += qBlue(pixels[i]);
        const double n = static_cast<double>(b.end - b.begin);
        palette.push_back(qRgb(static_cast<int>(std::lround(r / n)), static_cast<int>(std::lround(g / n)),
                               static_cast<int>(std::lround(bl / n))));
    }
    // Unused entries become black, so callers can index 0 to 255 whatever the image held.
    palette.resize(256, qRgb(0, 0, 0));
    return palette;
}

} // namespace

// The palette is computed first, as it goes into the file ahead of the pixels. Each row is then
// dithered to palette indices and handed to giflib at once.
bool writeGif(const QImage& image, const QString& path, QString* error)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const std::vector<QRgb> palette = medianCutPalette(rgb);

    int err = 0;
    // The false argument lets an existing file be overwritten.
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &err);
    if (!gif) {
        *error = QStringLiteral("cannot write %1 (%2)").arg(path, GifErrorString(err));
        return false;
    }
    // giflib wants a power of two as the colour count, which the palette's fixed 256 entries
    // satisfy.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = static_cast<GifByteType>(qRed(palette[static_cast<size_t>(i)]));
        map->Colors[i].Green = static_cast<GifByteType>(qGreen(palette[static_cast<size_t>(i)]));
        map->Colors[i].Blue = static_cast<GifByteType>(qBlue(palette[static_cast<size_t>(i)]));
    }
    // The order is that of the format: screen, image, then rows. The image gets no colour map of
    // its own and so uses the screen's. A failure skips the later steps and the row loop.
    bool ok = EGifPutScreenDesc(gif, rgb.width(), rgb.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, rgb.width(), rgb.height(), false, nullptr) == GIF_OK;
    // Floyd-Steinberg error diffusion: smooth gradients would band otherwise.
    const int w = rgb.width();
    // err0 holds the error due to the current row, err1 that for the next. Pixel x owns cell x +
    // 1; the spare cell at each end takes what spills past the borders, so the edges need no
    // special case.
    std::vector<std::array<double, 3>> err0(static_cast<size_t>(w) + 2), err1(static_cast<size_t>(w) + 2);
    std::vector<GifPixelType> line(static_cast<size_t>(w));
    for (int y = 0; ok && y < rgb.height(); ++y) {
        const QRgb* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // After the swap err1 still holds the errors of the row just finished, so it is cleared
        // before collecting new ones.
        std::fill(err1.begin(), err1.end(), std::array<double, 3>{0, 0, 0});
        for (int x = 0; x < w; ++x) {
            const std::array<double, 3>& e = err0[static_cast<size_t>(x) + 1];
            // The clamp keeps piled-up error from asking for colours outside 0 to 255, which no
            // palette entry could meet.
            const double want[3] = {std::clamp(qRed(src[x]) + e[0], 0.0, 255.0),
                                    std::clamp(qGreen(src[x]) + e[1], 0.0, 255.0),
                                    std::clamp(qBlue(src[x]) + e[2], 0.0, 255.0)};
            int best = 0;
            double bestD = 1e18;
            for (int i = 0; i < 256; ++i) {
                const QRgb c = palette[static_cast<size_t>(i)];
                const double dr = qRed(c) - want[0], dg = qGreen(c) - want[1], db = qBlue(c) - want[2];
                // A weighted squared distance in which green counts most and blue least: a miss of
                // 10 costs 400 in green but 200 in blue.
                const double d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (d < bestD)
                    bestD = d, best = i;
            }
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>(best);
            const QRgb got = palette[static_cast<size_t>(best)];
            const double diff[3] = {want[0] - qRed(got), want[1] - qGreen(got), want[2] - qBlue(got)};
            // The shares add up to the whole error. A difference of 16 gives 7 to the right, 3
            // below left, 5 below and 1 below right.
            for (int ch = 0; ch < 3; ++ch) {
                err0[static_cast<size_t>(x) + 2][static_cast<size_t>(ch)] += diff[ch] * 7 / 16;
                err1[static_cast<size_t>(x)][static_cast<size_t>(ch)] += diff[ch] * 3 / 16;
                err1[static_cast<size_t>(x) + 1][static_cast<size_t>(ch)] += diff[ch] * 5 / 16;
                err1[static_cast<size_t>(x) + 2][static_cast<size_t>(ch)] += diff[ch] * 1 / 16;
            }
        }
        std::swap(err0, err1);
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    // giflib took its own copy of the map with the screen descriptor, so this one is ours to free.
    GifFreeMapObject(map);
    // The file is closed after a failure as well, to release the handle. Closing also writes the
    // end of the file, so its result counts.
    if (EGifCloseFile(gif, &err) != GIF_OK)
        ok = false;
    // giflib creates the file readable by its owner only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!ok)
        *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

namespace {

// RBJ band-pass biquad (constant peak gain).
struct BandPass {
    // The x1 and x2 fields hold the last two inputs, y1 and y2 the last two outputs. The middle
    // input coefficient of this filter is zero and is left out. The history makes each object
    // serve one signal only.
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double freq, double q, double rate)
    {
        // The angle advanced per sample: 3200 Hz at 22050 samples a second gives about 0.91
        // radians. A larger q makes alpha smaller and the band narrower.
        const double w = 2 * 3.14159265358979323846 * freq / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    // To be called once per sample, in order, as each call moves the history on.
    double operator()(double x)
    {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values are shifted before the newer ones are overwritten.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Appends the lowest bytes of v, least significant first: 22050 is 0x5622, so two bytes come out
// as 22 56 in hexadecimal. At most 4 bytes make sense for a 32-bit value.
void putLe(QByteArray& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

} // namespace

bool writeCardSound(const QString& path, QString* error)
{
    // A card laid on cloth: a bright slap of filtered noise with a fast attack
    // and a quick decay, a softer thud under it, and a small second touch as the
    // card settles.
    const int rate = 22050;
    // Multiplying before dividing keeps the integer arithmetic exact: 2205 samples.
    const int count = rate * 100 / 1000; // 100 ms
    Rng rng(2024);
    // Three bands are taken from the same noise, each filter keeping its own history.
    BandPass snap(3200, 0.9, rate), crisp(6500, 1.4, rate), thud(420, 0.8, rate);
    std::vector<double> s(static_cast<size_t>(count));
    double peak = 0;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises from 0 to 1 over 1.2 ms, about 26 samples, so the sound does not start with a
        // jump.
        const double attack = std::min(1.0, t / 0.0012);
        const double slapEnv = attack * std::exp(-t / 0.010);
        // At 14 ms the slap has decayed to about 0.25; this adds 0.35 at once and fades with a 6
        // ms time constant.
        const double settle = t > 0.014 ? 0.35 * std::exp(-(t - 0.014) / 0.006) : 0.0;
        const double thudEnv = attack * std::exp(-t / 0.022);
        const double n = rng.signedUnit();
        double v = (snap(n) * 1.0 + crisp(n) * 0.45) * (slapEnv + settle) + thud(n) * 0.9 * thudEnv;
        // Fade the tail out so the file ends on silence.
        if (i > count - 110)
            v *= static_cast<double>(count - i) / 110.0;
        // Samples stay unscaled here because the peak is known only after the loop.
        s[static_cast<size_t>(i)] = v;
        peak = std::max(peak, std::abs(v));
    }
    QByteArray pcm;
    for (double v : s) {
        // Scaling by the peak puts the loudest sample at 26869 in magnitude, within 16 bits
        // whatever level the filters gave.
        const int q = static_cast<int>(std::lround(v / peak * 0.82 * 32767));
        // Going through the 16-bit types keeps the two's complement pattern: -1 becomes 0xffff.
        putLe(pcm, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))), 2);
    }
    QByteArray wav("RIFF");
    // The size counts everything after this field: 36 bytes of remaining header plus 4410 of
    // samples, 4446 in all.
    putLe(wav, static_cast<std::uint32_t>(36 + pcm.size()), 4);
    wav.append("WAVEfmt ");
    putLe(wav, 16, 4);
    putLe(wav, 1, 2); // PCM
    putLe(wav, 1, 2); // mono
    putLe(wav, rate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
    // one 16-bit channel.
    putLe(wav, rate * 2, 4);
    putLe(wav, 2, 2);
    putLe(wav, 16, 2);
    wav.append("data");
    putLe(wav, static_cast<std::uint32_t>(pcm.size()), 4);
    wav.append(pcm);

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(wav) != wav.size()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace korvane
