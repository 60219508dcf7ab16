// The real card sound path: the program's player through the PulseAudio
// protocol, on the null sink of a server that with_pulse_server.sh starts
// beside this test (the cases that need it skip without it). The test stops
// and continues that server by its process id and counts its streams with
// pactl.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/sound_pulse.h"

using namespace korvane;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// The player needs no event loop: polling is enough.
template <class Done> bool waitFor(Done done, Ms limit)
{
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until)
            return done();
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

Ms since(Clock::time_point t) { return std::chrono::duration_cast<Ms>(Clock::now() - t); }

// pactl run for the server, its output read through a pipe. Run as a process
// of its own: libpulse used by two threads of this process at once shares free
// lists that ThreadSanitizer cannot see.
struct Pactl {
    pid_t pid = 0;
    int out = -1;

    Pactl(const QByteArray& server, std::vector<QByteArray> args)
    {
        args.insert(args.begin(), {QByteArrayLiteral("pactl"), QByteArrayLiteral("--server"), server});
        std::vector<char*> argv;
        for (QByteArray& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) < 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "pactl", &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (pid)
            out = pipe[0];
        else
            ::close(pipe[0]);
    }
    Pactl(const Pactl&) = delete;
    Pactl& operator=(const Pactl&) = delete;
    ~Pactl()
    {
        if (out >= 0)
            ::close(out);
        if (pid) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    bool started() const { return out >= 0; }

    // What it has written within the wait; nothing once it has ended.
    std::optional<QByteArray> read(Ms wait)
    {
        pollfd p{out, POLLIN, 0};
        if (::poll(&p, 1, int(wait.count())) <= 0)
            return QByteArray();
        char buffer[4096];
        const ssize_t n = ::read(out, buffer, sizeof buffer);
        if (n <= 0)
            return std::nullopt;
        return QByteArray(buffer, n);
    }

    // True when it ended by itself with status 0.
    bool succeeded()
    {
        int status = 0;
        const bool waited = ::waitpid(pid, &status, 0) == pid;
        pid = 0;
        return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

// What pactl prints for the server, or nothing when it fails or takes over
// five seconds.
std::optional<QByteArray> pactl(const QByteArray& server, std::vector<QByteArray> args)
{
    Pactl run(server, std::move(args));
    if (!run.started())
        return std::nullopt;
    QByteArray text;
    const auto until = Clock::now() + 5s;
    while (Clock::now() < until) {
        const auto part = run.read(100ms);
        if (!part)
            return run.succeeded() ? std::optional<QByteArray>(text) : std::nullopt;
        text += *part;
    }
    return std::nullopt;
}

// The server's own account of its players' streams, from the events it sends
// as it makes and deletes them: unlike a look at the list, it sees a stream
// that lives a moment only.
class StreamWatch {
public:
    explicit StreamWatch(const QByteArray& server) : run_(server, {"subscribe"}), reader_([this] { read(); })
    {
        // Time for pactl to subscribe before anything happens.
        std::this_thread::sleep_for(500ms);
    }
    ~StreamWatch()
    {
        stop_ = true;
        reader_.join();
    }

    // Streams made, and the most the server held at once.
    int made() const { return made_; }
    int most() const { return most_; }

private:
    void read()
    {
        QByteArray pending;
        std::set<QByteArray> live;
        while (!stop_ && run_.started()) {
            const auto part = run_.read(50ms);
            if (!part)
                return;
            pending += *part;
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                const QByteArray line = pending.left(end);
                const qsizetype at = line.indexOf(" on sink-input #");
                if (at < 0)
                    continue;
                const QByteArray id = line.mid(at + 16);
                if (line.startsWith("Event 'new'")) {
                    live.insert(id);
                    ++made_;
                    most_ = std::max<int>(most_, int(live.size()));
                } else if (line.startsWith("Event 'remove'")) {
                    live.erase(id);
                }
            }
        }
    }

    Pactl run_;
    std::atomic<bool> stop_{false};
    std::atomic<int> made_{0};
    std::atomic<int> most_{0};
    std::thread reader_;
};

// Streams the server holds for players (sink inputs); -1 when it does not
// answer.
int sinkInputs(const QByteArray& server)
{
    const auto text = pactl(server, {"list", "short", "sink-inputs"});
    return text ? int(text->count('\n')) : -1;
}

// The server started beside the test, if any.
struct TestServer {
    QByteArray address = qgetenv("KORVANE_TEST_PULSE_SERVER");
    pid_t pid = static_cast<pid_t>(qEnvironmentVariableIntValue("KORVANE_TEST_PULSE_PID"));

    bool there() const { return !address.isEmpty() && pid > 0; }
    void stop() const { ::kill(pid, SIGSTOP); }
    void resume() const { ::kill(pid, SIGCONT); }
    int streams() const { return sinkInputs(address); }
    bool streamsComeTo(int n, Ms limit = 3000ms) const
    {
        return waitFor([&] { return streams() == n; }, limit);
    }
};

// A stopped server, continued when the scope ends, however the test goes.
class Stall {
public:
    explicit Stall(const TestServer& server) : server_(server) { server_.stop(); }
    ~Stall() { server_.resume(); }

private:
    const TestServer& server_;
};

// A RIFF WAVE file of 8-bit PCM, mono: a struck tone that fades to a quiet
// hum held to the end, so that a long sound sounds all along.
QByteArray wavFile(int rate, qint64 frames)
{
    QByteArray out;
    auto u16 = [&](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xffff));
        u16(quint16(v >> 16));
    };
    out.append("RIFF");
    u32(quint32(36 + frames));
    out.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    u32(quint32(rate));
    u16(1);
    u16(8);
    out.append("data");
    u32(quint32(frames));
    out.reserve(out.size() + frames);
    for (qint64 i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        const double v = std::max(0.05, std::exp(-t / 0.08)) * std::sin(2 * M_PI * 660 * t) * 0.8;
        out.append(char(quint8(std::lround(128 + 127 * v))));
    }
    return out;
}

