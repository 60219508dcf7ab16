// The real card sound path: the program's player through the PulseAudio
// protocol, on a null sink of a server that this test starts and owns
// (skipped where pulseaudio is not installed).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include "platform/sound_pulse.h"

namespace {

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(10000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// A private server in the test's own runtime folder; stopped, continued and
// ended by its process id.
class NullSinkServer {
public:
    bool start()
    {
        pulseaudio_ = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        pactl_ = QStandardPaths::findExecutable(QStringLiteral("pactl"));
        if (pulseaudio_.isEmpty() || pactl_.isEmpty())
            return false;
        server_.start(pulseaudio_, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                                    QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                    QStringLiteral("--load=module-null-sink"),
                                    QStringLiteral("--load=module-native-protocol-unix")});
        if (!server_.waitForStarted(5000))
            return false;
        QElapsedTimer t;
        t.start();
        while (!answers() && t.elapsed() < 5000)
            QTest::qWait(100);
        return answers();
    }
    ~NullSinkServer()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(server_.processId()), SIGCONT);
        server_.terminate();
        if (!server_.waitForFinished(5000))
            server_.kill();
    }
    bool answers() { return !run(pactl_, {QStringLiteral("info")}).isEmpty(); }
    bool streamSeen()
    {
        return !run(pactl_, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                    .trimmed()
                    .isEmpty();
    }
    void stop() { ::kill(static_cast<pid_t>(server_.processId()), SIGSTOP); }
    void resume() { ::kill(static_cast<pid_t>(server_.processId()), SIGCONT); }

private:
    QString pulseaudio_, pactl_;
    QProcess server_;
};

QString cardSound() { return QStringLiteral(KORVANE_BIN_DIR "/Carte.wav"); }

TEST(SoundPulseTest, CardSoundPlaysOnANullSink)
{
    ASSERT_TRUE(QFileInfo::exists(cardSound()));
    NullSinkServer server;
    if (!server.start())
        GTEST_SKIP() << "no pulseaudio to start";

    PulseSoundPlayer player({}, {});
    player.play(cardSound());
    // The sound reaches the server as a stream and is played out to the end.
    bool streamSeen = false;
    QElapsedTimer t;
    t.start();
    while (player.soundsPlayed() == 0 && t.elapsed() < 5000) {
        QTest::qWait(10);
        streamSeen = streamSeen || server.streamSeen();
    }
    EXPECT_TRUE(streamSeen);
    EXPECT_EQ(player.sourceOf(cardSound()), CardSound::File);
    EXPECT_EQ(player.soundsPlayed(), 1);
}

// A server that stops answering (kill -STOP) must not hold the caller, and
// the card sound is heard again once it answers.
TEST(SoundPulseTest, AStoppedServerHoldsNothingAndTheSoundComesBack)
{
    NullSinkServer server;
    if (!server.start())
        GTEST_SKIP() << "no pulseaudio to start";
    auto player = std::make_unique<PulseSoundPlayer>(std::function<void()>(), QStringList());
    player->play(cardSound());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->soundsPlayed() == 1; }, 5000));

    server.stop();
    QElapsedTimer t;
    qint64 slowest = 0;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        player->play(cardSound());
        slowest = std::max(slowest, t.elapsed());
        QTest::qWait(100); // a glide's pace, two seconds in all
    }
    EXPECT_LT(slowest, 50); // each call only leaves a note
    EXPECT_EQ(player->soundsPlayed(), 1);

    server.resume();
    // What was asked while the server slept comes too late to be played; the
    // next card is heard.
    QTest::qWait(500);
    const int before = player->soundsPlayed();
    player->play(cardSound());
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->soundsPlayed() > before; }, 5000));

    // Stopped again: ending the player does not wait for the server either.
    server.stop();
    player->play(cardSound());
    t.restart();
    player.reset();
    EXPECT_LT(t.elapsed(), 1000);
}

} // namespace
