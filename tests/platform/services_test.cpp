// Sound, connection probe and program folder: the real services must answer
// at once on a machine with no sound server, no network manager and no display.
#include "platform/connectivity.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "platform/sound_pulse.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkInformation>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace korvane;

namespace {

// 16-bit mono PCM WAV of a short tone.
bool writeWav(const QString& path, int ms)
{
    const int rate = 22050;
    const int samples = rate * ms / 1000;
    QByteArray pcm;
    QDataStream ds(&pcm, QIODevice::WriteOnly);
    ds.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < samples; ++i)
        ds << static_cast<qint16>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
    QByteArray wav;
    QDataStream w(&wav, QIODevice::WriteOnly);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    w << static_cast<quint32>(36 + pcm.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    w.writeRawData("data", 4);
    w << static_cast<quint32>(pcm.size());
    wav += pcm;
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

TEST(PulseSoundPlayer, WithoutASoundServerPlaysReturnAtOnceAndEachFileLoadsOnce)
{
    QTemporaryDir dir;
    const QString card = dir.filePath("Carte.wav");
    ASSERT_TRUE(writeWav(card, 80));

    QElapsedTimer t;
    t.start();
    {
        PulseSoundPlayer player({}, {});
        for (int i = 0; i < 5; ++i)
            player.play(card);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.sourceOf(card).has_value(); }, 5000));
        player.play(dir.filePath("missing.wav")); // no default sound given: the bell
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.sourceOf(dir.filePath("missing.wav")).has_value(); }, 5000));
        EXPECT_EQ(player.sourceOf(card), CardSound::File);
        EXPECT_EQ(player.sourceOf(dir.filePath("missing.wav")), CardSound::Bell);
        EXPECT_EQ(player.soundsPlayed(), 0);
    }
    // Generous: this guards against a wait on the device, not a speed budget.
    EXPECT_LT(t.elapsed(), 5000);
}

TEST(RecordingSoundPlayer, KeepsThePlayedFilesInOrder)
{
    RecordingSoundPlayer player;
    SoundPlayer& p = player;
    p.play("a.wav");
    p.play("b.wav");
    p.play("a.wav");
    EXPECT_EQ(player.played(), QStringList({"a.wav", "b.wav", "a.wav"}));
}

// Connected exactly when the system reports an internet connection: a local or
// site network alone is no connection, and without a backend nothing reports one.
TEST(NetworkInformationProbe, AnswersWhatTheSystemReports)
{
    NetworkInformationProbe probe;
    const bool first = probe.connected();
    if (!NetworkInformationProbe::backendAvailable()) {
        EXPECT_FALSE(first);
    } else {
        const QNetworkInformation* system = QNetworkInformation::instance();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(first, system->reachability() == QNetworkInformation::Reachability::Online)
            << system->backendName().toStdString() << " reports " << int(system->reachability());
    }
    NetworkInformationProbe other; // the backend is shared, loaded once
    EXPECT_EQ(other.connected(), probe.connected());
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithATrailingSlash)
{
    const QString folder = programFolder();
    ASSERT_TRUE(folder.endsWith('/'));
    const QString self = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    EXPECT_TRUE(QFileInfo::exists(folder + self)) << folder.toStdString();
    EXPECT_FALSE(folder.endsWith("//"));
}

} // namespace