QByteArray wavOfSeconds(double seconds) { return wavFile(22050, qint64(seconds * 22050)); }

// The largest card sound the player takes: a file of exactly 4 MiB.
QByteArray wavOfFourMebibytes() { return wavFile(22050, 4 * 1024 * 1024 - 44); }

class SoundPulseTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = this->path(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size()) << qPrintable(path);
        return path;
    }

    TestServer server;

private:
    QTemporaryDir dir_;
};

#define NEEDS_SERVER()                                                                                                 \
    do {                                                                                                               \
        if (!server.there())                                                                                           \
            GTEST_SKIP() << "no private pulseaudio (run through with_pulse_server.sh)";                                \
    } while (false)

// The program's own sound, found the way the program finds the server (its
// runtime folder), is played out to its end and leaves no stream behind.
TEST_F(SoundPulseTest, TheProgramsCardSoundPlaysOnANullSink)
{
    NEEDS_SERVER();
    const QString card = QStringLiteral(KORVANE_BIN_DIR "/Carte.wav");
    ASSERT_TRUE(QFileInfo::exists(card));

    PulseSoundPlayer player({}, {});
    player.play(card);
    EXPECT_TRUE(waitFor([&] { return player.soundsPlayed() == 1; }, 5000ms));
    EXPECT_EQ(player.sourceOf(card), CardSound::File);
    EXPECT_EQ(player.soundsStarted(), 1);
    EXPECT_TRUE(server.streamsComeTo(0));
}

// Each card laid gives its sound, however long the sound and however many
// still play: at most four sound together, a fifth cuts the oldest, and once
// they end (or the player goes) the server holds no stream of ours.
TEST_F(SoundPulseTest, EveryCardGivesASoundAndNoStreamIsLeft)
{
    NEEDS_SERVER();
    struct Case {
        const char* what;
        QByteArray file;
        Ms length;
        int cards;
        Ms pace;
        bool waitForTheEnd;
    };
    const Case cases[] = {
        {"3 s sounds every 0.5 s", wavOfSeconds(3), 3000ms, 8, 500ms, true},
        {"10 s sounds every 0.25 s", wavOfSeconds(10), 10000ms, 20, 250ms, false},
        {"a file of exactly 4 MiB", wavOfFourMebibytes(), 190000ms, 8, 250ms, false},
    };
    // One case's failure leaves the next cases to run.
    const auto play = [&](const Case& c) {
        SCOPED_TRACE(c.what);
        const QString card = write(QStringLiteral("Carte.wav"), c.file);
        ASSERT_TRUE(server.streamsComeTo(0)) << server.streams();
        StreamWatch watch(server.address);
        auto player = std::make_unique<PulseSoundPlayer>(std::function<void()>(), QStringList(), server.address);
        const auto first = Clock::now();
        for (int i = 0; i < c.cards; ++i) {
            const auto laid = Clock::now();
            player->play(card);
            // The next card comes only after this one was heard.
            ASSERT_TRUE(waitFor([&] { return player->soundsStarted() == i + 1; }, 3000ms))
                << "card " << i + 1 << ": " << player->soundsStarted() << " sounds started";
            std::this_thread::sleep_until(laid + c.pace);
        }
        const Ms playing = since(first);
        EXPECT_EQ(player->sourceOf(card), CardSound::File); // not the default sound
        EXPECT_TRUE(waitFor([&] { return server.streams() <= 4; }, 2000ms)) << server.streams();
        if (playing < c.length) { // none has ended: all but the newest four were cut
            EXPECT_EQ(player->soundsCut(), c.cards - 4);
            EXPECT_TRUE(server.streamsComeTo(4)) << server.streams();
        }
        if (c.waitForTheEnd) {
            EXPECT_TRUE(
                waitFor([&] { return player->soundsPlayed() + player->soundsCut() == c.cards; }, c.length + 5000ms));
            // Nothing came after the newest four to cut them.
            EXPECT_GE(player->soundsPlayed(), 4);
            EXPECT_EQ(player->soundsPlayed() + player->soundsCut(), c.cards);
            EXPECT_TRUE(server.streamsComeTo(0)) << server.streams();
        }
        const auto closing = Clock::now();
        player.reset();
        EXPECT_LT(since(closing), 1000ms);
        EXPECT_TRUE(server.streamsComeTo(0)) << server.streams();
        // One stream a card, and never a fifth beside four, not even while
        // the oldest is being cut.
        EXPECT_EQ(watch.made(), c.cards);
        EXPECT_LE(watch.most(), 4);
    };
    for (const Case& c : cases)
        play(c);
}

