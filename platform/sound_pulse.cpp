#include "platform/sound_pulse.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <mutex>

namespace korvane {

namespace {

using Clock = std::chrono::steady_clock;

// A sound that a silent server held back this long comes too late to mean
// anything: the card it went with has been on the table for a while.
constexpr auto kStale = std::chrono::milliseconds(1000);

constexpr pa_usec_t kBufferUs = 50 * 1000;
// Written ahead of what the server asks for, so that a busy machine that is
// late to refill does not break the sound; a whole long sound would not fit
// the server's queue.
constexpr pa_usec_t kAheadUs = 1000 * 1000;
// Counts entries in the playing list, finished ones not yet dropped included: with four there, a
// fifth sound drops the oldest.
constexpr std::size_t kMaxPlaying = 4;

} // namespace

// Everything libpulse touches lives on the player's thread. Its loop polls an
// eventfd of ours: a note left at any moment makes the next poll return, so
// no wake-up can fall between the loop's look at the notes and its sleep.
//
// A sound's record lives until its stream is gone on the server's side, and
// before it is freed its callbacks are cleared and its pending drain
// cancelled: libpulse answers a drain even after the stream is deleted.
struct PulseSoundPlayer::Worker {
    PulseSoundPlayer& owner;
    std::function<void()> bell;
    QStringList defaultSounds;
    QByteArray server;
    pa_mainloop* loop = pa_mainloop_new();
    int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

    // Shared with the caller's thread.
    mutable std::mutex mutex;
    std::optional<QString> request;
    Clock::time_point requestedAt;
    bool quit = false;
    std::map<QString, CardSound::Source> sources;

    // The player's thread alone.
    pa_io_event* wakeEvent = nullptr;
    pa_defer_event* sweepEvent = nullptr;
    std::map<QString, CardSound> sounds;
    pa_context* context = nullptr;
    bool contextDead = false;
    const CardSound* waiting = nullptr; // to play once the server can take it
    Clock::time_point waitingSince;

    struct Playing {
        Worker* worker;
        const CardSound* sound;
        Clock::time_point since;
        pa_stream* stream = nullptr;
        pa_operation* drain = nullptr;
        qsizetype written = 0;
        bool over = false;          // played out, cut or too late: the stream is to go
        bool disconnecting = false; // asked the server to delete it
        bool gone = false;          // failed or deleted: the record may be freed
    };
    std::list<Playing> playing;

