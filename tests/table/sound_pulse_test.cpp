// The real card sound path: QSoundEffect through PulseAudio, on a null sink
// that this test starts (skipped where pulseaudio is not installed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "platform/sound.h"

namespace {

// Returns standard output only. A program that fails to start or prints just an error gives an
// empty text, which the polling loops below take as "not yet".
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(SoundPulseTest, CardSoundPlaysOnANullSink)
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString pactl = QStandardPaths::findExecutable(QStringLiteral("pactl"));
    if (pulseaudio.isEmpty() || pactl.isEmpty())
        GTEST_SKIP() << "pulseaudio is not installed";
    const QString wav = QStringLiteral(KORVANE_BIN_DIR "/Carte.wav");
    ASSERT_TRUE(QFileInfo::exists(wav)) << wav.toStdString();

    // "-n" skips the default start-up script, so only the two modules named here are loaded: the
    // null sink and the socket that clients connect to. The negative idle time keeps the server
    // from quitting while nothing is connected.
    ASSERT_EQ(QProcess::execute(pulseaudio, {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                                             QStringLiteral("-n"), QStringLiteral("--load=module-null-sink"),
                                             QStringLiteral("--load=module-native-protocol-unix")}),
              0);
    QElapsedTimer t;
    t.start();
    while (run(pactl, {QStringLiteral("info")}).isEmpty() && t.elapsed() < 5000)
        QTest::qWait(100);
    ASSERT_FALSE(run(pactl, {QStringLiteral("info")}).isEmpty()) << "the sound server did not come up";

    // The program's player: the sound reaches the server as a stream.
    QSoundEffectPlayer player;
    player.play(wav);
    bool streamSeen = false;
    t.restart();
    // The stream is listed only while the sound plays, so the polling is much denser than for the
    // server's start.
    while (!streamSeen && t.elapsed() < 5000) {
        QTest::qWait(20);
        streamSeen = !run(pactl, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                           .trimmed()
                           .isEmpty();
    }
    EXPECT_TRUE(streamSeen);
    EXPECT_EQ(player.effectCount(), 1);

    // The same file straight through QSoundEffect: it loads without an error.
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(wav));
    t.restart();
    // Loading is asynchronous; qWait runs the event loop, without which the status could stay at
    // Loading until the time limit.
    while (effect.status() == QSoundEffect::Loading && t.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_EQ(effect.status(), QSoundEffect::Ready);
    effect.play();
    QTest::qWait(300);
    EXPECT_NE(effect.status(), QSoundEffect::Error);

    // With no idle limit the daemon would otherwise outlive the test.
    QProcess::execute(pulseaudio, {QStringLiteral("--kill")});
}

} // namespace
