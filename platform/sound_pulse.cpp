/*
 * Plays card sounds on one background thread that owns the libpulse main loop, context and
 * streams. play() stores the file and time under a mutex and wakes the loop; run() takes the note,
 * loads the sound and either queues the bell or opens a stream, connecting first if needed. The
 * stream callbacks then write the samples, ask for a drain and mark the entry done, and run()
 * frees it on a later turn. Only the note, the quit flag and the source table cross threads under
 * the mutex; the two counters are atomic.
 */
#include "platform/sound_pulse.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/sample.h>
#include <pulse/stream.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

// A sound that a silent server held back this long comes too late to mean
// anything: the card it went with has been on the table for a while.
constexpr auto kStale = std::chrono::milliseconds(1000);

constexpr pa_usec_t kBufferUs = 50 * 1000;
// Counts entries in the playing list, finished ones not yet dropped included: with four there, a
// fifth sound drops the oldest.
constexpr std::size_t kMaxPlaying = 4;

}  // namespace

struct PulseSoundPlayer::Worker {
  PulseSoundPlayer& owner;
  std::function<void()> bell;
  QStringList defaultSounds;
  pa_mainloop* loop = pa_mainloop_new();

  // Shared with play().
  mutable std::mutex mutex;
  // A single slot, not a queue: a newer play() overwrites a note the thread has not yet taken.
  std::optional<QString> request;
  Clock::time_point requestedAt;
  bool quit = false;
  // A copy of each loaded sound's source, kept apart so that sourceOf() never touches the sounds
  // map, which has no lock.
  std::map<QString, CardSound::Source> sources;

  // The player's thread alone.
  std::map<QString, CardSound> sounds;
  pa_context* context = nullptr;
  bool contextDead = false;
  // Points into the sounds map, whose entries are never erased and keep their address as others
  // are added.
  const CardSound* waiting = nullptr;  // to play once the context is ready
  Clock::time_point waitingSince;
  // Sounds on their way; several may overlap.
  struct Playing {
    Worker* worker;
    const CardSound* sound;
    Clock::time_point since;
    pa_stream* stream = nullptr;
    qsizetype written = 0;
    bool done = false;
  };
  // A list, because libpulse holds each entry's address as callback data: adding or erasing others
  // must not move it.
  std::list<Playing> playing;

  Worker(PulseSoundPlayer& o, std::function<void()> b, QStringList d)
      : owner(o), bell(std::move(b)), defaultSounds(std::move(d)) {}
  ~Worker() {
    if (loop)
      pa_mainloop_free(loop);
  }

