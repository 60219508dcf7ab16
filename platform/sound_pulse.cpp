#include "platform/sound_pulse.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>

#include <chrono>
#include <map>

namespace {

using Clock = std::chrono::steady_clock;

// A sound that a silent server held back this long comes too late to mean
// anything: the card it went with has been on the table for a while.
constexpr auto kStale = std::chrono::milliseconds(1000);

}  // namespace

struct PulseSoundPlayer::Worker {
  PulseSoundPlayer& owner;
  std::function<void()> bell;
  QStringList defaultSounds;
  pa_mainloop* loop = pa_mainloop_new();

  // Shared with play().
  mutable std::mutex mutex;
  std::optional<QString> request;
  Clock::time_point requestedAt;
  bool quit = false;
  std::map<QString, CardSound::Source> sources;

  // The player's thread alone.
  std::map<QString, CardSound> sounds;
  pa_context* context = nullptr;
  bool contextDead = false;
  const CardSound* waiting = nullptr;  // to play once the context is ready
  Clock::time_point waitingSince;
  pa_stream* stream = nullptr;
  const CardSound* streamSound = nullptr;
  Clock::time_point streamSince;
  qsizetype written = 0;
  bool streamDone = false;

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
        file.swap(request);
        at = requestedAt;
      }
      if (streamDone)
        dropStream();
      if (contextDead)
        dropContext();
      if (file)
        start(*file, at);
      if (pa_mainloop_iterate(loop, 1, nullptr) < 0)
        break;
    }
    dropContext();
  }

  const CardSound& load(const QString& file) {
    auto it = sounds.find(file);
    if (it == sounds.end()) {
      it = sounds.emplace(file, loadCardSound(file, defaultSounds)).first;
      std::lock_guard<std::mutex> lock(mutex);
      sources[file] = it->second.source;
    }
    return it->second;
  }

  void start(const QString& file, Clock::time_point at) {
    const CardSound& sound = load(file);
    if (sound.source == CardSound::Bell) {
      if (bell && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), bell, Qt::QueuedConnection);
      return;
    }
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
    dropStream();  // a sound still playing starts again
    const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(sound->pcm.sampleRate),
                              static_cast<uint8_t>(sound->pcm.channels)};
    if (!pa_sample_spec_valid(&spec))
      return;
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "event");
    stream = pa_stream_new_with_proplist(context, "Carte", &spec, nullptr, props);
    pa_proplist_free(props);
    if (!stream)
      return;
    streamSound = sound;
    streamSince = waitingSince;
    written = 0;
    streamDone = false;
    pa_stream_set_state_callback(stream, &Worker::streamState, this);
    pa_stream_set_write_callback(stream, &Worker::streamWrite, this);
    if (pa_stream_connect_playback(stream, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
      streamDone = true;
  }

  static void streamState(pa_stream* s, void* self) {
    auto* w = static_cast<Worker*>(self);
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (s == w->stream && (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED))
      w->streamDone = true;
  }

  static void streamWrite(pa_stream* s, size_t bytes, void* self) {
    auto* w = static_cast<Worker*>(self);
    if (s != w->stream || !w->streamSound || w->streamDone)
      return;
    const QByteArray& pcm = w->streamSound->pcm.samples;
    if (w->written == 0 && Clock::now() - w->streamSince > kStale) {
      w->streamDone = true;
      return;
    }
    const qsizetype left = pcm.size() - w->written;
    if (left <= 0)
      return;
    const qsizetype n = std::min<qsizetype>(left, static_cast<qsizetype>(bytes));
    if (pa_stream_write(s, pcm.constData() + w->written, static_cast<size_t>(n), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      w->streamDone = true;
      return;
    }
    w->written += n;
    if (w->written == pcm.size()) {
      ++w->owner.written_;
      // The drain also starts a sound shorter than the server's pre-buffer.
      if (pa_operation* op = pa_stream_drain(s, &Worker::drained, self))
        pa_operation_unref(op);
    }
  }

  static void drained(pa_stream* s, int success, void* self) {
    auto* w = static_cast<Worker*>(self);
    if (success)
      ++w->owner.played_;
    if (s == w->stream)
      w->streamDone = true;
  }

  void dropStream() {
    streamDone = false;
    if (!stream)
      return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_CREATING || state == PA_STREAM_READY)
      pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
    streamSound = nullptr;
  }

  void dropContext() {
    dropStream();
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
  if (worker_->loop)
    thread_ = std::thread([w = worker_.get()] { w->run(); });
}

PulseSoundPlayer::~PulseSoundPlayer() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(worker_->mutex);
      worker_->quit = true;
    }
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
