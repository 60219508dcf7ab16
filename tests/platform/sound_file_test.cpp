// The card sound as loaded for playing: damaged or odd "Carte.wav" files give
// either their own samples or the default sound, never a wait or a huge buffer.
#include "platform/sound_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

using namespace korvane;

namespace {

// Writes the bytes in WAV order whatever the host's own order is: 1000 (0x03E8) becomes E8 03.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A WAV file: "fmt " then "data", whose size field may lie.
QByteArray wav(quint16 format, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data,
               std::optional<quint32> claimedDataSize = std::nullopt)
{
    // Bytes in one frame, all channels together: 16-bit stereo gives 4. The 4-bit ADPCM case gives
    // 4 / 8 = 0, so its byte rate is 0 too.
    const quint16 align = channels * bits / 8;
    QByteArray fmt = le16(format) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) + le16(bits);
    // The QByteArray around "fmt " is needed because two string literals cannot be added. The
    // fields before it come to 16 bytes, and claimedDataSize replaces only the number in the data
    // chunk's header, never the bytes that follow.
    QByteArray body = "WAVE" + QByteArray("fmt ") + le32(fmt.size()) + fmt + "data"
                      + le32(claimedDataSize.value_or(static_cast<quint32>(data.size()))) + data;
    // This size leaves out the eight bytes of "RIFF" and itself, and follows the real body even
    // when the data size lies. A whole file is therefore 44 bytes plus the samples.
    return "RIFF" + le32(static_cast<quint32>(body.size())) + body;
}

QByteArray samples16(std::initializer_list<qint16> values)
{
    QByteArray out;
    // The cast to unsigned keeps the bit pattern, so -1000 is stored as 18 FC, its two's
    // complement form.
    for (qint16 v : values)
        out += le16(static_cast<quint16>(v));
    return out;
}

// The card's fixture: eight 16-bit mono samples at 22050 Hz.
const QByteArray kCardSamples = samples16({0, 1000, -1000, 32767, -32768, 5, -5, 12345});
// Must stay below kCardSamples: globals of one source file are built in the order they are
// defined, and this one copies those bytes. 44 + 16 makes 60 bytes.
const QByteArray kCardWav = wav(1, 1, 22050, 16, kCardSamples);
// The default sound's fixture, told apart by its rate and samples.
const QByteArray kDefaultSamples = samples16({7, 7, -7, -7});
// Two channels make the four samples two frames, so a mix-up of samples and frames would show.
const QByteArray kDefaultWav = wav(1, 2, 48000, 16, kDefaultSamples);