    Worker(PulseSoundPlayer& o, std::function<void()> b, QStringList d, QByteArray s)
        : owner(o), bell(std::move(b)), defaultSounds(std::move(d)), server(std::move(s))
    {
        if (!loop || wakeFd < 0)
            return;
        pa_mainloop_api* api = pa_mainloop_get_api(loop);
        wakeEvent = api->io_new(api, wakeFd, PA_IO_EVENT_INPUT, &Worker::woken, this);
        sweepEvent = api->defer_new(api, &Worker::sweepNow, this);
        api->defer_enable(sweepEvent, 0);
    }
    ~Worker()
    {
        if (loop)
            pa_mainloop_free(loop);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    bool usable() const { return wakeEvent && sweepEvent; }

    void wake() const
    {
        const std::uint64_t one = 1;
        // A full counter already wakes the loop.
        [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    void run()
    {
        pa_mainloop_run(loop, nullptr);
        dropContext();
    }

    static void woken(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* self)
    {
        auto* w = static_cast<Worker*>(self);
        std::uint64_t count;
        [[maybe_unused]] const ssize_t n = ::read(fd, &count, sizeof count);
        std::optional<QString> file;
        Clock::time_point at;
        {
            std::lock_guard<std::mutex> lock(w->mutex);
            if (w->quit) {
                pa_mainloop_quit(w->loop, 0);
                return;
            }
            file.swap(w->request);
            at = w->requestedAt;
        }
        if (file)
            w->start(*file, at);
    }

    // Callbacks only mark what changed; the records are changed and freed here,
    // outside any libpulse callback.
    void sweepSoon()
    {
        pa_mainloop_api* api = pa_mainloop_get_api(loop);
        api->defer_enable(sweepEvent, 1);
    }

    static void sweepNow(pa_mainloop_api* api, pa_defer_event* e, void* self)
    {
        api->defer_enable(e, 0);
        static_cast<Worker*>(self)->sweep();
    }

    void sweep()
    {
        if (contextDead) {
            waiting = nullptr;
            dropContext();
            return;
        }
        playWaiting();
        for (auto it = playing.begin(); it != playing.end();) {
            Playing& p = *it;
            if (p.over)
                endStream(p);
            if (p.gone) {
                release(p);
                it = playing.erase(it);
            } else {
                ++it;
            }
        }
    }

    const CardSound& load(const QString& file)
    {
        auto it = sounds.find(file);
        if (it == sounds.end()) {
            it = sounds.emplace(file, loadCardSound(file, defaultSounds)).first;
            std::lock_guard<std::mutex> lock(mutex);
            sources[file] = it->second.source;
        }
        return it->second;
    }

    void start(const QString& file, Clock::time_point at)
    {
        const CardSound& sound = load(file);
        if (sound.source == CardSound::Bell) {
            if (bell && QCoreApplication::instance())
                QMetaObject::invokeMethod(QCoreApplication::instance(), bell, Qt::QueuedConnection);
            return;
        }
        waiting = &sound;
        waitingSince = at;
        if (contextDead)
            dropContext();
        if (!context)
            connect();
        else
            playWaiting();
    }

    // A new connection at each need after a failure: the sound comes back
    // with the server. Never spawns a server of its own.
    void connect()
    {
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "KORVANE");
        context = pa_context_new_with_proplist(pa_mainloop_get_api(loop), "KORVANE", props);
        pa_proplist_free(props);
        if (!context)
            return;
        pa_context_set_state_callback(context, &Worker::contextState, this);
        if (pa_context_connect(context, server.isEmpty() ? nullptr : server.constData(), PA_CONTEXT_NOAUTOSPAWN,
                               nullptr)
            < 0) {
            contextDead = true;
            sweepSoon();
        }
    }

    static void contextState(pa_context* c, void* self)
    {
        auto* w = static_cast<Worker*>(self);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY: w->sweepSoon(); break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            w->contextDead = true;
            w->sweepSoon();
            break;
        default: break;
        }
    }

    void playWaiting()
    {
        if (!waiting || !context || pa_context_get_state(context) != PA_CONTEXT_READY)
            return;
        // The server has yet to answer for the last stream: the newest note waits
        // for it, so a stopped server never gathers streams.
        if (std::any_of(playing.begin(), playing.end(), [](const Playing& p) {
                return !p.gone && pa_stream_get_state(p.stream) == PA_STREAM_CREATING;
            }))
            return;
        const CardSound* sound = waiting;
        waiting = nullptr;
        if (Clock::now() - waitingSince > kStale)
            return;
        const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(sound->pcm.sampleRate),
                                  static_cast<uint8_t>(sound->pcm.channels)};
        if (!pa_sample_spec_valid(&spec))
            return;
        const auto sounding = [](const Playing& p) { return !p.over; };
        if (static_cast<std::size_t>(std::count_if(playing.begin(), playing.end(), sounding)) >= kMaxPlaying) {
            cut(*std::find_if(playing.begin(), playing.end(), sounding));
            ++owner.cut_;
        }
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
        pa_stream* stream = pa_stream_new_with_proplist(context, "Carte", &spec, nullptr, props);
        pa_proplist_free(props);
        if (!stream)
            return;
        Playing& p = playing.emplace_back(Playing{this, sound, waitingSince, stream});
        pa_stream_set_state_callback(stream, &Worker::streamState, &p);
        pa_stream_set_write_callback(stream, &Worker::streamWrite, &p);
        // A short buffer: at the server's default of two seconds the sound may
        // come as much later.
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferUs, &spec));
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0) {
            p.over = p.gone = true;
            sweepSoon();
        }
    }

    static void streamState(pa_stream* s, void* self)
    {
        auto* p = static_cast<Playing*>(self);
        switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            // A sound cut while the server made its stream goes now; and the
            // server answers again, so a waiting sound may start.
            p->worker->sweepSoon();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            p->over = p->gone = true;
            p->worker->sweepSoon();
            break;
        default: break;
        }
    }

    static void streamWrite(pa_stream* s, size_t asked, void* self)
    {
        auto* p = static_cast<Playing*>(self);
        if (p->over)
            return;
        if (p->written == 0 && Clock::now() - p->since > kStale) {
            p->over = true;
            p->worker->sweepSoon();
            return;
        }
        const QByteArray& pcm = p->sound->pcm.samples;
        const qsizetype left = pcm.size() - p->written;
        if (left <= 0)
            return;
        std::size_t ahead = pa_usec_to_bytes(kAheadUs, pa_stream_get_sample_spec(s));
        if (const pa_buffer_attr* attr = pa_stream_get_buffer_attr(s))
            ahead = std::min<std::size_t>(ahead, attr->maxlength / 2);
        const qsizetype n = std::min<qsizetype>(left, static_cast<qsizetype>(std::max(asked, ahead)));
        if (pa_stream_write(s, pcm.constData() + p->written, static_cast<size_t>(n), nullptr, 0, PA_SEEK_RELATIVE)
            < 0) {
            p->over = true;
            p->worker->sweepSoon();
            return;
        }
        if (p->written == 0)
            ++p->worker->owner.started_;
        p->written += n;
        if (p->written == pcm.size())
            p->drain = pa_stream_drain(s, &Worker::drained, self);
    }

    static void drained(pa_stream*, int success, void* self)
    {
        auto* p = static_cast<Playing*>(self);
        pa_operation_unref(p->drain);
        p->drain = nullptr;
        if (success)
            ++p->worker->owner.played_;
        p->over = true;
        p->worker->sweepSoon();
    }

    // Silences a sound at once. Its stream's deletion goes to the server
    // before the next stream is asked for, so that the server never holds
    // more than kMaxPlaying of ours; the record goes at the next sweep.
    void cut(Playing& p)
    {
        p.over = true;
        cancelDrain(p);
        endStream(p);
        sweepSoon();
    }

    // Asks the server to delete the stream of a sound that is over, once.
    static void endStream(Playing& p)
    {
        if (p.disconnecting || p.gone)
            return;
        const pa_stream_state_t state = pa_stream_get_state(p.stream);
        if (state == PA_STREAM_READY) {
            // Once the server deletes it, the state callback says so.
            p.disconnecting = true;
            if (pa_stream_disconnect(p.stream) < 0)
                p.gone = true;
        } else if (state != PA_STREAM_CREATING) {
            p.gone = true;
        }
        // Still being made: deleted once the server answers.
    }

    static void cancelDrain(Playing& p)
    {
        if (!p.drain)
            return;
        pa_operation_cancel(p.drain);
        pa_operation_unref(p.drain);
        p.drain = nullptr;
    }

    // After this no callback of libpulse carries the record.
    static void release(Playing& p)
    {
        cancelDrain(p);
        pa_stream_set_state_callback(p.stream, nullptr, nullptr);
        pa_stream_set_write_callback(p.stream, nullptr, nullptr);
        pa_stream_unref(p.stream);
    }

    // The server deletes the streams of a connection that goes.
    void dropContext()
    {
        for (Playing& p : playing)
            release(p);
        playing.clear();
        contextDead = false;
        if (!context)
            return;
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
    }
};

PulseSoundPlayer::PulseSoundPlayer(std::function<void()> bell, QStringList defaultSounds, QByteArray server)
    : worker_(std::make_unique<Worker>(*this, std::move(bell), std::move(defaultSounds), std::move(server)))
{
    if (worker_->usable())
        thread_ = std::thread([w = worker_.get()] { w->run(); });
}

PulseSoundPlayer::~PulseSoundPlayer()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->quit = true;
    }
    worker_->wake();
    thread_.join();
}

void PulseSoundPlayer::play(const QString& file)
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->request = file;
        worker_->requestedAt = Clock::now();
    }
    worker_->wake();
}

std::optional<CardSound::Source> PulseSoundPlayer::sourceOf(const QString& file) const
{
    std::lock_guard<std::mutex> lock(worker_->mutex);
    const auto it = worker_->sources.find(file);
    if (it == worker_->sources.end())
        return std::nullopt;
    return it->second;
}

} // namespace korvane
