/*
 * Turns a sound file into interleaved 16-bit PCM held in memory. loadCardSound drives the rest: it
 * reads each candidate whole with readRegularFile, hands the bytes to a decoder, and stops at the
 * first that yields samples. The decoders work on the byte array alone, and they report anything
 * they can't use as nullopt, so the caller simply moves on to the next candidate. Vorbis data goes
 * through vorbisfile, which reads the array through the mem* callbacks as if it were a file.
 */
#include "platform/sound_file.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <vorbis/vorbisfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace korvane {

namespace {

// A compressed file may unpack to far more than it weighs; the sound server
// holds at most 4 MiB of a stream.
constexpr qint64 kMaxDecodedBytes = 4 * 1024 * 1024;

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

// Full scale 1.0 becomes 32767 and 0.5 becomes 16384; a value past full scale, such as 1.5, is
// clipped to 32767 instead of wrapping to a negative sample.
qint16 clampToS16(double v) { return static_cast<qint16>(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)); }

// One sample of the given layout as signed 16 bits.
qint16 sampleS16(const char* p, quint16 format, int bits)
{
    if (format == kFormatFloat) {
        float f;
        std::memcpy(&f, p, 4);
        f = qFromLittleEndian(f);
        // NaN and infinity have no meaningful rounding to an integer, so they become silence.
        return std::isfinite(f) ? clampToS16(f) : 0;
    }
    switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -32768, 128 gives 0 and 255
    // gives 32512.
    case 8: return static_cast<qint16>((static_cast<int>(static_cast<unsigned char>(*p)) - 128) * 256);
    case 16: return qFromLittleEndian<qint16>(p);
    // Skips the lowest byte and keeps the upper two, which already carry the sign.
    case 24: return static_cast<qint16>(qFromLittleEndian<qint16>(p + 1));
    // Only 32 bits gets here, because decodeWav refuses other widths before it converts anything.
    default: return static_cast<qint16>(qFromLittleEndian<qint32>(p) >> 16);
    }
}

// A read position over a borrowed array, which must outlive the decoder using it. The position
// stays between 0 and the array's size.
struct Memory {
    const QByteArray* data;
    qint64 at = 0;
};

// Follows fread: only whole items are copied, and their number is returned. With 10 bytes left, a
// request for 5 items of 4 bytes copies 8 bytes and returns 2; a result of 0 tells vorbisfile that
// the data has ended.
size_t memRead(void* out, size_t size, size_t count, void* source)
{
    auto* m = static_cast<Memory*>(source);
    if (size == 0)
        return 0;
    const qint64 left = m->data->size() - m->at;
    const qint64 n = std::min<qint64>(left / static_cast<qint64>(size), static_cast<qint64>(count));
    std::memcpy(out, m->data->constData() + m->at, static_cast<size_t>(n) * size);
    m->at += n * static_cast<qint64>(size);
    return static_cast<size_t>(n);
}