// True only when every byte was accepted; empty input also gives true, since 0 bytes written
// equals size 0. The file is closed on return, so the caller can load or resize it at once.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(CardSoundLoading, DamagedFilesGiveTheirSamplesOrTheDefaultSound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString defaultSound = dir.filePath("bell.wav");
    ASSERT_TRUE(writeFile(defaultSound, kDefaultWav));
    const Pcm defaultPcm{48000, 2, kDefaultSamples};

    // 144 bytes whose data chunk claims almost 4 GB: 100 bytes of samples.
    QByteArray liar = wav(1, 1, 22050, 16, QByteArray(100, '\x11'), 0xFFFFFFF0u);
    // 44 bytes of header and 100 of samples: the false claim must not have changed the real
    // length.
    ASSERT_EQ(liar.size(), 144);

    // The cut cases count from the 60 bytes of kCardWav. left(30) stops ten bytes into the 16-byte
    // format block. Taking 5 off the end leaves 55, so 11 bytes of samples: five whole ones and a
    // lone byte that must be dropped, hence left(10).
    const struct {
        const char* what;
        std::function<bool(const QString&)> make; // writes the case at the path
        std::optional<Pcm> filesPcm;              // nullopt: the default sound
    } cases[] = {
        {"a good file", [](const QString& p) { return writeFile(p, kCardWav); }, Pcm{22050, 1, kCardSamples}},
        {"missing", [](const QString&) { return true; }, std::nullopt},
        {"a FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         std::nullopt},
        {"a directory", [](const QString& p) { return QDir().mkdir(p); }, std::nullopt},
        {"empty", [](const QString& p) { return writeFile(p, {}); }, std::nullopt},
        {"cut inside the header", [](const QString& p) { return writeFile(p, kCardWav.left(30)); }, std::nullopt},
        {"cut inside the samples: the five whole samples held",
         [](const QString& p) { return writeFile(p, kCardWav.left(kCardWav.size() - 5)); },
         Pcm{22050, 1, kCardSamples.left(10)}},
        {"header claiming 4 GB: the 100 bytes held", [&](const QString& p) { return writeFile(p, liar); },
         Pcm{22050, 1, QByteArray(100, '\x11')}},
        {"not a WAV", [](const QString& p) { return writeFile(p, "Carte à jouer, pas un son\n"); }, std::nullopt},
        {"a WAV of compressed samples (ADPCM)",
         [](const QString& p) { return writeFile(p, wav(2, 1, 22050, 4, QByteArray(64, '\x22'))); }, std::nullopt},
        {"no samples", [](const QString& p) { return writeFile(p, wav(1, 1, 22050, 16, {})); }, std::nullopt},
        {"a rate no device plays", [](const QString& p) { return writeFile(p, wav(1, 1, 0, 16, kCardSamples)); },
         std::nullopt},
        {"larger than a card sound can be",
         [](const QString& p) {
             // Never opened here: resize works by name and fills the added part with zeros. The
             // header and samples in front stay valid, so size alone tells this file from the good
             // one, by a single byte over the limit.
             QFile f(p);
             return writeFile(p, kCardWav) && f.resize(kMaxSoundFileBytes + 1);
         },
         std::nullopt},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case keeps the name Carte.wav the same while no case sees another's
        // file, FIFO or directory.
        const QString path = dir.filePath(QStringLiteral("case%1/Carte.wav").arg(++n));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(c.make(path));
        // Run apart, so that a load that waits fails here instead of hanging.
        auto load = std::async(std::launch::async, [&] { return loadCardSound(path, {defaultSound}); });
        // The launch::async policy matters: a deferred call would never report ready.
        if (load.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the load waits";
            // Leaving the loop body destroys the future, which blocks until the load's thread
            // ends, so a reader stuck on the FIFO has to be released first. Opening the write end
            // lets its open return, and closing it gives end of file. O_NONBLOCK keeps this open
            // from waiting in turn when nobody reads.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK); // frees a FIFO's reader
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        const CardSound sound = load.get();
        if (c.filesPcm) {
            EXPECT_EQ(sound.source, CardSound::File);
            EXPECT_EQ(sound.path, path);
            EXPECT_EQ(sound.pcm.sampleRate, c.filesPcm->sampleRate);
            EXPECT_EQ(sound.pcm.channels, c.filesPcm->channels);
            EXPECT_EQ(sound.pcm.samples, c.filesPcm->samples);
        } else {
            EXPECT_EQ(sound.source, CardSound::Default);
            EXPECT_EQ(sound.path, defaultSound);
            EXPECT_TRUE(sound.pcm == defaultPcm);
        }
    }
}

TEST(CardSoundLoading, WithoutAUsableDefaultSoundTheBell)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("bell.oga");
    ASSERT_TRUE(writeFile(broken, "OggS but not really"));
    // Three failures in a row: Carte.wav and none.oga do not exist, and bell.oga exists but has
    // only the first four letters of an Ogg stream. Being present is not enough for a default
    // sound to be chosen.
    const CardSound sound = loadCardSound(dir.filePath("Carte.wav"), {dir.filePath("none.oga"), broken});
    EXPECT_EQ(sound.source, CardSound::Bell);
    EXPECT_TRUE(sound.pcm.samples.isEmpty());
}