  void run() {
    for (;;) {
      std::optional<QString> file;
      Clock::time_point at;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (quit)
          break;
        // Swapping with an empty optional takes the note and clears the slot in one step, so each
        // note is started once.
        file.swap(request);
        at = requestedAt;
      }
      dropFinished();
      // A dead context goes before start(), which then finds a null context and connects afresh.
      if (contextDead)
        dropContext();
      if (file)
        start(*file, at);
      // Blocks until there is something to dispatch or a wakeup from play() or the destructor; the
      // mutex is not held meanwhile.
      if (pa_mainloop_iterate(loop, 1, nullptr) < 0)
        break;
    }
    dropContext();
  }

  const CardSound& load(const QString& file) {
    auto it = sounds.find(file);
    if (it == sounds.end()) {
      it = sounds.emplace(file, loadCardSound(file, defaultSounds)).first;
      // Locked only for the table entry: reading and decoding happen before it, so play() never
      // waits for them.
      std::lock_guard<std::mutex> lock(mutex);
      sources[file] = it->second.source;
    }
    return it->second;
  }

  void start(const QString& file, Clock::time_point at) {
    const CardSound& sound = load(file);
    if (sound.source == CardSound::Bell) {
      // Queued to the application object, so the bell runs on that object's thread and not on this
      // one.
      if (bell && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), bell, Qt::QueuedConnection);
      return;
    }
    // While a connection is still being made the sound just stays here, replacing any earlier one;
    // contextState() plays it once the context is ready.
    waiting = &sound;
    waitingSince = at;
    if (!context)
      connect();
    else if (pa_context_get_state(context) == PA_CONTEXT_READY)
      playWaiting();
  }

  // A new connection at each need after a failure: the sound comes back
  // with the server. Never spawns a server of its own.
  void connect() {
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "KORVANE");
    context = pa_context_new_with_proplist(pa_mainloop_get_api(loop), "KORVANE", props);
    pa_proplist_free(props);
    if (!context)
      return;
    pa_context_set_state_callback(context, &Worker::contextState, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
      contextDead = true;
  }

  static void contextState(pa_context* c, void* self) {
    auto* w = static_cast<Worker*>(self);
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
      w->playWaiting();
      break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
      // Only marked here, since this runs inside the context's own callback; run() releases it on
      // its next turn.
      w->contextDead = true;
      w->waiting = nullptr;
      break;
    default:
      break;
    }
  }

  void playWaiting() {
    const CardSound* sound = waiting;
    waiting = nullptr;
    if (!sound)
      return;
    // A server that lets sounds pile up keeps the newest few.
    if (playing.size() >= kMaxPlaying)
      drop(playing.front());
    dropFinished();
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(sound->pcm.sampleRate),
                              static_cast<uint8_t>(sound->pcm.channels)};
    if (!pa_sample_spec_valid(&spec))
      return;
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
    // 50 ms in bytes: at 44100 Hz, 16-bit stereo, that is 2205 frames of 4 bytes, or 8820. The
    // fields set to -1 leave the choice to the server.
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferUs, &spec));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
      p.done = true;
  }

  static void streamState(pa_stream* s, void* self) {
    auto* p = static_cast<Playing*>(self);
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
      p->done = true;
  }

  static void streamWrite(pa_stream* s, size_t, void* self) {
    auto* p = static_cast<Playing*>(self);
    if (p->done)
      return;
    const QByteArray& pcm = p->sound->pcm.samples;
    // Age is counted from play(), and checked only before the first byte: a sound first writable
    // after 1200 ms is dropped, one already begun is finished.
    if (p->written == 0 && Clock::now() - p->since > kStale) {
      p->done = true;
      return;
    }
    const qsizetype left = pcm.size() - p->written;
    if (left <= 0)
      return;
    // All at once, past what the server asks for: it keeps it, and the sound
    // does not wait for the sink to ask again (a whole block on some sinks).
    const qsizetype n = left;
    if (pa_stream_write(s, pcm.constData() + p->written, static_cast<size_t>(n), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      p->done = true;
      return;
    }
    p->written += n;
    if (p->written == pcm.size()) {
      ++p->worker->owner.written_;
      // The drain reports back when the server has played everything written; the operation handle
      // is not needed for that, so it is released at once.
      if (pa_operation* op = pa_stream_drain(s, &Worker::drained, self))
        pa_operation_unref(op);
    }
  }

  static void drained(pa_stream*, int success, void* self) {
    auto* p = static_cast<Playing*>(self);
    if (success)
      ++p->worker->owner.played_;
    // Set on failure too, so that the entry is always freed, though only a successful drain counts
    // as played.
    p->done = true;
  }

  // Disconnecting cancels the stream's pending drain: no callback comes later.
  void drop(Playing& p) {
    // Callbacks are cleared first, because disconnecting changes the stream's state and could
    // otherwise call back into an entry about to be erased.
    pa_stream_set_state_callback(p.stream, nullptr, nullptr);
    pa_stream_set_write_callback(p.stream, nullptr, nullptr);
    const pa_stream_state_t state = pa_stream_get_state(p.stream);
    if (state == PA_STREAM_CREATING || state == PA_STREAM_READY)
      pa_stream_disconnect(p.stream);
    pa_stream_unref(p.stream);
    playing.erase(std::find_if(playing.begin(), playing.end(), [&](const Playing& q) { return &q == &p; }));
  }

  void dropFinished() {
    for (auto it = playing.begin(); it != playing.end();) {
      // Taken before drop() erases the current entry and invalidates its iterator.
      auto next = std::next(it);
      if (it->done)
        drop(*it);
      it = next;
    }
  }

  void dropContext() {
    // Streams belong to the context, so they are released before it.
    while (!playing.empty())
      drop(playing.front());
    contextDead = false;
    if (!context)
      return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
  }
};

PulseSoundPlayer::PulseSoundPlayer(std::function<void()> bell, QStringList defaultSounds)
    : worker_(std::make_unique<Worker>(*this, std::move(bell), std::move(defaultSounds))) {
  // Started in the body, once the counters it updates are initialised. Without a main loop there
  // is no thread, and play() does nothing.
  if (worker_->loop)
    thread_ = std::thread([w = worker_.get()] { w->run(); });
}

PulseSoundPlayer::~PulseSoundPlayer() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(worker_->mutex);
      worker_->quit = true;
    }
    // The flag is set before the wakeup, so the woken thread sees it; the join keeps the worker
    // and counters alive until run() has returned.
    pa_mainloop_wakeup(worker_->loop);
    thread_.join();
  }
}

void PulseSoundPlayer::play(const QString& file) {
  if (!thread_.joinable())
    return;
  {
    std::lock_guard<std::mutex> lock(worker_->mutex);
    worker_->request = file;
    worker_->requestedAt = Clock::now();
  }
  pa_mainloop_wakeup(worker_->loop);
}

std::optional<CardSound::Source> PulseSoundPlayer::sourceOf(const QString& file) const {
  std::lock_guard<std::mutex> lock(worker_->mutex);
  const auto it = worker_->sources.find(file);
  if (it == worker_->sources.end())
    return std::nullopt;
  return it->second;
}
