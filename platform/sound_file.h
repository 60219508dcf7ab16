#pragma once
// The card sound as it is played: read once, from a regular file of a sane
// size, decoded here into 16-bit PCM in memory. A file that cannot be used
// gives the desktop's own event sound, and without one the display's bell.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvane {

// Interleaved signed 16-bit little-endian samples.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    QByteArray samples;
    bool operator==(const Pcm& o) const
    {
        return sampleRate == o.sampleRate && channels == o.channels && samples == o.samples;
    }
};

// Larger files are not sounds of a card game.
inline constexpr qint64 kMaxSoundFileBytes = 4 * 1024 * 1024;

// The whole file when it is a regular file of at most maxBytes; never waits on
// a FIFO, a device or a directory.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes = kMaxSoundFileBytes);

// RIFF WAVE with integer PCM of 8, 16, 24 or 32 bits, or 32-bit float, 1 to 8
// channels. The samples beyond the file's end are not there, whatever the
// header claims: a cut file gives the samples it holds.
std::optional<Pcm> decodeWav(const QByteArray& file);
// Ogg Vorbis, as the freedesktop sound theme ships its sounds.
std::optional<Pcm> decodeOggVorbis(const QByteArray& file);
// By content: WAV or Ogg Vorbis.
std::optional<Pcm> decodeSound(const QByteArray& file);

// The desktop's default event sound ("bell" of the freedesktop sound theme)
// where the XDG data folders may hold it, in order.
QStringList desktopDefaultSounds();

struct CardSound {
    enum Source { File, Default, Bell };
    Source source = Bell;
    QString path; // the file played (the card sound or the default sound)
    Pcm pcm;      // empty for the bell
};

// The file's sound, else the first usable default sound, else the bell.
CardSound loadCardSound(const QString& file, const QStringList& defaultSounds = desktopDefaultSounds());

} // namespace korvane