// Every sample layout comes out as signed 16 bits.
TEST(CardSoundLoading, SampleLayoutsConvertedToSixteenBits)
{
    // 8-bit samples are unsigned with 128 as silence: 0x80 gives 0, 0xff gives 127 * 256, 0x00
    // gives -32768. Wider integers keep their top 16 bits: the bytes 00 34 12 are 0x123400 and
    // give 0x1234.
    const struct {
        const char* what;
        // Literals with zero bytes inside are given an explicit length, or QByteArray would stop
        // at the first zero.
        QByteArray file;
        Pcm want;
    } cases[] = {
        {"8-bit stereo", wav(1, 2, 11025, 8, QByteArray("\x80\xff\x00\x81", 4)),
         Pcm{11025, 2, samples16({0, 127 * 256, -32768, 256})}},
        {"24-bit mono", wav(1, 1, 44100, 24, QByteArray("\x00\x34\x12\xff\xff\xff\x00\x00\x80", 9)),
         Pcm{44100, 1, samples16({0x1234, -1, -32768})}},
        {"32-bit mono", wav(1, 1, 44100, 32, le32(0x7fff0000u) + le32(0x00010000u)),
         Pcm{44100, 1, samples16({32767, 1})}},
        {"32-bit float mono", wav(3, 1, 48000, 32, QByteArray("\x00\x00\x80\x3f\x00\x00\x00\xbf\x00\x00\x00\x40", 12)),
         Pcm{48000, 1, samples16({32767, -16384, 32767})}}, // 1.0, -0.5, and 2.0 clipped
        {"an odd last byte of a 16-bit stream is no sample",
         wav(1, 1, 8000, 16, samples16({100, 200}) + QByteArray(1, '\x01')), Pcm{8000, 1, samples16({100, 200})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pcm = decodeWav(c.file);
        // Guards the dereferences below; a failure here ends the whole test, so later layouts are
        // not tried.
        ASSERT_TRUE(pcm.has_value());
        EXPECT_EQ(pcm->sampleRate, c.want.sampleRate);
        EXPECT_EQ(pcm->channels, c.want.channels);
        // Compared as hex text so that a failure prints readable bytes.
        EXPECT_EQ(pcm->samples.toHex().toStdString(), c.want.samples.toHex().toStdString());
    }
}

// Chunks before "fmt " or between it and "data" are stepped over, odd sizes
// with their pad byte.
TEST(CardSoundLoading, OtherChunksAreSteppedOver)
{
    const QByteArray fmt = le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    // LIST declares 3 bytes, and the zero after "abc" is padding outside that count. A reader that
    // moved on by 3 instead of 4 would take that zero for the start of the next chunk's name and
    // miss "fmt ". The 4-byte "fact" needs no padding.
    const QByteArray body = "WAVE" + QByteArray("LIST") + le32(3) + "abc" + '\0' + "fmt " + le32(16) + fmt + "fact"
                            + le32(4) + le32(2) + "data" + le32(4) + samples16({-2, 2});
    const auto pcm = decodeWav("RIFF" + le32(body.size()) + body);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->samples, samples16({-2, 2}));
}

// The desktop's own event sound, where the freedesktop sound theme puts it.
TEST(CardSoundLoading, DefaultSoundLookedUpInTheDataFolders)
{
    // The folders stay empty, so the list is expected to name candidates whether or not they
    // exist.
    QTemporaryDir home, a, b;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(a.path() + ":" + b.path()));
    const QStringList files = desktopDefaultSounds();
    // Cleared before the first assertion, so that a failure cannot leave the variables set for
    // later tests. The second lookup below also relies on them being unset.
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_DATA_DIRS");
    // Three folders with three names each, grouped by folder: the user's at 0 to 2, a at 3 to 5, b
    // at 6 to 8. Indexes 0, 5 and 6 check both the folder order and the ends of a group.
    ASSERT_EQ(files.size(), 9);
    EXPECT_EQ(files[0], home.path() + "/sounds/freedesktop/stereo/bell.oga");
    EXPECT_EQ(files[5], a.path() + "/sounds/freedesktop/stereo/bell.wav");
    EXPECT_EQ(files[6], b.path() + "/sounds/freedesktop/stereo/bell.oga");

    // With the variables unset, the standard system folders must be used. Only the path's presence
    // in the list is checked, not its position or the file itself.
    const QStringList system = desktopDefaultSounds();
    EXPECT_TRUE(system.contains("/usr/share/sounds/freedesktop/stereo/bell.oga"));
}

// The theme's sound is Ogg Vorbis; sound-theme-freedesktop installs it.
TEST(CardSoundLoading, TheThemesBellDecodes)
{
    const QString bell = QStringLiteral("/usr/share/sounds/freedesktop/stereo/bell.oga");
    if (!QFileInfo::exists(bell))
        GTEST_SKIP() << "sound-theme-freedesktop is not installed";
    QTemporaryDir dir;
    // The new folder has no Carte.wav, which forces the fall to the default sound.
    const CardSound sound = loadCardSound(dir.filePath("Carte.wav"), {bell});
    ASSERT_EQ(sound.source, CardSound::Default);
    EXPECT_EQ(sound.path, bell);
    EXPECT_EQ(sound.pcm.sampleRate, 44100);
    // The size below is in bytes, not samples: 6151 * 2 * 2 = 24604.
    EXPECT_EQ(sound.pcm.channels, 2);
    // The last page's granule position: 6151 frames of two 16-bit samples.
    EXPECT_EQ(sound.pcm.samples.size(), 6151 * 2 * 2);
}

} // namespace