int memSeek(void* source, ogg_int64_t offset, int whence)
{
    auto* m = static_cast<Memory*>(source);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = m->at;
    else if (whence == SEEK_END)
        base = m->data->size();
    const qint64 to = base + offset;
    // The end itself is a valid position, since vorbisfile seeks there to learn the length. A
    // refused seek leaves the position unchanged.
    if (to < 0 || to > m->data->size())
        return -1;
    m->at = to;
    return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->at); }

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes)
{
    // Non-blocking open: a FIFO must not hold us until a writer comes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> out;
    struct stat st {};
    // The check is made on the open descriptor, not the path, so it describes the very file that
    // is read even if the path is replaced meanwhile. An empty file passes and gives an empty
    // array, not nullopt.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
        QByteArray data;
        data.resize(static_cast<qsizetype>(st.st_size));
        qint64 got = 0;
        // One read may return less than asked, so it goes on until the size is reached, the file
        // ends or an error other than an interruption occurs.
        while (got < st.st_size) {
            const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(st.st_size - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        data.resize(static_cast<qsizetype>(got)); // a file cut while read is what it is
        out = std::move(data);
    }
    ::close(fd);
    return out;
}

std::optional<Pcm> decodeWav(const QByteArray& file)
{
    const qint64 size = file.size();
    if (size < 12 || std::memcmp(file.constData(), "RIFF", 4) != 0 || std::memcmp(file.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;

    bool haveFormat = false;
    quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
    quint32 rate = 0;
    const char* data = nullptr;
    qint64 dataBytes = 0;
    // The chunks' own sizes are believed only as far as the file goes.
    for (qint64 at = 12; at + 8 <= size && (!haveFormat || !data);) {
        const char* chunk = file.constData() + at;
        const qint64 claimed = u32(chunk + 4);
        const qint64 held = std::min(claimed, size - at - 8);
        // The fields read below reach to byte 16 of the chunk's body, so a shorter one is passed
        // over.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && held >= 16) {
            haveFormat = true;
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            blockAlign = u16(chunk + 20);
            bits = u16(chunk + 22);
            // The tag sits 24 bytes into the body, inside the 40 bytes that the extensible form
            // needs.
            if (format == kFormatExtensible && held >= 40)
                format = u16(chunk + 32); // the sub-format GUID starts with the tag
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = chunk + 8;
            dataBytes = held;
        }
        // Chunks are padded to an even length: a claimed 5 bytes advances 8 + 5 + 1 = 14. The
        // 64-bit sum can't wrap, so a huge claim just ends the loop.
        at += 8 + claimed + (claimed & 1);
    }
    if (!haveFormat || !data)
        return std::nullopt;
    const bool pcmBits = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatBits = format == kFormatFloat && bits == 32;
    // The block size must match the layout, for instance 4 for 16-bit stereo. This also keeps the
    // division below from dividing by zero and the sample loop within the data.
    if (!(pcmBits || floatBits) || channels < 1 || channels > 8 || rate < 1000 || rate > 384000
        || blockAlign != channels * (bits / 8))
        return std::nullopt;
    // A partial frame at the end is dropped: 10 bytes in blocks of 4 give 2 frames.
    const qint64 frames = dataBytes / blockAlign;
    if (frames == 0)
        return std::nullopt;

    Pcm pcm;
    pcm.sampleRate = static_cast<int>(rate);
    pcm.channels = channels;
    pcm.samples.resize(static_cast<qsizetype>(frames * channels * 2));
    char* out = pcm.samples.data();
    const int step = bits / 8;
    for (qint64 i = 0; i < frames * channels; ++i)
        qToLittleEndian(sampleS16(data + i * step, format, bits), out + i * 2);
    return pcm;
}

std::optional<Pcm> decodeOggVorbis(const QByteArray& file)
{
    Memory source{&file};
    OggVorbis_File vf;
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
    if (ov_open_callbacks(&source, &vf, nullptr, 0, callbacks) != 0)
        return std::nullopt;
    std::optional<Pcm> out;
    if (const vorbis_info* info = ov_info(&vf, -1); info && info->channels >= 1 && info->channels <= 8) {
        Pcm pcm;
        pcm.sampleRate = static_cast<int>(info->rate);
        pcm.channels = info->channels;
        char buffer[8192];
        int section = 0;
        for (;;) {
            // Asks for little-endian, 2-byte, signed samples, the layout Pcm holds.
            const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
            // A gap in the data is not the end; decoding goes on after it.
            if (n == OV_HOLE)
                continue;
            if (n <= 0)
                break;
            const vorbis_info* now = ov_info(&vf, section);
            // A chained stream may change its channel count midway, which one Pcm can't express.
            // In that case, or at the size limit, the samples gathered so far are kept.
            if (!now || now->channels != pcm.channels || pcm.samples.size() + n > kMaxDecodedBytes)
                break;
            pcm.samples.append(buffer, static_cast<qsizetype>(n));
        }
        const int frameBytes = 2 * pcm.channels;
        pcm.samples.truncate(pcm.samples.size() - pcm.samples.size() % frameBytes);
        if (!pcm.samples.isEmpty() && pcm.sampleRate >= 1000 && pcm.sampleRate <= 384000)
            out = std::move(pcm);
    }
    ov_clear(&vf);
    return out;
}

std::optional<Pcm> decodeSound(const QByteArray& file)
{
    if (file.startsWith("RIFF"))
        return decodeWav(file);
    if (file.startsWith("OggS"))
        return decodeOggVorbis(file);
    return std::nullopt;
}

// With neither variable set, this lists nine paths: three extensions under the home folder, then
// under /usr/local/share, then /usr/share.
QStringList desktopDefaultSounds()
{
    QStringList roots;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    roots << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : QString::fromLocal8Bit(home));
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    roots << QString::fromLocal8Bit(dirs.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : dirs)
                 .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList files;
    for (const QString& root : roots)
        for (const char* ext : {"oga", "ogg", "wav"})
            files << root + QStringLiteral("/sounds/freedesktop/stereo/bell.") + QLatin1String(ext);
    return files;
}

CardSound loadCardSound(const QString& file, const QStringList& defaultSounds)
{
    // The card's own file is accepted only as WAV, whereas the defaults may also be Ogg Vorbis.
    if (const auto bytes = readRegularFile(file)) {
        if (auto pcm = decodeWav(*bytes))
            return {CardSound::File, file, std::move(*pcm)};
    }
    for (const QString& path : defaultSounds) {
        if (const auto bytes = readRegularFile(path)) {
            if (auto pcm = decodeSound(*bytes))
                return {CardSound::Default, path, std::move(*pcm)};
        }
    }
    return {};
}

} // namespace korvane