// A server that stops answering (kill -STOP) must not hold the caller nor
// gather streams: once it answers again it holds none of the sounds asked
// while it slept, and the next card is heard, round after round.
TEST_F(SoundPulseTest, AStoppedServerHoldsNothingAndTheSoundComesBack)
{
    NEEDS_SERVER();
    const QString card = write(QStringLiteral("Carte.wav"), wavOfSeconds(0.2));
    auto player = std::make_unique<PulseSoundPlayer>(std::function<void()>(), QStringList(), server.address);
    player->play(card);
    ASSERT_TRUE(waitFor([&] { return player->soundsPlayed() == 1; }, 5000ms));

    Ms slowest{0};
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        {
            Stall stall(server);
            for (int i = 0; i < 20; ++i) {
                const auto t = Clock::now();
                player->play(card);
                slowest = std::max(slowest, since(t));
                std::this_thread::sleep_for(60ms);
            }
        }
        EXPECT_TRUE(server.streamsComeTo(0)) << server.streams() << " streams left";
        const int before = player->soundsPlayed();
        player->play(card);
        EXPECT_TRUE(waitFor([&] { return player->soundsPlayed() > before; }, 5000ms));
        EXPECT_TRUE(server.streamsComeTo(0)) << server.streams() << " streams left";
    }
    EXPECT_LT(slowest, 50ms); // each call only leaves a note

    // Stopped again: ending the player does not wait for the server either.
    Stall stall(server);
    player->play(card);
    const auto t = Clock::now();
    player.reset();
    EXPECT_LT(since(t), 1000ms);
}

// Players made, used and ended at once, thousands of times: a close that
// comes at any moment of the player's work is seen, with no server, with one,
// and with one that does not answer.
TEST_F(SoundPulseTest, ClosingAtAnyMomentNeverHangs)
{
    const QString card = write(QStringLiteral("Carte.wav"), wavOfSeconds(0.1));
    struct Case {
        const char* what;
        QByteArray address;
        bool stalled;
        int cycles;
    };
    std::vector<Case> cases = {
        {"no server", "unix:" + path(QStringLiteral("nobody/native")).toLocal8Bit(), false, 3000}};
    if (server.there()) {
        cases.push_back({"a server", server.address, false, 1000});
        cases.push_back({"a stopped server", server.address, true, 300});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Stall> stall;
        if (c.stalled)
            stall = std::make_unique<Stall>(server);
        // The cycles run on a thread of their own, so that one that hangs
        // fails the test instead of holding it.
        struct Run {
            std::atomic<int> done{0};
            std::atomic<long long> slowestUs{0};
        };
        auto* run = new Run;
        std::thread cycles([run, c, card] {
            for (int i = 0; i < c.cycles; ++i) {
                auto player = std::make_unique<PulseSoundPlayer>(std::function<void()>(), QStringList(), c.address);
                if (i % 4 != 0)
                    player->play(card);
                if (i % 3 == 1)
                    std::this_thread::sleep_for(std::chrono::microseconds(40 * (i % 11)));
                const auto t = Clock::now();
                player.reset();
                const long long us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t).count();
                if (us > run->slowestUs)
                    run->slowestUs = us;
                ++run->done;
            }
        });
        int last = -1;
        auto progress = Clock::now();
        while (run->done < c.cycles && since(progress) < 5000ms) {
            if (run->done != last) {
                last = run->done;
                progress = Clock::now();
            }
            std::this_thread::sleep_for(10ms);
        }
        if (run->done < c.cycles) {
            ADD_FAILURE() << "cycle " << run->done + 1 << " of " << c.cycles << " has not ended after 5 s";
            cycles.detach(); // it holds the run for ever
            continue;
        }
        cycles.join();
        EXPECT_LT(run->slowestUs, 1000 * 1000) << "slowest close " << run->slowestUs << " us";
        delete run;
    }
}

} // namespace
